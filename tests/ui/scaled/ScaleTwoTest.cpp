// The program at a real scale factor of 2 on two offscreen screens (set by main below):
// a full HD screen, which leaves 960x540 device-independent pixels, and a UHD one,
// which leaves 1920x1080.
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <functional>
#include <memory>

#include "core/DefaultSettings.h"
#include "support/MainFormSupport.h"
#include "support/WholeTexts.h"
#include "ui/link/ProgressFrm.h"
#include "ui/main/CompareFrm.h"
#include "ui/schedule/CalendarFrm.h"
#include "ui/schedule/DayEditFrm.h"
#include "ui/tariff/TariffFrm.h"
#include "ui/widgets/DialogFit.h"
#include "ui/widgets/SheetDetailsDialog.h"

namespace velor::test {
namespace {

// Returns the screen whose name matches exactly, or nullptr when none does; the names come from
// the offscreen screen configuration that main points the platform at.
QScreen* Screen(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name) return screen;
    return nullptr;
}

// Fixture that runs the main-form setup, then looks up both named screens and stops the test at
// once unless the scale factor and the available sizes are exactly the ones the tests' numbers
// assume.
class ScaleTwoTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        FullHd = Screen(QStringLiteral("FullHd"));
        Uhd = Screen(QStringLiteral("Uhd"));
        ASSERT_NE(FullHd, nullptr) << "the offscreen screens of screens.json";
        ASSERT_NE(Uhd, nullptr);
        // A ratio of 2 shows that the QT_SCALE_FACTOR set in main took effect; without it the size
        // checks below would compare device pixels rather than scaled ones.
        ASSERT_EQ(FullHd->devicePixelRatio(), 2.0) << "QT_SCALE_FACTOR=2";
        ASSERT_EQ(FullHd->availableGeometry().size(), QSize(960, 540));
        ASSERT_EQ(Uhd->availableGeometry().size(), QSize(1920, 1080));
    }
    QScreen* FullHd = nullptr;
    QScreen* Uhd = nullptr;
};

// Every page in front in turn, each text whole, in both languages.
TEST_F(ScaleTwoTest, TheWindowKeepsItsLeastSizeAndCutsNoText) {
    TMainForm& form = Start();
    form.setScreen(Uhd);
    // The UHD area leaves room beyond the least size, so the window is expected to sit at exactly
    // 1001x525 with no scroll area around its pages.
    form.PlaceOnScreen(Uhd->availableGeometry());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowHandle()->devicePixelRatio(), 2.0);
    EXPECT_EQ(form.minimumSize(), QSize(1001, 525));
    EXPECT_EQ(form.size(), QSize(1001, 525));
    // Here no scroll area is created; the next test shows that one named scrWindow does appear
    // when the screen is too small.
    EXPECT_EQ(form.findChild<QScrollArea*>("scrWindow"), nullptr);
    // Each language is picked through the language box, then each tab of pgcRelays in turn comes
    // to the front; processEvents lets the layout settle before CutTexts, whose empty list means
    // no text was cut.
    for (const char* language : {"Polski", "English"}) {
        Pick("cbProgramLanguage", language);
        for (int page = 0; page < Find<QTabWidget>("pgcRelays")->count(); ++page) {
            form.SetActivePage(page);
            QApplication::processEvents();
            EXPECT_EQ(CutTexts(form), QStringList()) << language << " page " << page;
        }
    }
    // Polish is set again because its read button has the longest label checked here; a width at
    // or above the size hint means that label is not cut.
    Pick("cbProgramLanguage", "Polski");
    auto* read = Find<QPushButton>("btnReadDevice");
    EXPECT_EQ(read->text().remove('&'), QString::fromUtf8("Odczyt konfiguracji z urządzenia"));
    EXPECT_GE(read->width(), read->sizeHint().width());
}

