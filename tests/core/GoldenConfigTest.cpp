// The default configuration of each firmware against the file the code wrote when
// tests/data was made: a change in the configuration file's format fails here.
#include <gtest/gtest.h>

#include <memory>

#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "support/GoldenFiles.h"

namespace velor::test {
namespace {

// Each firmware version from kFirstVersion to kLastVersion saves its default configuration, and
// the result must match that version's golden file exactly: the Difference of the two byte
// sequences has to come out empty.
TEST(GoldenConfig, DefaultConfigurationOfEachFirmwareIsSavedByteForByte) {
    TempFolder folder;
    for (int version = kFirstVersion; version <= kLastVersion; ++version) {
        const std::string name = GoldenConfigName(version);
        SCOPED_TRACE(name);
        const auto golden = ReadAll(GoldenPath(name));
        // Stops this version on an empty golden read, so it can never pass by comparing empty
        // output with empty data.
        ASSERT_FALSE(golden.empty());
        auto image = std::make_unique<TDeviceSettings>();
        ASSERT_TRUE(SaveConfigFile(folder.File(name), *MakeDefaultSettings(version), version, *image).Ok);
        EXPECT_EQ(Difference(ReadAll(folder.File(name)), golden), "");
    }
}

// Loading each golden file and saving it again under the same version must give back the same
// bytes, so every field the file holds survives loading and saving unchanged.
TEST(GoldenConfig, EachGoldenFileLoadsAndSavesUnchanged) {
    TempFolder folder;
    for (int version = kFirstVersion; version <= kLastVersion; ++version) {
        const std::string name = GoldenConfigName(version);
        SCOPED_TRACE(name);
        auto settings = std::make_unique<TSettings>();
        auto image = std::make_unique<TDeviceSettings>();
        TDeviceInfo info;
        ASSERT_TRUE(LoadConfigFile(GoldenPath(name), *settings, info, *image).Ok);
        ASSERT_TRUE(SaveConfigFile(folder.File(name), *settings, version, *image).Ok);
        EXPECT_EQ(Difference(ReadAll(folder.File(name)), ReadAll(GoldenPath(name))), "");
    }
}

}  // namespace
}  // namespace velor::test
