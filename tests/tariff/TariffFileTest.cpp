/*
 * Tests saving and loading a tariff file as a raw byte image of the TTariff record. Each test gets
 * a fresh temporary folder from the fixture, writes or reads files through the helpers below, and
 * compares bytes. Saving is checked for size and layout, for replacing a longer file, and for
 * failures that keep the old content and leave nothing behind. Loading is checked against short,
 * long, missing and folder paths; a failed load must leave the tariff it was given untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "tariff/TariffFile.h"
#include "tariff/TariffModel.h"

namespace velor {
namespace {

namespace fs = std::filesystem;

// Binary mode, so bytes such as CR LF come back exactly as they were written on every platform.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The round-trip test compares this image to the saved file, so sizeof TTariff is the 1158 bytes
// of the file.
std::string Bytes(const TTariff& tariff) {
    return std::string(reinterpret_cast<const char*>(&tariff), sizeof tariff);
}

class TariffFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random suffix keeps folders from separate runs or parallel processes from colliding.
        dir = fs::temp_directory_path() / ("velor-tariff-" + std::to_string(random()));
        fs::create_directories(dir);
    }
    // remove_all also deletes whatever a failing test left in the folder.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The layout is 5 identifier bytes, then 4 tables × 12 months × 24 hours = 1152 zone bytes, then
// the When byte at index 1157: 5 + 1152 + 1 = 1158.
TEST_F(TariffFileTest, DefaultTariffIsTheRecordByteForByte) {
    const fs::path path = dir / "b23.tfa";
    ASSERT_TRUE(SaveTariffFile(path.string(), DefaultTariff()).Ok);
    const std::string bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 1158u);
    EXPECT_EQ(bytes.substr(0, 5), std::string("B23\0\0", 5));
    EXPECT_EQ(bytes[1157], '\x15');
    // Table t, month m, hour h at 5 + (t-1)*288 + (m-1)*24 + h.
    const auto cell = [&](int t, int m, int h) { return bytes[5 + (t - 1) * 288 + (m - 1) * 24 + h]; };
    // For example, cell(2, 6, 12) reads index 5 + 288 + 120 + 12 = 425.
    EXPECT_EQ(cell(1, 1, 0), 'C');
    EXPECT_EQ(cell(1, 1, 7), 'A');
    EXPECT_EQ(cell(1, 1, 16), 'B');
    EXPECT_EQ(cell(1, 7, 16), 'C');
    EXPECT_EQ(cell(1, 7, 21), 'B');
    EXPECT_EQ(cell(2, 6, 12), 'C');
    EXPECT_EQ(cell(4, 12, 23), 'A');
    // Nothing left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The fixed seed 7 makes the random content the same on every run. Each case starts from
// DefaultTariff, so a failed load can be checked for leaving it unchanged.
TEST_F(TariffFileTest, LoadTakesTheFirst1158BytesOfLongEnoughFiles) {
    std::mt19937 random(7);
    std::string content(2000, '\0');
    for (char& c : content) c = char(random());
    const struct {
        size_t size;
        bool ok;
    } cases[] = {{0, false}, {1000, false}, {1157, false}, {1158, true}, {1159, true}, {2000, true}};
    for (const auto& c : cases) {
        const fs::path path = dir / ("f" + std::to_string(c.size));
        WriteAll(path, content.substr(0, c.size));
        TTariff tariff = DefaultTariff();
        const TTariffFileResult result = LoadTariffFile(path.string(), tariff);
        EXPECT_EQ(result.Ok, c.ok) << c.size;
        if (c.ok) {
            EXPECT_EQ(Bytes(tariff), content.substr(0, 1158)) << c.size;
        } else {
            EXPECT_EQ(result.Error, sTariffLoadFailed);
            EXPECT_EQ(Bytes(tariff), Bytes(DefaultTariff()))
                << "a failed load changes nothing, size " << c.size;
        }
    }
}

// A missing file and a path that names a folder both give the same load error, and the tariff
// keeps its default bytes.
TEST_F(TariffFileTest, LoadOfMissingFileOrFolderFails) {
    TTariff tariff = DefaultTariff();
    for (const fs::path& path : {dir / "missing.tfa", dir}) {
        const TTariffFileResult result = LoadTariffFile(path.string(), tariff);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Error, sTariffLoadFailed);
    }
    EXPECT_EQ(Bytes(tariff), Bytes(DefaultTariff()));
}

// The 3000-byte file is longer than the record. Reading back exactly 1158 bytes shows that saving
// replaces the file rather than overwriting its start.
TEST_F(TariffFileTest, SaveReplacesAndRoundTrips) {
    const fs::path path = dir / "t.tfa";
    WriteAll(path, std::string(3000, 'x'));
    TTariff tariff = DefaultTariff();
    StoreTariffId(tariff, "ŁÓDŹ");
    tariff.Tables[3][11][23] = 'Z';  // no zone: written and read back unchanged
    tariff.When = 0xE4;
    ASSERT_TRUE(SaveTariffFile(path.string(), tariff).Ok);
    EXPECT_EQ(ReadAll(path), Bytes(tariff));
    TTariff loaded{};
    ASSERT_TRUE(LoadTariffFile(path.string(), loaded).Ok);
    EXPECT_EQ(Bytes(loaded), Bytes(tariff));
}

TEST_F(TariffFileTest, FailedSaveKeepsTheOldFile) {
    // The parent folder does not exist, so nothing can be written.
    const TTariffFileResult missingFolder = SaveTariffFile((dir / "no" / "t.tfa").string(), DefaultTariff());
    EXPECT_FALSE(missingFolder.Ok);
    EXPECT_EQ(missingFolder.Error, sTariffSaveFailed);

    // A folder in the way cannot be replaced: it stays, and no temporary is left.
    fs::create_directory(dir / "taken.tfa");
    WriteAll(dir / "taken.tfa" / "inner", "keep");
    const TTariffFileResult taken = SaveTariffFile((dir / "taken.tfa").string(), DefaultTariff());
    EXPECT_FALSE(taken.Ok);
    EXPECT_EQ(taken.Error, sTariffSaveFailed);
    EXPECT_EQ(ReadAll(dir / "taken.tfa" / "inner"), "keep");
    // Only taken.tfa is left in dir, so neither failed save left another file there.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace velor
