// zk400-sim: a ZK400 on a pseudo-terminal. The first output line is the
// terminal's path; the device is served until the process is ended.
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/AtomicFile.h"
#include "core/DateTime.h"
#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "core/FirmwareVersion.h"
#include "core/Version.h"
#include "sim/PtyServer.h"
#include "sim/ZK400Device.h"

namespace {

using namespace velor;

// Lists every option ParseOptions accepts. --help prints it to standard output, and a refused
// option prints it to standard error.
constexpr const char* kUsage =
    "Usage: zk400-sim [OPTIONS]\n"
    "  --firmware V        firmware version, 1.00 to 1.04 (or 01.00 to 01.04; default 1.04)\n"
    "  --name NAME         device name (default ZK400)\n"
    "  --fwdate DATE       firmware date dd.mm.yyyy (default 11.07.2019)\n"
    "  --image FILE.ksc    initial configuration (default: the default configuration)\n"
    "  --save FILE.ksc     store every configuration written to the device\n"
    "  --line-rate BAUD    pace the line at BAUD/10 characters per second\n"
    "  --log FILE          log every request and answer\n"
    "Faults (answers counted from 1):\n"
    "  --corrupt-answer N  send answer N with a wrong checksum\n"
    "  --split-answer N    send answer N in two parts, 300 ms apart\n"
    "  --half-answer N     send only the first half of answer N\n"
    "  --silent-after N    answer nothing after N answers\n"
    "  --store-damaged N   store the next configuration written with its byte N (from 0) inverted\n"
    "  --wcf-status K:CC   answer the K-th configuration packet with status CC\n"
    "  --locked            answer every write with status 05\n"
    "  --edt-error CC      answer the first clock read with error code CC\n"
    "  --invalid-date      answer the first clock read with 31 February\n"
    "  --report-version T  name version T in the identification (the image stays --firmware's)\n"
    "  --version           print the program's version\n";

// Settings from the command line, with defaults for options not given. LineRate 0 means unpaced
// output.
struct TSimOptions {
    int Version = kLastVersion;
    std::string Name = "ZK400";
    std::string FirmwareDate = "11.07.2019";
    std::string ImagePath, SavePath, LogPath;
    double LineRate = 0;
    TDeviceFaults Faults;
};

// Accepts only a whole decimal number from 0 to 1000000. Empty text, trailing characters, range
// errors and negatives are refused, and `value` stays unchanged then.
bool ParseInt(const std::string& text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || errno || parsed < 0 || parsed > 1000000) return false;
    value = int(parsed);
    return true;
}

// Only the length is checked, so any two characters pass as a status or error code.
bool IsStatusCode(const std::string& code) {
    return code.size() == 2;
}

// Returns 0 to go on, otherwise the exit code.
int ParseOptions(int argc, char** argv, TSimOptions& o) {
    // Returns -1 after --help or --version, which main turns into exit code 0, and 2 on any
    // refused option.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return -1;
        }
        if (arg == "--version") {
            std::cout << "zk400-sim " << kProgramVersion << "\n";
            return -1;
        }
        auto flag = [&](const char* name, bool& target) {
            if (arg != name) return false;
            target = true;
            return true;
        };
        if (flag("--locked", o.Faults.Locked) || flag("--invalid-date", o.Faults.InvalidDate)) continue;
        // Every option other than the two flags needs a value, so such an option in last place is
        // refused here, even an unknown one.
        if (i + 1 >= argc) {
            std::cerr << "zk400-sim: " << arg << ": unknown option or missing value\n" << kUsage;
            return 2;
        }
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--firmware") {
            const std::optional<int> version = ParseFirmwareVersion(value);
            if (!version) {
                std::cerr << "zk400-sim: " << FirmwareVersionRefusal(value) << "\n";
                return 2;
            }
            o.Version = *version;
        } else if (arg == "--report-version") {
            o.Faults.ReportedVersion = value;
        } else if (arg == "--name") {
            o.Name = value;
        } else if (arg == "--fwdate") {
            o.FirmwareDate = value;
        } else if (arg == "--image") {
            o.ImagePath = value;
        } else if (arg == "--save") {
            o.SavePath = value;
        } else if (arg == "--log") {
            o.LogPath = value;
        } else if (arg == "--line-rate") {
            int baud = 0;
            // A character counts as ten bits on the line, so 9600 baud gives 960 characters per
            // second. A rate of zero or malformed text is refused.
            ok = ParseInt(value, baud) && baud > 0;
            o.LineRate = baud / 10.0;
        } else if (arg == "--corrupt-answer") {
            ok = ParseInt(value, o.Faults.CorruptAnswer);
        } else if (arg == "--split-answer") {
            ok = ParseInt(value, o.Faults.SplitAnswer);
        } else if (arg == "--half-answer") {
            ok = ParseInt(value, o.Faults.HalfAnswer);
        } else if (arg == "--silent-after") {
            ok = ParseInt(value, o.Faults.SilentAfter);
        } else if (arg == "--store-damaged") {
            ok = ParseInt(value, o.Faults.StoreDamaged);
        } else if (arg == "--wcf-status") {
            // Splits at the first colon: "3:04" answers the third WCF request with status 04. An
            // empty or non-numeric K fails ParseInt.
            const std::size_t colon = value.find(':');
            ok = colon != std::string::npos && ParseInt(value.substr(0, colon), o.Faults.WcfStatusAt) &&
                 IsStatusCode(value.substr(colon + 1));
            if (ok) o.Faults.WcfStatus = value.substr(colon + 1);
        } else if (arg == "--edt-error") {
            ok = IsStatusCode(value);
            o.Faults.EdtCode = value;
        } else {
            std::cerr << "zk400-sim: unknown option " << arg << "\n" << kUsage;
            return 2;
        }
        if (!ok) {
            std::cerr << "zk400-sim: invalid value for " << arg << ": " << value << "\n";
            return 2;
        }
    }
    return 0;
}

