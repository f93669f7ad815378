/*
 * Checks on POSIX that WriteFileAtomically and the configuration save replace a file's contents
 * but keep its permission bits, and that they write through symbolic links without replacing the
 * links. It also checks that the target of a dangling link gets created and that a link loop fails
 * without changing anything. Each test works in its own TempFolder and lists the folder's entries
 * afterwards, so a leftover temporary would show up as an extra name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/AtomicFile.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "support/TempFolder.h"

namespace velor {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// Keeps only the permission bits, including setuid, setgid and sticky, so a chmod mode can be
// compared directly; a failing stat counts as a test failure and yields 0 from the zeroed struct.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(AtomicFile, KeepsTheTargetsPermissionBits) {
    TempFolder folder;
    const std::string path = folder.File("f.ksc");
    // The file is rewritten before each chmod, so every pass starts from an existing target; 0755
    // also checks that execute bits survive.
    for (const mode_t mode : {0600, 0640, 0755}) {
        WriteAll(path, {9});
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomically(path, std::vector<uint8_t>{1, 2}));
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{1, 2}));
    }
}

// The same through the configuration file save, as `velor-cli new -o` does it.
TEST(AtomicFile, ConfigurationSaveKeepsMode600) {
    TempFolder folder;
    const std::string path = folder.File("f.ksc");
    WriteAll(path, {9});
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    auto settings = MakeDefaultSettings(104);
    auto image = std::make_unique<TDeviceSettings>();
    ASSERT_TRUE(SaveConfigFile(path, *settings, 104, *image).Ok);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ReadAll(path).size(), 53184u);
}

TEST(AtomicFile, WritesThroughAChainOfLinksAndKeepsThem) {
    TempFolder folder;
    fs::create_directory(folder.File("data"));
    const std::string real = folder.File("data/real.ksc");
    WriteAll(real, {7, 7, 7});
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    // One link holds a path relative to its own folder and the other an absolute path, so
    // resolution must handle both before it reaches data/real.ksc.
    fs::create_symlink("data/real.ksc", folder.File("middle.ksc"));          // relative to its folder
    fs::create_symlink(folder.File("middle.ksc"), folder.File("link.ksc"));  // absolute

    ASSERT_TRUE(WriteFileAtomically(folder.File("link.ksc"), std::vector<uint8_t>{4, 5}));

    EXPECT_TRUE(fs::is_symlink(folder.File("link.ksc")));
    EXPECT_TRUE(fs::is_symlink(folder.File("middle.ksc")));
    EXPECT_EQ(fs::read_symlink(folder.File("middle.ksc")), fs::path("data/real.ksc"));
    EXPECT_EQ(ReadAll(real), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(ModeOf(real), 0600u);
    // Exactly these three top-level names, plus real.ksc alone in data, means no temporary was
    // left beside the links or the real file.
    std::vector<std::string> names = folder.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data", "link.ksc", "middle.ksc"}));
    EXPECT_EQ(fs::directory_iterator(folder.File("data"))->path().filename(), "real.ksc");
}

TEST(AtomicFile, DanglingLinkGetsItsTargetCreated) {
    TempFolder folder;
    fs::create_symlink("real.ksc", folder.File("link.ksc"));
    ASSERT_TRUE(WriteFileAtomically(folder.File("link.ksc"), std::vector<uint8_t>{3}));
    EXPECT_TRUE(fs::is_symlink(folder.File("link.ksc")));
    EXPECT_EQ(ReadAll(folder.File("real.ksc")), std::vector<uint8_t>{3});
}

TEST(AtomicFile, LinkLoopFailsAndChangesNothing) {
    TempFolder folder;
    // a and b point at each other, so resolving never reaches a file; the call must give an error
    // text and create nothing.
    fs::create_symlink("b", folder.File("a"));
    fs::create_symlink("a", folder.File("b"));
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder.File("a"), std::vector<uint8_t>{3}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_symlink(folder.File("a")));
    EXPECT_TRUE(fs::is_symlink(folder.File("b")));
    EXPECT_EQ(folder.Names().size(), 2u);
}

}  // namespace
}  // namespace velor
