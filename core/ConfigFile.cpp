/*
 * Saves and loads configuration files. Saving packs the settings, or takes an image already
 * packed, and writes the bytes ImageBytes gives for the version in one atomic write. Loading reads
 * at most one byte past the largest image and picks the version from the byte count, or from the
 * header when the size allows that. It then checks the settings, and only after that updates the
 * caller's settings, info and image. Each outcome is a TConfigFileResult, which
 * ConfigFileProblemText turns into text.
 */
#include "core/ConfigFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "core/AtomicFile.h"
#include "core/FileDialogRules.h"
#include "core/FirmwareFeatures.h"
#include "core/FirmwareVersion.h"
#include "core/Utf8Path.h"

namespace velor {
namespace {

// The firmware version a file size stands for; 0 when the header decides.
std::optional<int> VersionFromSize(size_t size) {
    std::optional<int> found;
    for (int version = kFirstVersion; version <= kLastVersion; ++version)
        if (FirmwareFeatures(version).ImageSize == size) found = found ? 0 : version;
    return found;
}

}  // namespace

std::string ConfigFileProblemText(const TConfigFileResult& result) {
    std::string text = Text(result.Message);
    // After a failed read, Reason already includes the system error with the path, so the bare
    // system error is used only when there is no Reason.
    if (!result.Reason.empty())
        text += "\n" + result.Reason;
    else if (!result.SystemError.empty())
        text += "\n" + result.SystemError;
    if (!result.Findings.empty()) text += "\n" + FindingText(result.Findings.front());
    return text;
}

std::string ConfigFileName(const std::string& name) {
    return WithDefaultExtension(name, kConfigExtension);
}

TConfigFileResult SaveConfigFile(const std::string& name, const TSettings& settings, int version,
                                 TDeviceSettings& image) {
    // The packing overwrites image, and the caller keeps it whether or not the write succeeds.
    PackSettings(settings, version, image);
    return SaveConfigImage(name, image, version);
}

TConfigFileResult SaveConfigImage(const std::string& name, const TDeviceSettings& image, int version) {
    TConfigFileResult result;
    result.Message = sConfigSaveFailed;
    result.Path = ConfigFileName(name);
    // Message is set in advance and shown only when Ok stays false.
    result.Ok = WriteFileAtomically(result.Path, ImageBytes(image, version), &result.SystemError);
    return result;
}

TConfigFileResult LoadConfigFile(const std::string& path, TSettings& settings, TDeviceInfo& info,
                                 TDeviceSettings& image) {
    std::ifstream file(Utf8Path(path), std::ios::binary);
    if (!file) {
        TConfigFileResult result;
        result.Message = sConfigLoadFailed;
        result.Path = path;
        // errno is read directly after the failed open.
        result.SystemError = std::strerror(errno);
        result.Reason = path + ": " + result.SystemError;
        return result;
    }
    return LoadConfigStream(file, path, settings, info, image);
}

TConfigFileResult LoadConfigStream(std::istream& file, const std::string& path, TSettings& settings,
                                   TDeviceInfo& info, TDeviceSettings& image) {
    TConfigFileResult result;
    result.Message = sConfigLoadFailed;
    result.Path = path;

    const auto refuse = [&](std::string reason) {
        result.Reason = std::move(reason);
        return result;
    };
    const auto failedRead = [&] {
        result.SystemError = std::strerror(errno);
        return refuse(path + ": " + result.SystemError);
    };
    // Read at most one byte more than the largest image: enough to tell the size
    // without holding an arbitrarily large file.
    auto scratch = std::make_unique<TDeviceSettings>(image);
    std::array<uint8_t, sizeof(TDeviceSettings) + 1> buffer;
    file.read(reinterpret_cast<char*>(buffer.data()), buffer.size());
    // Only bad() means a read error. Reaching the end sets eof and fail, which is normal for a
    // file shorter than the buffer.
    if (file.bad()) return failedRead();
    const size_t size = static_cast<size_t>(file.gcount());

    const std::optional<int> sizeVersion = VersionFromSize(size);
    if (!sizeVersion) {
        // The whole size is told; the rest is counted, not kept (a pipe has no file size).
        uintmax_t whole = size;
        // Reading goes on until the end or an error, so the refusal names the full byte count even
        // for a pipe.
        while (file) {
            file.read(reinterpret_cast<char*>(buffer.data()), buffer.size());
            whole += static_cast<uintmax_t>(file.gcount());
        }
        if (file.bad()) return failedRead();
        return refuse(FormatText(Text(sConfigFileSize), {path, std::to_string(whole)}));
    }

    int version = *sizeVersion;
    // A version whose layout has no header is copied into that version's slice of the image and
    // gets a header built from info. Otherwise the bytes are laid from the start of the image, and
    // the header's version decides.
    if (version != 0 && !FirmwareFeatures(version).HasHeader) {
        std::memcpy(ImageBytes(*scratch, version).data(), buffer.data(), size);
        BuildVersion100Header(scratch->Header, info, {0, 0, 0});
    } else {
        std::memcpy(scratch.get(), buffer.data(), size);
        // This branch is also taken when the size fits more than one version (0), and the header
        // then names the version.
        version = VersionNumber(scratch->Header.Version);
        // A 01.01 file naming 01.02 or later would unpack display bytes it does not hold.
        if (!IsSupportedVersion(version))
            return refuse(FormatText(Text(sConfigFileVersion), {path, FirmwareVersionText(version)}));
        const TImageExtent extent = ImageExtent(version);
        // The version named in the header may need more bytes than the file has.
        if (extent.Offset + extent.Length > size)
            return refuse(FormatText(Text(sConfigFileShort),
                                     {path, std::to_string(size), FirmwareVersionText(version)}));
    }

    result.Findings = CheckSettings(*scratch, version);
    // Findings make the load fail with Ok still false, and none of the caller's objects change.
    if (!result.Findings.empty()) return result;

    // The caller's settings, image and info change only here, after every check has passed.
    UnpackSettings(*scratch, version, settings);
    image = *scratch;
    info.Version = version;
    result.Ok = true;
    return result;
}

}  // namespace velor
