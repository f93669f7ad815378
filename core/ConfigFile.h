// Configuration files (*.ksc): exactly the firmware version's extent of the
// device image, nothing added. The file size tells the layout.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/DeviceImage.h"
#include "core/SettingsCheck.h"
#include "i18n/Languages.h"

namespace velor {

constexpr const char* kConfigExtension = "ksc";

struct TConfigFileResult {
    bool Ok = false;
    TextId Message = sConfigLoadFailed;  // the text to show when !Ok
    std::string SystemError;             // the system's description, when the file system failed
    // Why a load failed, with the file named: "t.ksc: 1000 bytes; a configuration file has ..."
    std::string Reason;
    std::string Path;  // the file actually written or read
    // A file refused for a value the pages cannot show: every such value; the
    // first one is named under the load message.
    std::vector<TSettingsFinding> Findings;
};

// The refusal as the user reads it, in the loaded language: the message, the file and the
// reason (or the system's description), and the first value the pages cannot show.
std::string ConfigFileProblemText(const TConfigFileResult& result);

// The name as saved: ".ksc" appended when the file name has no extension.
std::string ConfigFileName(const std::string& name);

// Packs `settings` for `version` into `image` (which the caller keeps, as after any
// packing) and writes the version's extent atomically; a failed save leaves an
// existing file as it was.
TConfigFileResult SaveConfigFile(const std::string& name, const TSettings& settings, int version,
                                 TDeviceSettings& image);
// The version's extent of an image already packed, written the same way.
TConfigFileResult SaveConfigImage(const std::string& name, const TDeviceSettings& image, int version);

// Reads a file of 53122 (01.00), 53179 (01.01) or 53184 bytes (version from the
// header) and unpacks it. Any other size, a header naming a firmware other than
// 01.00..01.04, one needing more bytes than the file has, or a value the pages
// cannot show (CheckSettings) is rejected. `settings`,
// `info` and `image` change only on success; fields the version does not carry keep
// their values. A 01.00 file gets the header built from `info.Name`, 1.0, 0.0.0.
TConfigFileResult LoadConfigFile(const std::string& path, TSettings& settings, TDeviceInfo& info,
                                 TDeviceSettings& image);
// The same from an open stream (the standard input, say); `path` names it in the texts.
TConfigFileResult LoadConfigStream(std::istream& file, const std::string& path, TSettings& settings,
                                   TDeviceInfo& info, TDeviceSettings& image);

}  // namespace velor
