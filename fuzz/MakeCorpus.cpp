// Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/ from
// the program's own builders: the default image of each firmware, the answers
// of the device model, a preferences file as the program writes it, and short
// scripts for the link engine and the day editor.
//
//   fuzz_make_corpus fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "DayEditScript.h"
#include "DefaultImages.h"
#include "LinkScript.h"
#include "app/IniFile.h"
#include "app/JournalFormat.h"
#include "app/Preferences.h"
#include "core/DateTime.h"
#include "link/Frame.h"
#include "sim/ZK400Device.h"
#include "tariff/TariffModel.h"

using namespace velor;
using namespace velor::fuzz;
namespace fs = std::filesystem;

namespace {

// Set once by main before any seed is written; every Put path is built under it.
fs::path gRoot;

// Creates the target's folder on demand; a second Put with the same name replaces the file.
void Put(const std::string& target, const std::string& name, std::string_view bytes) {
    const fs::path dir = gRoot / target;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each value becomes one byte, so opcodes, enum values and 0..255 operands can be listed side by
// side, for example 0x84 gives the byte 0x84.
std::string Script(std::initializer_list<int> bytes) {
    std::string text;
    for (const int b : bytes) text += static_cast<char>(b);
    return text;
}

// A fixed clock for the device model, so clock answers are the same on every run.
TDateTime Noon() {
    return EncodeDateTime(2024, 5, 6, 12, 0, 0);
}

TZK400Device Device(int version, TDeviceFaults faults = {}) {
    return TZK400Device("ZK400", version, "11.07.2019", Bytes(DefaultImageBytes(version)), Noon, faults);
}

// Every frame seed is the device model's own answer to a request from the codec's builders, on
// firmware 104.
void FrameSeeds() {
    TZK400Device device = Device(104);
    Put("frame", "rid", device.ReceiveJoined(BuildRID()));
    Put("frame", "identification", device.Identification());
    const Bytes first = device.ReceiveJoined(BuildRCF(0));
    Put("frame", "rcf-first", first);
    Bytes last;
    // Asks once per packet after the first, keeping only the final answer; with a single packet
    // the loop never runs and last stays empty.
    for (int p = 2; p <= device.PacketCount(); ++p) last = device.ReceiveJoined(BuildRCF(1));
    Put("frame", "rcf-last", last);
    const std::string_view image = DefaultImageBytes(104);
    // Packet 1 carries image bytes 0..255 and packet 3 bytes 512..767, 256 bytes per packet.
    Put("frame", "wcf-00",
        device.ReceiveJoined(BuildWCFPacket(1, device.PacketCount(), image.substr(0, 256))));
    Put("frame", "wcf-02",
        device.ReceiveJoined(BuildWCFPacket(3, device.PacketCount(), image.substr(512, 256))));
    Put("frame", "rdt", device.ReceiveJoined(BuildRDT()));
    Put("frame", "wdt-00", device.ReceiveJoined(BuildWDT(Noon())));
    TDeviceFaults faults;
    faults.EdtCode = "07";
    // A model given EdtCode "07" answers the clock read, and that answer is stored as the edt
    // seed.
    Put("frame", "edt", Device(104, faults).ReceiveJoined(BuildRDT()));
    // A whole answer followed by the first 40 bytes of another, so the cutters see a frame with a
    // partial one behind it.
    Put("frame", "rid-then-rcf", device.ReceiveJoined(BuildRID()) + first.substr(0, 40));
}

// A script with `decisions` default host decisions (zeros) at its end, as many as
// the host asks for: the port opens at once, boxes get No, closing is reported later.
void PutEngineScript(const std::string& name, std::string script, size_t decisions) {
    // The zeros are read from the end by Back, one per host decision: the port opens with its
    // event after the return, boxes get No with no nested command, and closing is reported later.
    script.append(decisions, '\0');
    Put("link_engine", name, script);
}

void LinkEngineSeeds() {
    static constexpr const char* kOperations[] = {"identify", "read-config", "write-config", "read-clock",
                                                  "write-clock"};
    // Byte 0 is v, so the model runs firmware kFirstVersion + v; for a write the operand op + 5 *
    // v gives b % 5 = 2 and b / 5 = v, e.g. v = 3 gives 17, so the image written matches the
    // device.
    for (int v = 0; v < kVersionCount; ++v)
        for (int op = 0; op < 5; ++op) {
            // A write names the device's own version.
            const int operand = op == 2 ? op + 5 * v : op;
            // Opening, the closing box (none for an identification), closing.
            PutEngineScript(std::string(kOperations[op]) + "-" + std::to_string(kFirstVersion + v),
                            Script({v, opStart, operand, opDeviceRun, 255}), op == 0 ? 2 : 3);
        }
    // Debug mode; a damaged packet retried; a cut answer and the tick that asks again;
    // a silent device; a second operation after the first.
    PutEngineScript("read-config-debug-corrupt",
                    Script({0x84, opStart, 1, opDeviceRun, 3, opCorrupt, 30, 'X', opDeviceRun, 255}), 3);
    // Two answers arrive, then the first 100 bytes of the next, then two ticks before the rest is
    // let through.
    PutEngineScript(
        "read-config-cut",
        Script({4, opStart, 1, opDeviceRun, 2, opDevicePart, 100, opTick, opTick, opDeviceRun, 255}), 3);
    // No answer is ever delivered, so only the six ticks move the engine on.
    PutEngineScript("identify-silent",
                    Script({4, opStart, 0, opTick, opTick, opTick, opTick, opTick, opTick}), 3);
    // Two operations and a close request need five host decisions at the end.
    PutEngineScript("identify-then-clock",
                    Script({4, opStart, 0, opDeviceRun, 9, opStart, 3, opDeviceRun, 9, opCloseQuery}), 5);
    // The identification as arbitrary bytes, split.
    const Bytes rid = Device(104).ReceiveJoined(BuildRID());
    // The model's identification answer is injected through opRaw in two pieces, 7 bytes and then
    // the remainder with its length as the operand.
    std::string raw = Script({4, opStart, 0, opRaw, 7});
    raw += rid.substr(0, 7);
    raw += Script({opRaw, static_cast<int>(rid.size() - 7)});
    raw += rid.substr(7);
    PutEngineScript("identify-raw", raw, 2);
}

void ConfigFileSeeds() {
    for (const int v : {100, 101, 104})
        Put("config_file", "default-" + std::to_string(v), DefaultImageBytes(v));
    // The compact form: layout, the fields before the schedules, those after them.
    for (int v = kFirstVersion; v <= kLastVersion; ++v) {
        const std::string_view file = DefaultImageBytes(v);
        // Relays' offset in TDeviceSettings less the image's start offset gives where the
        // schedules begin in the file; the compact seed keeps a layout byte (0, 1 or 2 by
        // firmware) and the bytes before and after them.
        const size_t schedulesAt = offsetof(TDeviceSettings, Relays) - ImageExtent(v).Offset;
        const size_t schedulesEnd = schedulesAt + sizeof(TDeviceSettings::Relays);
        const int layout = v == 100 ? 0 : v == 101 ? 1 : 2;
        std::string compact(1, static_cast<char>(layout));
        compact += file.substr(0, schedulesAt);
        compact += file.substr(schedulesEnd);
        Put("config_file", "fields-" + std::to_string(v), compact);
    }
}

void TariffFileSeeds() {
    const TTariff tariff = DefaultTariff();
    // The tariff seed is the raw bytes of the default TTariff; the second adds "B\001" after it.
    const std::string bytes(reinterpret_cast<const char*>(&tariff), sizeof tariff);
    Put("tariff_file", "default", bytes);
    Put("tariff_file", "default-zone-b-inverted", bytes + "B\001");
}

void PreferencesSeeds() {
    TIniFile ini;
    TPreferencesToWrite values;
    values.ComPort = "COM 3";
    values.DetectCOM = false;
    values.ProgramLanguage = 1;
    values.TimeZoneHour = 13;
    values.LatitudeDegree = 52;
    values.LatitudeMinute = 3;
    values.LongitudeDegree = 19;
    values.LongitudeMinute = 27;
    // One file as WritePreferences writes it; the two below are hand-written with comments,
    // quotes, hex and $ numbers, a negative value, other section cases and LF endings.
    WritePreferences(ini, values);
    Put("preferences", "written", ini.Serialize());
    Put("preferences", "edited",
        "; kept as it is\r\n[Main]\r\n  ComPort = 'COM 3'\r\nWithDebug=true\r\n\r\n[Locale]\r\n"
        "ProgramLanguage=$1\r\nTimeZoneHour=0x0C\r\nLatitudeDegree=-45\r\n[Other]\r\nKey=\"value\"\r\n");
    Put("preferences", "paths",
        "[main]\ncomport=/dev/ttyUSB0\ndetectcom=FALSE\n[LOCALE]\nDeviceLanguage= 1 \n");
}

void JournalSeeds() {
    TJournalEntry read;
    read.Number = 1;
    read.Time = EncodeDateTime(2026, 12, 14, 21, 50, 3);
    read.Port = "/dev/ttyUSB0";
    read.DeviceName = "ZK400";
    read.Firmware = 104;
    read.FirmwareDate = EncodeDate(2021, 3, 9);
    read.Site = "Hala\tA";
    read.ImageSize = 53184;
    read.ImageCrc = 0x1234abcd;
    TJournalEntry write = read;
    write.Number = 2;
    write.Operation = TJournalOperation::Write;
    write.Result = TJournalResult::Cancelled;
    write.Packet = 17;
    write.Packets = 105;
    write.File = "C:\\konfiguracje\\szkoła.ksc";
    write.Detail = "Przerwano\nprzez użytkownika";
    // Field values hold a tab, backslashes, non-ASCII letters and a newline; cutting the last 15
    // bytes leaves the second line incomplete.
    const std::string whole = std::string(kJournalHeader) + JournalLine(read) + JournalLine(write);
    Put("journal", "whole", whole);
    Put("journal", "cut", whole.substr(0, whole.size() - 15));
}

// clang-format off
void DayEditSeeds() {
    // Indices into kScriptModes: 2 is rmDaily, 3 rmWeekly, 4 rmYearly, 5 rmTariff.
    constexpr int kDaily = 2, kWeekly = 3, kYearly = 4, kTariff = 5;
    constexpr int kCtrlLeft = ssCtrl | ssLeft, kShiftLeft = ssShift | ssLeft;
    // Bit 0 of a press or drag control byte picks the dial; 0 picks the bar.
    constexpr int kDial = 1, kBar = 0;
    // Relays 1 and 2 daily, relay 3 tariff, relay 0 edited and byte 4 = 0 leaves relay 1 as it is.
    Put("day_edit", "daily",
        Script({kDaily, kDaily, kTariff, 0, 0,
                gPress, kDial, mbLeft, kCtrlLeft, 3, 10, gDrag, kDial, kCtrlLeft, 3, 14, gRelease,
                gPress, kBar, mbRight, kShiftLeft, 0, 5, gPress, kBar, mbRight, kShiftLeft, 0, 40, gRelease}));
    // Byte 4 = 7 puts 7 into every seventh minute of relay 1; gDays selects one day, index 2.
    Put("day_edit", "weekly",
        Script({kWeekly, kWeekly, kWeekly, 1, 7,
                gDays, 1, 2, gPress, kDial, mbLeft, kCtrlLeft, 4, 20, gRelease, gCopyDay,
                gPasteDay, 3, 3, 4, 5, gResetDay, 1, 7, gDaysExit}));
    // Relay 2 is edited; gMonths selects one month, index 1, then one day, index 1, before the
    // presses.
    Put("day_edit", "yearly",
        Script({kYearly, kDaily, kYearly, 2, 0,
                gMonths, 1, 1, 1, 1, gPress, kDial, mbLeft, kShiftLeft, 5, 1, gPress, kDial, mbLeft, kShiftLeft,
                5, 50, gRelease, gCopyMonth, gPasteMonth, 2, 3, 4, 1, 1, gResetMonth, 1, 6, 0, gApplyMonth}));
}
// clang-format on

}  // namespace

// Exactly one argument, the corpus folder; anything else prints usage and exits with 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    gRoot = argv[1];
    FrameSeeds();
    LinkEngineSeeds();
    ConfigFileSeeds();
    TariffFileSeeds();
    PreferencesSeeds();
    JournalSeeds();
    DayEditSeeds();
    return 0;
}
