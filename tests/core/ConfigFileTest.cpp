/*
 * Checks the .ksc configuration file: the name given to a saved file, what SaveConfigFile writes
 * for each firmware version, and how LoadConfigFile returns the saved fields and takes the version
 * from the header and size. Every rejected or unreadable file must leave the caller's settings,
 * device info and image as they were. A failed result carries a message id, a reason and a system
 * text, which ConfigFileProblemText joins into one text in the loaded language. The atomic write
 * cases at the end check that a failed save keeps the old file and leaves no temporary.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/AtomicFile.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "support/TempFolder.h"
#include "support/TestSettings.h"

namespace velor {
namespace {

using test::ReadAll;
using test::SameBytes;
using test::TempFolder;
using test::WriteAll;

// Versions are integers, 100 for 01.00 up to 104 for 01.04, as the refusal texts print them.
constexpr int kVersions[] = {100, 101, 102, 103, 104};

// The image bytes of `settings` saved for `version` (its header filled accordingly).
std::vector<uint8_t> FileBytes(TSettings& settings, int version) {
    TDeviceInfo info;
    info.Version = version;
    FillHeader(settings.Header, info);
    auto image = std::make_unique<TDeviceSettings>();
    PackSettings(settings, version, *image);
    // The save tests expect these bytes to be exactly ImageSize(version) long, the part of the
    // image that the version carries.
    const auto bytes = ImageBytes(*image, version);
    return {bytes.begin(), bytes.end()};
}

// The load target: a configuration, device info and image that must stay as they are
// whenever a load fails.
struct Target {
    // RandomSettings(99), together with an image filled with 0x3C, makes any partial write by a
    // failed load show up in ExpectUnchanged.
    std::unique_ptr<TSettings> settings = test::RandomSettings(99);
    TDeviceInfo info{"ZK400", 102, 0.0};
    std::unique_ptr<TDeviceSettings> image = std::make_unique<TDeviceSettings>();
    Target() { std::memset(image.get(), 0x3C, sizeof(TDeviceSettings)); }
};

// Settings and image are compared byte for byte, but only the version of the device info is
// checked.
void ExpectUnchanged(const Target& target, const Target& before) {
    EXPECT_TRUE(SameBytes(*target.settings, *before.settings));
    EXPECT_TRUE(SameBytes(*target.image, *before.image));
    EXPECT_EQ(target.info.Version, before.info.Version);
}

// The unique_ptr members make Target non-copyable, so the copy gets its own objects and copies
// their contents over its freshly made ones.
Target CopyOf(const Target& target) {
    Target copy;
    *copy.settings = *target.settings;
    *copy.image = *target.image;
    copy.info = target.info;
    return copy;
}

// .ksc is added only when the last path component has no extension; a dot in a folder name such as
// dir.v2 does not count.
TEST(ConfigFileName, KscAppendedOnlyWithoutExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"plan", "plan.ksc"},
        {"plan.ksc", "plan.ksc"},
        {"plan.txt", "plan.txt"},
        {"dir.v2/plan", "dir.v2/plan.ksc"},
        {"/tmp/a.b/c", "/tmp/a.b/c.ksc"},
    };
    for (auto [name, expected] : cases) EXPECT_EQ(ConfigFileName(name), expected) << name;
}

TEST(ConfigFile, SaveWritesTheVersionsExtent) {
    TempFolder folder;
    // Each version is saved under a name without an extension, so result.Path also shows that .ksc
    // was appended.
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        auto settings = MakeDefaultSettings(version);
        auto image = std::make_unique<TDeviceSettings>();
        const std::string name = folder.File("v" + std::to_string(version));
        const TConfigFileResult result = SaveConfigFile(name, *settings, version, *image);
        ASSERT_TRUE(result.Ok) << result.SystemError;
        EXPECT_EQ(result.Path, name + ".ksc");
        const std::vector<uint8_t> bytes = ReadAll(result.Path);
        EXPECT_EQ(bytes, FileBytes(*settings, version));
        EXPECT_EQ(bytes.size(), ImageSize(version));
        // A 01.00 file has no header and starts with the first holiday's kind byte. Later versions
        // start with the device name, and byte 21 holds the minor version, for example 4 for 104.
        if (version == 100) {
            EXPECT_EQ(bytes[0], hkFixed);  // the first holiday's Kind
        } else {
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "ZK400");
            EXPECT_EQ(bytes[21], version % 100);
        }
        if (version == 101) {
            EXPECT_EQ(bytes.back(), 0);  // third relay's pulse minute
        }
    }
}

TEST(ConfigFile, SaveThenLoadGivesBackEveryCarriedField) {
    TempFolder folder;
    for (int version : kVersions) {
        SCOPED_TRACE(version);
        // Random showable values for each version, with the header filled as the save expects; for
        // version 100 the header date must come back as zero.
        auto source = test::RandomShowableSettings(version, version);
        TDeviceInfo info;
        info.Version = version;
        FillHeader(source->Header, info);
        if (version == 100) source->Header.Date = {0, 0, 0};
        auto image = std::make_unique<TDeviceSettings>();
        const TConfigFileResult saved = SaveConfigFile(folder.File("cfg.ksc"), *source, version, *image);
        ASSERT_TRUE(saved.Ok);

        Target target;
        // Kept from before the load, because fields that a version does not carry must keep their
        // old values, not be reset.
        const auto before = std::make_unique<TSettings>(*target.settings);
        const TConfigFileResult loaded =
            LoadConfigFile(saved.Path, *target.settings, target.info, *target.image);
        ASSERT_TRUE(loaded.Ok);
        EXPECT_EQ(target.info.Version, version);
        // Everything before Locale must return for every version; Locale and RelaySync only from
        // 101 on, and DisplaySettings only from 102 on, otherwise the old values stay.
        EXPECT_EQ(std::memcmp(target.settings.get(), source.get(), offsetof(TSettings, Locale)), 0);
        const TSettings& locale = version > 100 ? *source : *before;
        EXPECT_TRUE(SameBytes(target.settings->Locale, locale.Locale));
        EXPECT_TRUE(SameBytes(target.settings->RelaySync, locale.RelaySync));
        const TSettings& display = version > 101 ? *source : *before;
        EXPECT_TRUE(SameBytes(target.settings->DisplaySettings, display.DisplaySettings));
        // The image filled by the load must match the image the save packed, over that version's
        // extent.
        EXPECT_EQ(std::memcmp(ImageBytes(*target.image, version).data(), ImageBytes(*image, version).data(),
                              ImageSize(version)),
                  0);
    }
}

// A headerless 01.00 file gets a header built from the info's name and the version, written over
// the 0x77 filler into both the settings and the image.
TEST(ConfigFile, Version100FileGetsAHeaderBuilt) {
    TempFolder folder;
    auto settings = MakeDefaultSettings(100);
    std::vector<uint8_t> bytes = FileBytes(*settings, 100);
    WriteAll(folder.File("old.ksc"), bytes);

    Target target;
    target.info.Name = "ZK400";
    std::memset(&target.settings->Header, 0x77, sizeof(TDeviceHeader));
    ASSERT_TRUE(LoadConfigFile(folder.File("old.ksc"), *target.settings, target.info, *target.image).Ok);
    EXPECT_EQ(target.info.Version, 100);
    // Byte 20 holds major 1 and byte 21 minor 0, as in the header tests below; the other values
    // are compared as they stand.
    const uint8_t header[30] = {'Z', 'K', '4', '0', '0', 0, 0, 0, 0, 0, 0, 0,    0,    0, 0,
                                0,   0,   0,   0,   0,   1, 0, 0, 0, 0, 0, 0x82, 0xCF, 0, 0};
    EXPECT_EQ(std::memcmp(&target.settings->Header, header, 30), 0);
    EXPECT_EQ(std::memcmp(&target.image->Header, header, 30), 0);
}

TEST(ConfigFile, VersionComesFromTheHeader) {
    TempFolder folder;
    const struct {
        int saved;
        uint8_t major, minor;
        int loaded;
    } cases[] = {{104, 1, 3, 103}, {104, 1, 2, 102}, {104, 1, 1, 101}, {101, 1, 1, 101}, {101, 1, 0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        auto settings = MakeDefaultSettings(c.saved);
        std::vector<uint8_t> bytes = FileBytes(*settings, c.saved);
        bytes[20] = c.major;
        bytes[21] = c.minor;
        WriteAll(folder.File("h.ksc"), bytes);
        Target target;
        ASSERT_TRUE(LoadConfigFile(folder.File("h.ksc"), *target.settings, target.info, *target.image).Ok);
        EXPECT_EQ(target.info.Version, c.loaded);
        EXPECT_EQ(target.settings->Header.Version.Minor, c.minor);
    }
}

// Each bad file is tried from a path and from a stream. The reason gives the byte count when the
// size is not one of the three, or else the header's version when it lies outside 01.00..01.04 or
// needs more bytes than the file has. The target stays untouched in both cases.
TEST(ConfigFile, RejectedFilesChangeNothing) {
    TempFolder folder;
    auto settings = MakeDefaultSettings(104);
    const std::vector<uint8_t> good = FileBytes(*settings, 104);
    // Copies the valid 104 file, cut or zero-padded to size, and puts major and minor into bytes
    // 20 and 21.
    auto withVersion = [&](size_t size, uint8_t major, uint8_t minor) {
        std::vector<uint8_t> bytes = good;
        bytes.resize(size);
        bytes[20] = major;
        bytes[21] = minor;
        return bytes;
    };
    const std::string sizes = " bytes; a configuration file has 53122, 53179 or 53184";
    const std::string supported = "; the supported versions are 01.00..01.04";
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;  // after "PATH: "
    } cases[] = {
        {"empty", {}, "0" + sizes},
        {"one byte", {1}, "1" + sizes},
        {"53121 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 53121), "53121" + sizes},
        {"53123 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 53123), "53123" + sizes},
        {"53185 bytes", withVersion(53185, 1, 4), "53185" + sizes},
        {"large", std::vector<uint8_t>(200000, 0), "200000" + sizes},
        {"header 1.05", withVersion(53184, 1, 5), "the header names firmware 01.05" + supported},
        {"header 0.99", withVersion(53184, 0, 99), "the header names firmware 00.99" + supported},
        {"header 2.04", withVersion(53184, 2, 4), "the header names firmware 02.04" + supported},
        {"header 0.0", withVersion(53184, 0, 0), "the header names firmware 00.00" + supported},
        {"01.01 size, header 1.04", withVersion(53179, 1, 4), "53179 bytes, too few for firmware 01.04"},
        {"01.01 size, header 1.02", withVersion(53179, 1, 2), "53179 bytes, too few for firmware 01.02"},
    };
    LoadLanguage(kEnglish);
    const std::string path = folder.File("bad.ksc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(path, c.bytes);
        Target target;
        // Copied before the load, so ExpectUnchanged catches even a partial write into the target.
        const Target before = CopyOf(target);
        const TConfigFileResult result = LoadConfigFile(path, *target.settings, target.info, *target.image);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message, sConfigLoadFailed);
        EXPECT_EQ(ConfigFileProblemText(result),
                  "Unable to load configuration file!\n" + path + ": " + c.reason);
        ExpectUnchanged(target, before);
        // The standard input has no file size: the same refusal, the size counted.
        std::istringstream stream(std::string(c.bytes.begin(), c.bytes.end()));
        const TConfigFileResult streamed =
            LoadConfigStream(stream, "/dev/stdin", *target.settings, target.info, *target.image);
        EXPECT_EQ(ConfigFileProblemText(streamed),
                  "Unable to load configuration file!\n/dev/stdin: " + c.reason);
        ExpectUnchanged(target, before);
    }
}

TEST(ConfigFile, TheRefusalIsToldInTheLoadedLanguage) {
    TempFolder folder;
    const std::string path = folder.File("t.ksc");
    WriteAll(path, std::vector<uint8_t>(1000, 0));
    Target target;
    // The same 1000-byte file is refused in each language; the whole text, counts and sizes
    // included, follows the loaded language.
    const std::pair<int, std::string> cases[] = {
        {kPolish, "Nie można wczytać pliku z konfiguracją!\n" + path +
                      ": 1000 bajtów; plik z konfiguracją ma 53122, 53179 lub 53184"},
        {kEnglish, "Unable to load configuration file!\n" + path +
                       ": 1000 bytes; a configuration file has 53122, 53179 or 53184"},
    };
    for (const auto& [language, text] : cases) {
        LoadLanguage(language);
        EXPECT_EQ(ConfigFileProblemText(LoadConfigFile(path, *target.settings, target.info, *target.image)),
                  text);
    }
    // A value the pages cannot show comes last.
    auto settings = MakeDefaultSettings(103);
    // Relay index 1 shows as Relay 2, and unlike the size and version refusals, this reason
    // carries no path.
    settings->Mode[1] = 17;
    auto image = std::make_unique<TDeviceSettings>();
    ASSERT_TRUE(SaveConfigFile(path, *settings, 103, *image).Ok);
    EXPECT_EQ(ConfigFileProblemText(LoadConfigFile(path, *target.settings, target.info, *target.image)),
              "Unable to load configuration file!\nRelay 2: mode 17");
}

TEST(ConfigFile, UnreadablePathsFailWithTheSystemsText) {
    TempFolder folder;
    // Neither a missing file nor a folder can be read; the reason is the path followed by the
    // system's own error text.
    for (const std::string& path : {folder.File("missing.ksc"), folder.Path().string()}) {
        SCOPED_TRACE(path);
        Target target;
        const Target before = CopyOf(target);
        const TConfigFileResult result = LoadConfigFile(path, *target.settings, target.info, *target.image);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message, sConfigLoadFailed);
        EXPECT_FALSE(result.SystemError.empty());
        EXPECT_EQ(result.Reason, path + ": " + result.SystemError);
        ExpectUnchanged(target, before);
    }
}

TEST(ConfigFile, SaveIntoAMissingFolderFails) {
    TempFolder folder;
    auto settings = MakeDefaultSettings(104);
    auto image = std::make_unique<TDeviceSettings>();
    // The save fails with a system text, and the folder stays empty, so nothing was created along
    // the way.
    const TConfigFileResult result = SaveConfigFile(folder.File("no/such/dir/cfg"), *settings, 104, *image);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, sConfigSaveFailed);
    EXPECT_FALSE(result.SystemError.empty());
    EXPECT_TRUE(folder.Names().empty());
}

// A 100000-byte file replaced by 3 bytes must end up as exactly those 3, with no old bytes left
// after them.
TEST(AtomicFile, ReplacesAnExistingFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("data.bin");
    WriteAll(path, std::vector<uint8_t>(100000, 0xEE));
    const std::vector<uint8_t> bytes = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"data.bin"});
}

// Folder permissions and file size limits are POSIX; Windows has its own cases
// (AtomicFileWindowsTest).
#ifndef _WIN32
TEST(AtomicFile, ReadOnlyFolderKeepsTheExistingFile) {
    TempFolder folder;
    const std::string path = folder.File("keep.ksc");
    const std::vector<uint8_t> old(500, 0x11);
    WriteAll(path, old);
    // With only read and execute on the folder, no temporary can be created beside the target;
    // root ignores the bits, so the test checks access and skips.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (access(folder.Path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "folder permissions are not enforced (root)";
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, std::vector<uint8_t>(10, 0x22), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep.ksc"});
}

// A write that fails half-way (file size limit) leaves the old file and no temporary.
TEST(AtomicFile, FailedWriteKeepsTheExistingFileAndRemovesTheTemporary) {
    TempFolder folder;
    const std::string path = folder.File("keep.ksc");
    const std::vector<uint8_t> old(500, 0x11);
    WriteAll(path, old);

    // A soft size limit of 1000 bytes makes the 53184-byte save fail part way. SIGXFSZ is ignored
    // so the write returns an error instead of ending the process. The limit and the handler are
    // restored right after the save, before the checks.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto settings = MakeDefaultSettings(104);
    auto image = std::make_unique<TDeviceSettings>();
    const TConfigFileResult result = SaveConfigFile(path, *settings, 104, *image);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, sConfigSaveFailed);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep.ksc"});
}
#endif

// A folder at the target path cannot be replaced by a file; the call fails and the folder is the
// only entry left.
TEST(AtomicFile, TargetThatIsAFolderFailsAndLeavesNoTemporary) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("sub"));
    EXPECT_FALSE(WriteFileAtomically(folder.File("sub"), std::vector<uint8_t>{1}));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"sub"});
}

}  // namespace
}  // namespace velor
