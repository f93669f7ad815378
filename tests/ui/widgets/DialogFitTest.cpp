// Every dialog fits the screen's free area with its buttons in view: on a full HD
// screen as designed, on 800x600, and on 800x600 at scale factor 2 (400x300).
#include <gtest/gtest.h>

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>

#include "core/DefaultSettings.h"
#include "i18n/Languages.h"
#include "support/QtTestSupport.h"
#include "ui/link/ProgressFrm.h"
#include "ui/main/CompareFrm.h"
#include "ui/schedule/CalendarFrm.h"
#include "ui/schedule/DayEditFrm.h"
#include "ui/tariff/TariffFrm.h"
#include "ui/widgets/DialogFit.h"
#include "ui/widgets/SheetDetailsDialog.h"

namespace velor {
namespace {

// Free screen areas passed to FitDialogToScreen, each starting at the origin.
const QRect kFullHd(0, 0, 1920, 1040);
const QRect kSmall(0, 0, 800, 600);
const QRect kSmallScaled(0, 0, 400, 300);

// make builds a fresh dialog; buttons names the buttons that must stay in view.
struct TDialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    QStringList buttons;
    QSize designed;  // a fixed window's size; empty for a window with a layout
};

class DialogFitTest : public ::testing::Test {
protected:
    // Polish texts, plus a default tariff for the TariffForm case to edit.
    void SetUp() override {
        LoadLanguage(kPolish);
        SetDefaultTariff(tariff);
    }
    // The lambdas capture this, so the dialogs they build use the fixture's settings, tariff and
    // temporary folder.
    std::vector<TDialogCase> Cases() {
        return {
            {"DayEditForm",
             [this] {
                 return std::make_unique<TDayEditForm>(*settings, 0, std::array<int, 3>{4, 4, 4});
             },
             {"btnOK", "btnCancel"},
             {937, 721}},
            {"CalendarForm",
             [this] { return std::make_unique<TCalendarForm>(settings->Holidays); },
             {"btnDefault", "btnClose"},
             {457, 473}},
            {"TariffForm",
             [this] { return std::make_unique<TTariffForm>(tariff, folder.path()); },
             {"btnLoad", "btnSave", "btnOK", "btnCancel"},
             {708, 449}},
            {"ProgressForm", [] { return std::make_unique<TProgressForm>(true); }, {"btnClose"}, {369, 537}},
            {"CompareForm",
             [] { return std::make_unique<TCompareForm>(); },
             {"btnCompareFile", "btnCompareDevice", "btnClose"},
             {}},
            {"SheetDetailsDialog",
             [] {
                 return std::make_unique<TSheetDetailsDialog>(TSheetDetails{"Hala A", "", ""});
             },
             {"btnsSheet"},
             {}},
        };
    }
    // A name that is not found gives a null entry, which ExpectFits asserts against.
    static QList<QWidget*> Buttons(QDialog& dialog, const QStringList& names) {
        QList<QWidget*> buttons;
        for (const QString& name : names) buttons << dialog.findChild<QWidget*>(name);
        return buttons;
    }
    // The window within the free area, each button whole inside the window and not
    // in the scrolling part.
    static void ExpectFits(QDialog& dialog, const QStringList& names, const QRect& available) {
        // The dialog must fit in the area shrunk by the kDialogFrameAllowance margins.
        const QSize client = available.marginsRemoved(kDialogFrameAllowance).size();
        EXPECT_LE(dialog.width(), client.width());
        EXPECT_LE(dialog.height(), client.height());
        for (QWidget* button : Buttons(dialog, names)) {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
            EXPECT_EQ(button->window(), &dialog);
            // The button's rectangle, mapped to dialog coordinates, must lie wholly inside the
            // dialog.
            EXPECT_TRUE(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())))
                << button->objectName().toStdString() << " at " << button->mapTo(&dialog, QPoint(0, 0)).x()
                << "," << button->mapTo(&dialog, QPoint(0, 0)).y();
            // The button's direct parent must be the dialog, matched by object name, so a button
            // moved into the scrolled body fails here.
            EXPECT_EQ(button->parentWidget()->objectName(), dialog.objectName()) << "scrolls away";
        }
    }

    std::unique_ptr<TSettings> settings = MakeDefaultSettings(104);
    TTariff tariff{};
    QTemporaryDir folder;
};

TEST_F(DialogFitTest, EveryDialogFitsWithItsButtonsInView) {
    // One dialog per case is fitted in turn to full HD, 800×600 and the scaled 400×300 area, each
    // fit starting from the previous one's result.
    for (const TDialogCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        for (const QRect& screen : {kFullHd, kSmall, kSmallScaled}) {
            SCOPED_TRACE(screen.width());
            FitDialogToScreen(*dialog, Buttons(*dialog, c.buttons), screen);
            // Lets pending layout and resize events take effect before measuring.
            QCoreApplication::processEvents();
            ExpectFits(*dialog, c.buttons, screen);
            // Where the design fits, it stays as it is.
            if (screen == kFullHd && c.designed.isValid()) {
                EXPECT_EQ(dialog->size(), c.designed);
                EXPECT_EQ(dialog->findChild<QScrollArea*>("scbDialogBody"), nullptr);
            }
        }
    }
}

