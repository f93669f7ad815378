// The place search with its list open and the configuration check's list, in both
// languages, as the README shows them; run by scripts/installer-screenshots.sh.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QGroupBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "app/ConfigDocument.h"
#include "support/QtTestSupport.h"
#include "ui/main/CheckFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/PlaceSearchEdit.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {
namespace {

// The window's picture with a popup painted where it stands, cut to `area` (window
// coordinates) grown to hold the popup.
QPixmap WithPopup(QWidget& window, QWidget& popup, QRect area) {
    QPixmap shot = window.grab();
    const QPoint at = popup.mapToGlobal(QPoint()) - window.mapToGlobal(QPoint());
    {
        QPainter painter(&shot);
        painter.drawPixmap(at, popup.grab());
    }
    area = area.united(QRect(at, popup.size())).adjusted(-8, -8, 8, 8).intersected(shot.rect());
    return shot.copy(area);
}

TEST(InstallerScreenshots, PlaceSearchAndCheckList) {
    const QString out = test::ScreenshotFolder();
    if (out.isEmpty()) GTEST_SKIP() << "VELOR_SCREENSHOT_DIR not set";
    test::RecordingDialogs dialogs;
    QTemporaryDir folder;
    TMainFormOptions options;
    options.AppPath = folder.path() + QLatin1Char('/');
    options.AppName = QStringLiteral("velor");
    test::InBothLanguages([&](const QString& suffix) {
        TMainForm form(options);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* languages = form.findChild<TComboList*>(QStringLiteral("cbProgramLanguage"));
        languages->SetItemIndex(suffix == "en" ? 1 : 0);
        form.cbProgramLanguageChange();

        form.SetActivePage(3);
        QTest::qWait(100);  // the page laid out for the language's labels
        auto* field = form.findChild<TPlaceSearchEdit*>(QStringLiteral("edtPlace"));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("krak"));
        QAbstractItemView* list = field->Completer()->popup();
        ASSERT_TRUE(list->isVisible());
        QApplication::processEvents();
        auto* locale = form.findChild<QGroupBox*>(QStringLiteral("gbLocale"));
        const QRect group(locale->mapTo(&form, QPoint()), locale->size());
        EXPECT_TRUE(WithPopup(form, *list, group).save(out + "/place-search-" + suffix + ".png"));
        QTest::keyClick(list, Qt::Key_Escape);

        // Relay 1 by the sun at the program's position, relay 2 on the TOU with no zone,
        // summer time off, and the holidays of before 2025.
        form.Document().Change([](TSettings& s) {
            s.Mode[0] = rmSun;
            s.TariffDef.Relays[1].Zone = 0;
            s.AutoTimeChange = 0;
        });
        form.btnCheckClick();
        TCheckForm* check = form.CheckForm();
        ASSERT_NE(check, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(check));
        QApplication::processEvents();
        EXPECT_TRUE(check->grab().save(out + "/check-list-" + suffix + ".png"));
        check->close();
    });
}

}  // namespace
}  // namespace velor
