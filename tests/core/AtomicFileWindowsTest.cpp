// The Windows side of the atomic save: ReplaceFileW over an existing file.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

#include "core/AtomicFile.h"
#include "support/TempFolder.h"

namespace velor {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

DWORD AttributesOf(const std::string& path) {
    return ::GetFileAttributesW(std::filesystem::path(path).c_str());
}

void SetAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(::SetFileAttributesW(std::filesystem::path(path).c_str(), attributes));
}

TEST(AtomicFileWindows, KeepsTheTargetsAttributes) {
    TempFolder folder;
    const std::string path = folder.File("hidden.ksc");
    WriteAll(path, std::vector<uint8_t>(300, 0x11));
    SetAttributes(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    const std::vector<uint8_t> bytes(200, 0x22);
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(AttributesOf(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
              DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"hidden.ksc"});
}

// A program that has the file open for reading and lets others delete it (as
// viewers and virus scanners do) does not stop the save, and reads on from the
// old contents.
TEST(AtomicFileWindows, ReplacesAFileAnotherHandleReads) {
    TempFolder folder;
    const std::string path = folder.File("open.ksc");
    const std::vector<uint8_t> old(300, 0x11);
    WriteAll(path, old);
    const HANDLE reader = ::CreateFileW(std::filesystem::path(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const std::vector<uint8_t> bytes(200, 0x22);
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(path, bytes, &error)) << error;
    std::vector<uint8_t> seen(old.size());
    DWORD read = 0;
    EXPECT_TRUE(::ReadFile(reader, seen.data(), static_cast<DWORD>(seen.size()), &read, nullptr));
    ::CloseHandle(reader);
    EXPECT_EQ(read, old.size());
    EXPECT_EQ(seen, old);
    EXPECT_EQ(ReadAll(path), bytes);
}

// A read-only target refuses the replacement: the old file stays whole and the
// temporary goes.
TEST(AtomicFileWindows, RefusedReplacementKeepsTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("keep.ksc");
    const std::vector<uint8_t> old(500, 0x11);
    WriteAll(path, old);
    SetAttributes(path, FILE_ATTRIBUTE_READONLY);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, std::vector<uint8_t>(10, 0x22), &error));
    EXPECT_FALSE(error.empty());
    SetAttributes(path, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep.ksc"});
}

// A program holding the file without sharing it keeps it as it is.
TEST(AtomicFileWindows, LockedTargetKeepsTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("locked.ksc");
    const std::vector<uint8_t> old(500, 0x11);
    WriteAll(path, old);
    const HANDLE holder = ::CreateFileW(std::filesystem::path(path).c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, std::vector<uint8_t>(10, 0x22), &error));
    EXPECT_FALSE(error.empty());
    ::CloseHandle(holder);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"locked.ksc"});
}

}  // namespace
}  // namespace velor
