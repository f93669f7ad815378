// The outcome of writing one configuration to several devices: a table for
// people, and a report file (CSV or JSON) for other programs.
#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"

namespace velor::cli {

struct TWriteOutcome {
    std::string Port;
    std::string Device;    // as the device names itself; empty when it never answered
    std::string Firmware;  // "01.04"; empty when it never answered
    std::string Result;    // kWritten, kFailed, kVerified or kNotVerified
    double Seconds = 0;
    std::string Reason;  // why it failed or was not verified, one line; empty otherwise
};

inline constexpr const char* kWritten = "written";
inline constexpr const char* kFailed = "failed";
inline constexpr const char* kVerified = "verified";
inline constexpr const char* kNotVerified = "not verified";

bool Succeeded(const TWriteOutcome& outcome);

// Columns port, device, firmware, result and seconds, aligned; the reports add the reason.
std::string OutcomeTable(const std::vector<TWriteOutcome>& outcomes);
std::string OutcomeCsv(const std::vector<TWriteOutcome>& outcomes);
std::string OutcomeJson(const std::vector<TWriteOutcome>& outcomes);

// Empty when `path` names a report file velor-cli can write (.csv or .json), otherwise why not.
std::string ReportPathProblem(const std::string& path);
// Writes the report as its name says, atomically; empty on success, otherwise the system's reason.
std::string SaveReport(const std::string& path, const std::vector<TWriteOutcome>& outcomes);

}  // namespace velor::cli
