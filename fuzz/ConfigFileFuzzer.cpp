// Configuration files: load (size, header, version), unpack, the report that
// `velor-cli show` prints, and packing again, which must give back the file's
// bytes of the loaded version exactly.
//
// An input of a file's size is the file. Any other input is a compact form
// that keeps the mutations on the fields: byte 0 picks the layout (or leaves
// the size wrong), the next bytes overwrite the fields before the schedules and
// then those after them; the schedules come from the default image.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "DefaultImages.h"
#include "FuzzSupport.h"
#include "core/ConfigFile.h"
#include "core/ConfigReport.h"
#include "i18n/Languages.h"

using namespace velor;
using namespace velor::fuzz;

namespace {

bool IsFileSize(size_t size) {
    return size == ImageSize(100) || size == ImageSize(101) || size == ImageSize(104);
}

std::string FromCompact(TFuzzInput input) {
    static constexpr int kLayouts[] = {100, 101, 104};
    const uint8_t layout = input.Byte() % 4;
    if (layout == 3) return std::string(input.Rest());  // a size no firmware writes
    const int version = kLayouts[layout];
    const TImageExtent extent = ImageExtent(version);
    std::string file(DefaultImageBytes(version));
    const size_t schedulesAt = offsetof(TDeviceSettings, Relays) - extent.Offset;
    const size_t schedulesEnd = schedulesAt + sizeof(TDeviceSettings::Relays);
    const std::string_view head = input.Bytes(schedulesAt);
    file.replace(0, head.size(), head);
    const std::string_view tail = input.Bytes(file.size() - schedulesEnd);
    file.replace(schedulesEnd, tail.size(), tail);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TScratchFile scratch("config.ksc");
    static const auto defaults = MakeDefaultSettings(kLastVersion);

    const std::string bytes = IsFileSize(size) ? std::string(reinterpret_cast<const char*>(data), size)
                                               : FromCompact(TFuzzInput(data, size));
    // Kept between runs: allocating these each time costs more than the run.
    static const auto settings = std::make_unique<TSettings>();
    static const auto image = std::make_unique<TDeviceSettings>();
    static const auto fromFile = std::make_unique<TDeviceSettings>();
    static const auto packed = std::make_unique<TDeviceSettings>();
    *settings = *defaults;
    *image = {};
    TDeviceInfo info;
    const TConfigFileResult result = LoadConfigFile(scratch.Write(bytes), *settings, info, *image);
    if (!result.Ok) return 0;
    FUZZ_CHECK(info.Version >= kFirstVersion && info.Version <= kLastVersion);

    LoadLanguage(bytes.back() & 1 ? kEnglish : kPolish);
    std::ostringstream report;
    WriteConfigReport(report, *settings, info.Version);

    // The file as the image it stands for (a 53184-byte file may name 01.00, whose
    // extent is shorter), then packing must reproduce the version's extent of it.
    *fromFile = {};
    const size_t at = bytes.size() == ImageSize(100) ? ImageExtent(100).Offset : 0;
    std::memcpy(reinterpret_cast<char*>(fromFile.get()) + at, bytes.data(), bytes.size());
    *packed = *image;
    PackSettings(*settings, info.Version, *packed);
    const auto expected = ImageBytes(*fromFile, info.Version);
    const auto actual = ImageBytes(*packed, info.Version);
    FUZZ_CHECK(std::equal(actual.begin(), actual.end(), expected.begin(), expected.end()));
    return 0;
}