// "Konfiguracja doby" on 800x600: the body scrolls at its designed size, OK and
// Cancel sit below it and still work.
TEST_F(DialogFitTest, TheDayEditorScrollsItsBodyAndKeepsOkAndCancel) {
    TDayEditForm form(*settings, 0, {4, 4, 4});
    FitDialogToScreen(form, {form.findChild<QWidget*>("btnOK"), form.findChild<QWidget*>("btnCancel")},
                      kSmall);
    // On the small screen the window shrinks from its designed 937×721 to 784×560.
    EXPECT_EQ(form.size(), QSize(784, 560));
    auto* body = form.findChild<QScrollArea*>("scbDialogBody");
    ASSERT_NE(body, nullptr);
    // The scroll area fills the top 519 pixels of the window.
    EXPECT_EQ(body->geometry(), QRect(0, 0, 784, 519));
    // Its content keeps the body's size, wider and taller than the viewport, so it scrolls both
    // ways.
    EXPECT_EQ(body->widget()->size(), QSize(937, 713));
    EXPECT_EQ(form.findChild<QWidget*>("gbDay")->parentWidget(), body->widget());
    // OK and Cancel sit at y 527, below the 519-pixel body, on the dialog itself.
    EXPECT_EQ(form.findChild<QWidget*>("btnOK")->geometry(), QRect(591, 527, 75, 25));
    EXPECT_EQ(form.findChild<QWidget*>("btnCancel")->geometry(), QRect(687, 527, 75, 25));
    // A full HD screen again: the window as designed.
    FitDialogToScreen(form, {form.findChild<QWidget*>("btnOK"), form.findChild<QWidget*>("btnCancel")},
                      kFullHd);
    // Refitting to full HD restores the designed size and moves gbDay back out of the scroll area.
    EXPECT_EQ(form.size(), QSize(937, 721));
    EXPECT_EQ(form.findChild<QWidget*>("gbDay")->parentWidget(), &form);
    EXPECT_EQ(form.findChild<QWidget*>("btnOK")->geometry(), QRect(744, 688, 75, 25));
    FitDialogToScreen(form, {form.findChild<QWidget*>("btnOK"), form.findChild<QWidget*>("btnCancel")},
                      kSmall);
    form.show();
    // After shrinking again, Cancel still rejects the dialog.
    QTest::mouseClick(form.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// The progress window grows with the debug monitor and shrinks back: each time fitted anew.
TEST_F(DialogFitTest, TheProgressWindowRefitsWhenTheMonitorComesAndGoes) {
    TProgressForm form(false);
    form.SetDebugMode(true);
    EXPECT_EQ(form.size(), QSize(369, 537));  // the 800x600 test screen holds it
    // On the scaled 400×300 area the window becomes 260 pixels high and gets a scroll area.
    FitDialogToScreen(form, {form.findChild<QWidget*>("btnClose")}, kSmallScaled);
    EXPECT_EQ(form.height(), 260);
    ASSERT_NE(form.findChild<QScrollArea*>("scbDialogBody"), nullptr);
    // Leaving debug mode refits the window: the scroll area goes and gbProgress returns to the
    // form.
    form.SetDebugMode(false);
    EXPECT_EQ(form.findChild<QScrollArea*>("scbDialogBody"), nullptr);
    EXPECT_EQ(form.findChild<QWidget*>("gbProgress")->parentWidget(), &form);
}

TEST_F(DialogFitTest, SheetDetailsDialogGivesOneLineFields) {
    TSheetDetailsDialog dialog({"Hala A", "Gmina", "Jan"});
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Dane karty programowania"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtSite")->text(), "Hala A");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtSite")->maxLength(), 80);
    dialog.findChild<QLineEdit*>("edtCustomer")->setText("  Gmina\tLipno ");
    // Details trims the customer text and collapses its inner tab and spaces to one space: "
    // Gmina\tLipno " gives "Gmina Lipno".
    EXPECT_EQ(dialog.Details(), (TSheetDetails{"Hala A", "Gmina Lipno", "Jan"}));
}

// Each relay's load in whole watts, "brak" for none, the three in one row.
TEST_F(DialogFitTest, SheetDetailsDialogGivesTheLoads) {
    // Loads are given as the fourth field; a load of 0 shows as "brak".
    TSheetDetailsDialog dialog({"Hala A", "", "", {60, 0, 0}});
    QSpinBox* first = dialog.findChild<QSpinBox*>("spnWatts1");
    QSpinBox* second = dialog.findChild<QSpinBox*>("spnWatts2");
    QSpinBox* third = dialog.findChild<QSpinBox*>("spnWatts3");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->text(), "60 W");
    EXPECT_EQ(second->text(), "brak");
    EXPECT_EQ(third->maximum(), 1000000);
    second->setValue(2500);
    // Setting the first to 0 yields 0 in Details, the same value shown as "brak".
    first->setValue(0);
    EXPECT_EQ(dialog.Details(), (TSheetDetails{"Hala A", "", "", {0, 2500, 0}}));
    EXPECT_EQ(third->toolTip(), QString::fromUtf8("Przekaźnik 3"));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    // One label names all three loads, so the spin boxes share a row.
    EXPECT_TRUE(labels.contains(QString::fromUtf8("Obciążenie 1, 2, 3:"))) << labels.join('|').toStdString();
}

}  // namespace
}  // namespace velor