bool LoadImage(const TSimOptions& o, Bytes& image) {
    const std::size_t length = ImageExtent(o.Version).Length;
    if (o.ImagePath.empty()) {
        // Without --image, the default settings for the chosen version are packed into the device
        // layout and turned into the bytes that travel.
        auto settings = MakeDefaultSettings(o.Version);
        auto packed = std::make_unique<TDeviceSettings>();
        PackSettings(*settings, o.Version, *packed);
        auto bytes = ImageBytes(*packed, o.Version);
        image.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return true;
    }
    std::ifstream in(o.ImagePath, std::ios::binary);
    if (!in) {
        std::cerr << "zk400-sim: cannot read " << o.ImagePath << "\n";
        return false;
    }
    image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file of any other length than the firmware version's extent is refused, not cut or padded.
    if (image.size() != length) {
        std::cerr << "zk400-sim: " << o.ImagePath << " has " << image.size() << " bytes; firmware "
                  << FirmwareVersionText(o.Version) << " needs " << length << "\n";
        return false;
    }
    return true;
}

// Why configurations written to the device could not be stored at `path`; empty when they can.
std::string SavePathProblem(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overloads report through `error` instead of throwing, so a path that cannot
    // be examined reads as not being a folder.
    std::error_code error;
    if (fs::is_directory(path, error)) return "it is a folder";
    // A bare file name has no parent path, so the current directory is checked: "out.ksc" tests
    // ".".
    const fs::path parent = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    if (!fs::is_directory(parent, error)) return "no folder " + parent.string();
    // The folder must be writable, and an existing file too; errno left by access supplies the
    // reason.
    if (::access(parent.c_str(), W_OK) != 0) return std::strerror(errno);
    if (fs::exists(path, error) && ::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
}

TDateTime LocalNow() {
    timeval tv{};
    ::gettimeofday(&tv, nullptr);
    std::tm tm{};
    ::localtime_r(&tv.tv_sec, &tm);
    // tm_year counts from 1900 and tm_mon from 0; a leap second 60 is clamped to 59, and
    // microseconds become milliseconds.
    return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                          std::min(tm.tm_sec, 59), int(tv.tv_usec / 1000));
}

}  // namespace

int main(int argc, char** argv) {
    TSimOptions options;
    // A nonzero result ends the program: -1 from --help or --version becomes success, and any
    // other value becomes the exit code.
    if (int code = ParseOptions(argc, argv, options)) return code < 0 ? 0 : code;
    // Ignoring SIGPIPE turns a write to a closed peer into a failed write with EPIPE instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    Bytes image;
    if (!LoadImage(options, image)) return 2;
    // Found out now, not when the first write has been taken and cannot be stored.
    if (!options.SavePath.empty()) {
        if (const std::string problem = SavePathProblem(options.SavePath); !problem.empty()) {
            std::cerr << "zk400-sim: cannot store configurations in " << options.SavePath << ": " << problem
                      << "\n";
            return 2;
        }
    }

    std::FILE* log = nullptr;
    // The log is opened for appending, so successive runs add to one file.
    if (!options.LogPath.empty() && !(log = std::fopen(options.LogPath.c_str(), "a"))) {
        std::cerr << "zk400-sim: cannot open the log " << options.LogPath << "\n";
        return 2;
    }

    // LocalNow is the time source, so the device clock follows the host's local time plus any
    // offset a WDT sets.
    TZK400Device device(options.Name, options.Version, options.FirmwareDate, std::move(image), LocalNow,
                        options.Faults);
    if (!options.SavePath.empty()) {
        // Captures `options` by reference, which lives in main for as long as Run serves. A failed
        // save is only reported; the device keeps the written image anyway.
        device.OnImageWritten = [&](const Bytes& written) {
            std::string error;
            auto bytes = std::span(reinterpret_cast<const uint8_t*>(written.data()), written.size());
            if (!WriteFileAtomically(options.SavePath, bytes, &error))
                std::cerr << "zk400-sim: cannot save " << options.SavePath << ": " << error << "\n";
        };
    }

    // The 300 ms split pause is the pause the usage text names for --split-answer.
    TPtyServer server({options.LineRate, std::chrono::milliseconds(300), log});
    std::string error;
    if (!server.Open(error)) {
        std::cerr << "zk400-sim: " << error << "\n";
        return 1;
    }
    // The path is printed before serving starts, and endl flushes it, so a program reading this
    // output gets it at once.
    std::cout << server.SlavePath() << std::endl;
    const int code = server.Run(device);
    // Run returns only on a fatal error, so errno is reported as the reason and Run's result
    // becomes the exit code.
    std::cerr << "zk400-sim: the pseudo-terminal failed: " << std::strerror(errno) << "\n";
    if (log) std::fclose(log);
    return code;
}
