// Tariff files: load, then what the tariff editor and the main window read
// from a loaded tariff: its name, the day-kind tables, completeness and the
// relay days it sets. Bytes past the record (ignored by the loader) choose the
// zone and polarity of the relay days.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/TariffDays.h"
#include "tariff/TariffFile.h"
#include "tariff/TariffModel.h"

using namespace velor;
using namespace velor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TScratchFile scratch("tariff.tfa");
    static auto days = std::make_unique<TRelayDays>();

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TTariff tariff = DefaultTariff();
    if (!LoadTariffFile(scratch.Write(bytes), tariff).Ok) return 0;

    const std::string id = TariffIdBytes(tariff);
    FUZZ_CHECK(id.size() <= kTariffIdLength);
    FUZZ_CHECK(Utf8ToCp1250(Cp1250ToUtf8(id)) == id);

    const TDayKindChecks checks = ChecksFromWhen(tariff.When);
    FUZZ_CHECK(WhenFromChecks(checks) == tariff.When);
    FUZZ_CHECK(AllDayKindsAssigned(checks));
    for (int table = 1; table <= kTariffTableCount; ++table) DayKindLabel(table, checks);
    for (int kind = 0; kind < kDayKindCount; ++kind) {
        const int table = TariffTableFor(tariff.When, DayKindGroupOf(kind));
        FUZZ_CHECK(table >= 0 && table < kTariffTableCount);
    }
    TariffDefined(tariff);

    TFuzzInput extra(bytes.substr(kTariffFileSize));
    const char zone = static_cast<char>(extra.Byte());
    SetTariffDays(*days, tariff, zone, extra.Byte() & 1);
    return 0;
}
