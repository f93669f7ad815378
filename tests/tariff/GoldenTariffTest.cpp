// The default tariff against the tariff file the code wrote when tests/data was
// made: a change in the tariff file's format fails here.
#include <gtest/gtest.h>

#include "support/GoldenFiles.h"
#include "tariff/TariffFile.h"
#include "tariff/TariffModel.h"

namespace velor::test {
namespace {

TEST(GoldenTariff, DefaultTariffIsSavedByteForByte) {
    TempFolder folder;
    const auto golden = ReadAll(GoldenPath(kGoldenTariffName));
    ASSERT_EQ(golden.size(), kTariffFileSize);
    ASSERT_TRUE(SaveTariffFile(folder.File(kGoldenTariffName), DefaultTariff()).Ok);
    EXPECT_EQ(Difference(ReadAll(folder.File(kGoldenTariffName)), golden), "");
}

TEST(GoldenTariff, GoldenFileLoadsAsTheDefaultTariff) {
    TTariff loaded{};
    ASSERT_TRUE(LoadTariffFile(GoldenPath(kGoldenTariffName), loaded).Ok);
    const TTariff expected = DefaultTariff();
    const auto* a = reinterpret_cast<const uint8_t*>(&loaded);
    const auto* b = reinterpret_cast<const uint8_t*>(&expected);
    EXPECT_EQ(Difference({a, a + sizeof loaded}, {b, b + sizeof expected}), "");
}

}  // namespace
}  // namespace velor::test