// On the full HD screen the least size does not fit: the pages scroll, every button
// can be brought into view, whole.
TEST_F(ScaleTwoTest, OnAFullHdScreenThePagesScroll) {
    TMainForm& form = Start();
    form.setScreen(FullHd);
    form.PlaceOnScreen(FullHd->availableGeometry());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_LE(form.width(), 960);
    EXPECT_LE(form.height(), 540);
    auto* scroll = form.findChild<QScrollArea*>("scrWindow");
    ASSERT_NE(scroll, nullptr);
    // The inner widget keeps the least size minus the form's frame around the scroll area; for
    // example, a 960x540 form with a 940x500 scroll area leaves 20x40, so 981x485.
    EXPECT_EQ(scroll->widget()->minimumSize(), QSize(1001, 525) - (form.size() - scroll->size()));
    for (const char* name : {"btnLoadFile", "btnReadDevice", "btnWriteDevice", "btnCompare"}) {
        QWidget* button = Find(name);
        // Zero margins scroll just far enough; the button's rect mapped into viewport coordinates
        // must then lie wholly inside the viewport, so the button is whole and not just partly
        // shown.
        scroll->ensureWidgetVisible(button, 0, 0);
        const QRect inView(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(inView)) << name;
    }
}

// One dialog to check: a name for the trace, a factory that builds a fresh dialog, and the object
// names of the buttons that must stay in view.
struct TDialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    QStringList buttons;
};

// Each dialog fits the full HD screen's 960x540, its buttons whole in the window and
// outside the scrolling body, its texts whole.
TEST_F(ScaleTwoTest, EveryDialogFitsWithItsButtonsInView) {
    LoadLanguage(kPolish);
    // The settings and the tariff live outside the cases because the factories capture them by
    // reference and build their dialogs from them.
    const std::unique_ptr<TSettings> settings = MakeDefaultSettings(104);
    TTariff tariff{};
    SetDefaultTariff(tariff);
    // Each factory runs only when its case comes up, so one dialog exists at a time and is
    // destroyed at the end of its loop pass.
    const TDialogCase cases[] = {
        {"DayEditForm",
         [&] {
             return std::make_unique<TDayEditForm>(*settings, 0, std::array<int, 3>{4, 4, 4});
         },
         {"btnOK", "btnCancel"}},
        {"CalendarForm",
         [&] { return std::make_unique<TCalendarForm>(settings->Holidays); },
         {"btnDefault", "btnClose"}},
        {"TariffForm",
         [&] { return std::make_unique<TTariffForm>(tariff, Folder.path()); },
         {"btnLoad", "btnSave", "btnOK", "btnCancel"}},
        {"ProgressForm", [] { return std::make_unique<TProgressForm>(true); }, {"btnClose"}},
        {"CompareForm",
         [] { return std::make_unique<TCompareForm>(); },
         {"btnCompareFile", "btnCompareDevice", "btnClose"}},
        {"SheetDetailsDialog",
         [] {
             return std::make_unique<TSheetDetailsDialog>(TSheetDetails{"Hala A", "", ""});
         },
         {"btnsSheet"}},
    };
    // The frame allowance is taken off the full HD area, so the limit covers the window frame too
    // and not just the client area.
    const QSize client = FullHd->availableGeometry().marginsRemoved(kDialogFrameAllowance).size();
    for (const TDialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // The size limit only means something if the dialog actually lands on the 960x540 screen.
        EXPECT_EQ(dialog->screen(), FullHd);
        EXPECT_LE(dialog->width(), client.width());
        EXPECT_LE(dialog->height(), client.height());
        for (const QString& name : c.buttons) {
            auto* button = dialog->findChild<QWidget*>(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            EXPECT_TRUE(button->isVisible()) << name.toStdString();
            // A button placed inside the scrolling body would have some other parent and could
            // scroll out of view, so each one must be a direct child of the dialog.
            EXPECT_EQ(button->parentWidget(), dialog.get()) << name.toStdString() << " scrolls away";
            EXPECT_TRUE(
                dialog->rect().contains(QRect(button->mapTo(dialog.get(), QPoint(0, 0)), button->size())))
                << name.toStdString();
        }
        EXPECT_EQ(CutTexts(*dialog), QStringList());
    }
}

}  // namespace
}  // namespace velor::test

int main(int argc, char** argv) {
    // Both variables are set before the application is created, since Qt reads them then; the
    // offscreen platform takes its screens from the given configuration file.
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELOR_SCREENS_JSON);
    return velor::test::RunQtTests(argc, argv);
}
