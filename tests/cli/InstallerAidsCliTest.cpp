// velor-cli's installer aids as a user runs them: the holiday lists of new.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "core/ConfigFile.h"
#include "core/HolidaySets.h"
#include "support/CliRun.h"

namespace velor {
namespace {

using test::CliResult;
using test::RunCli;

class InstallerAidsCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    CliResult Run(const QStringList& args) const { return RunCli(args, {}, FDir.path()); }
    std::string Path(const char* name) const { return (FDir.path() + "/" + name).toStdString(); }
    // The configuration a file holds, or nothing when it does not load.
    std::unique_ptr<TSettings> Load(const char* name) const {
        auto settings = std::make_unique<TSettings>();
        TDeviceInfo info;
        auto image = std::make_unique<TDeviceSettings>();
        if (!LoadConfigFile(Path(name), *settings, info, *image).Ok) return nullptr;
        return settings;
    }

    QTemporaryDir FDir;
};

TEST_F(InstallerAidsCli, NewWithAHolidayList) {
    const struct {
        QStringList args;
        THolidaySet set;
    } cases[] = {
        {{}, THolidaySet::Default},
        {{"--holidays", "default"}, THolidaySet::Default},
        {{"--holidays", "statutory-2025"}, THolidaySet::Statutory2025},
        {{"--holidays=statutory-2025", "--firmware", "01.00"}, THolidaySet::Statutory2025},
    };
    for (const auto& c : cases) {
        const CliResult made = Run(QStringList{"new", "-o", "made.ksc"} + c.args);
        ASSERT_EQ(made.ExitCode, 0) << made.Err;
        const auto settings = Load("made.ksc");
        ASSERT_NE(settings, nullptr);
        for (int i = 0; i < kHolidayCount; ++i) {
            const THoliday& expected = HolidaySet(c.set)[i];
            EXPECT_EQ(settings->Holidays[i].Kind, expected.Kind) << i;
            if (expected.Kind == hkNone) continue;
            EXPECT_EQ(settings->Holidays[i].Month, expected.Month) << i;
            EXPECT_EQ(settings->Holidays[i].Day, expected.Day) << i;
        }
    }
    const CliResult wrong = Run({"new", "-o", "made.ksc", "--holidays", "statutory"});
    EXPECT_EQ(wrong.ExitCode, 2);
    EXPECT_EQ(wrong.Err.substr(0, wrong.Err.find('\n')),
              "velor-cli new: --holidays takes default or statutory-2025");
}

}  // namespace
}  // namespace velor
