// Pictures of every page in both languages, for looking at the layout by eye.
// Runs only when VELOR_SCREENSHOT_DIR names the folder to write them to
// (scripts/screenshots.sh does that).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "support/QtTestSupport.h"
#include "ui/main/MainFrm.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {
namespace {

TEST(Screenshots, EveryPageInBothLanguages) {
    const QString out = qEnvironmentVariable("VELOR_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "VELOR_SCREENSHOT_DIR not set";
    QDir().mkpath(out);
    test::RecordingDialogs dialogs;
    QTemporaryDir folder;
    TMainFormOptions options;
    options.AppPath = folder.path() + QLatin1Char('/');
    options.AppName = QStringLiteral("velor");
    TMainForm form(options);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* languages = form.findChild<TComboList*>(QStringLiteral("cbProgramLanguage"));
    // Relay 2 on the schedule mode, relay 3 on control pulse: more groups to see.
    for (int language : {0, 1}) {
        languages->SetItemIndex(language);
        form.cbProgramLanguageChange();
        for (int page = 0; page < 6; ++page) {
            form.SetActivePage(page);
            QApplication::processEvents();
            const QString name =
                QStringLiteral("%1/page%2_%3.png").arg(out).arg(page).arg(language ? "en" : "pl");
            EXPECT_TRUE(form.grab().save(name));
        }
        for (int mode : {0, 1, 2, 6, 7}) {
            form.SetActivePage(0);
            form.findChild<QCheckBox*>(QStringLiteral("chbRelay2"))->setChecked(false);
            form.findChild<QCheckBox*>(QStringLiteral("chbRelay3"))->setChecked(false);
            form.findChild<TRadioGroup*>(QStringLiteral("rgMode1"))->SetItemIndex(mode);
            QApplication::processEvents();
            const QString name =
                QStringLiteral("%1/mode%2_%3.png").arg(out).arg(mode).arg(language ? "en" : "pl");
            EXPECT_TRUE(form.grab().save(name));
        }
        form.findChild<TRadioGroup*>(QStringLiteral("rgMode1"))->SetItemIndex(5);
    }
}

}  // namespace
}  // namespace velor
