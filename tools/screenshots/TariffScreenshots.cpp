// Pictures of the editor for a look by eye; scripts/tariff-screenshots.sh runs
// these with VELOR_SCREENSHOT_DIR set. Without it they are skipped.
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

#include "i18n/Languages.h"
#include "support/KeyInput.h"
#include "support/QtTestSupport.h"
#include "tariff/TariffModel.h"
#include "ui/tariff/TariffFrm.h"

namespace velor {
namespace {

using test::TypeChar;

TEST(TariffScreenshot, EditorInBothLanguages) {
    const QString folder = test::ScreenshotFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "VELOR_SCREENSHOT_DIR not set";
    test::InBothLanguages([&](const QString& suffix) {
        TTariff tariff = DefaultTariff();
        TTariffForm form(tariff, folder);
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        auto* grid = form.findChild<TALStringGrid*>("asgTable1");
        grid->setFocus();
        grid->SetSelection({14, 3, 18, 5});
        TypeChar(grid, 'd');
        test::SaveScreenshot(form, folder, QString("tariff-%1-table1.png").arg(suffix));

        // Page 2 with Saturdays left without a table (OK disabled).
        form.findChild<QTabWidget*>("pgcTariff")->setCurrentIndex(1);
        form.findChild<QCheckBox*>("chbSa2")->setChecked(false);
        test::SaveScreenshot(form, folder, QString("tariff-%1-table2.png").arg(suffix));
    });
}

}  // namespace
}  // namespace velor
