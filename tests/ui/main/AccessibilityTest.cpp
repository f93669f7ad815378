// Every interactive control of the window and its dialogs has an accessible name
// that no other control of the same window shares, in both languages.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/PageRules.h"
#include "support/AccessibleWalk.h"
#include "support/MainFormSupport.h"
#include "ui/link/ProgressFrm.h"
#include "ui/main/CheckFrm.h"
#include "ui/main/CompareFrm.h"
#include "ui/main/JournalFrm.h"
#include "ui/schedule/CalendarFrm.h"
#include "ui/schedule/DayEditFrm.h"
#include "ui/tariff/TariffFrm.h"
#include "ui/widgets/SheetDetailsDialog.h"

namespace velor::test {
namespace {

class AccessibilityTest : public MainFormTest {
public:
    // Tests switch the global language, so Polish is restored after each one.
    void TearDown() override { LoadLanguage(kPolish); }

    // Changes the language the way the user does, through the combo's Change signal. A failing
    // ASSERT_EQ here ends only this helper, not the calling test.
    void SwitchLanguage(int language) {
        Combo(QStringLiteral("cbProgramLanguage"))->SetItemIndex(language);
        emit Combo(QStringLiteral("cbProgramLanguage"))->Change();
        ASSERT_EQ(CurrentLanguage(), language);
    }
    QString NameOf(const QString& objectName) const {
        // Reads the name through the accessibility interface, which is what assistive tools see.
        return QAccessible::queryAccessibleInterface(Find(objectName))->text(QAccessible::Name);
    }
};

TEST_F(AccessibilityTest, MainWindowControlsAreNamedAndToldApartInBothLanguages) {
    Start();
    // Switching back to Polish after English checks that no English name survives the switch.
    for (int language : {kPolish, kEnglish, kPolish}) {
        SwitchLanguage(language);
        const QList<TAccessibleControl> controls = InteractiveControls(Form.get());
        // More than 100 controls guards against a walk that finds nothing and so reports no
        // faults.
        EXPECT_GT(controls.size(), 100);
        // NameFaults lists each control that is unnamed or shares its name with another; an empty
        // join means none.
        EXPECT_EQ(NameFaults(controls).join(u'\n'), QString()) << "language " << language;
    }
}

// Names say the group and the field, and follow the language.
TEST_F(AccessibilityTest, NamesSayGroupAndField) {
    struct Case {
        const char* control;
        const char* polish;
        const char* english;
    };
    // Numbered controls carry their relay number in the name. The synchronisation output's
    // spePulseLength and spePulseHour have no number and are named after the output instead.
    const Case cases[] = {
        {"spePulseLength1", "Przekaźnik 1, impuls sterujący, czas trwania [ms]",
         "Relay 1, control pulse, duration [ms]"},
        {"spePulseMinute3", "Przekaźnik 3, impuls sterujący, minuta", "Relay 3, control pulse, minute"},
        {"spePeriodOnMin2", "Przekaźnik 2, tryb losowy, czas włączenia [min], minimum",
         "Relay 2, random mode, closed time [min], minimum"},
        {"spePeriodOffMax1", "Przekaźnik 1, tryb losowy, czas wyłączenia [min], maksimum",
         "Relay 1, random mode, open time [min], maximum"},
        {"speSunsetCorrect2", "Przekaźnik 2, wschód i zachód słońca, korekta zachodu słońca [min]",
         "Relay 2, sunrise and sunset, sunset correction [min]"},
        {"cbZone3", "Przekaźnik 3, taryfa, strefa", "Relay 3, TOU, zone"},
        {"chbInverted1", "Przekaźnik 1, taryfa, odwrotna logika", "Relay 1, TOU, inverted"},
        {"speLatitDegree", "Szerokość geograficzna, stopnie", "Latitude, degrees"},
        {"speLongitMinute", "Długość geograficzna, minuty", "Longitude, minutes"},
        {"spePulseLength", "Wyjście synchronizacji, czas trwania [ms]",
         "Synchronisation output, duration [ms]"},
        {"spePulseHour", "Wyjście synchronizacji, godzina", "Synchronisation output, hour"},
        {"speDimmingTime", "Wyświetlacz, obniż jasność po [s]", "Display, dim after [s]"},
        {"cbTZHour", "Strefa czasowa, godziny", "Time zone, hours"},
        {"cbCOMPort", "Port COM", "COM port"},
        {"cbDeviceVersion", "Wersja urządzenia", "Device version"},
        {"dtpDate", "Podgląd ustawień, data", "Preview, date"},
        {"dtpWeek", "Przegląd, data", "Overview, date"},
    };
    Start();
    // English comes first, so each language is reached by switching from the other one.
    for (int language : {kEnglish, kPolish}) {
        SwitchLanguage(language);
        for (const Case& c : cases)
            EXPECT_EQ(NameOf(QString::fromLatin1(c.control)),
                      QString::fromUtf8(language == kPolish ? c.polish : c.english))
                << c.control;
    }
}

TEST_F(AccessibilityTest, LabelsAreBuddiesOfTheirFields) {
    // Each label's buddy must be its field. Latitude and longitude labels point at their degree
    // fields.
    const std::pair<const char*, const char*> pairs[] = {
        {"lblPulseLength2", "spePulseLength2"},
        {"lblPulseHour1", "spePulseHour1"},
        {"lblPeriodOnMin3", "spePeriodOnMin3"},
        {"lblZone1", "cbZone1"},
        {"lblSunriseCorrect1", "speSunriseCorrect1"},
        {"lblPulseLength", "spePulseLength"},
        {"lblDimmingTime", "speDimmingTime"},
        {"lblLatitude", "speLatitDegree"},
        {"lblLongitude", "speLongitDegree"},
        {"lblTimeZone", "cbTZHour"},
        {"lblDeviceLanguage", "cbDeviceLanguage"},
        {"lblCOMPort", "cbCOMPort"},
        {"lblProgramLanguage", "cbProgramLanguage"},
        {"lblDate", "dtpDate"},
        {"lblWeek", "dtpWeek"},
    };
    Start();
    // Find<QLabel> is assumed to find the label; a missing one would be dereferenced here.
    for (const auto& [label, field] : pairs)
        EXPECT_EQ(Find<QLabel>(QString::fromLatin1(label))->buddy(), Find(QString::fromLatin1(field)))
            << label;
}

// The dialogs, each opened in the language loaded.
struct DialogCase {
    const char* name;
    // Builds the dialog in whatever language is loaded. folder is a temporary directory path
    // ending in '/'.
    std::function<std::unique_ptr<QDialog>(const QString& folder)> open;
    // Lets gtest print the case by name instead of as raw bytes.
    friend void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
};

class AccessibleDialogTest : public ::testing::TestWithParam<DialogCase> {
public:
    void TearDown() override { LoadLanguage(kPolish); }
};

TEST_P(AccessibleDialogTest, ControlsAreNamedAndToldApartInBothLanguages) {
    QTemporaryDir folder;
    for (int language : {kPolish, kEnglish}) {
        LoadLanguage(language);
        // A new dialog is built after each LoadLanguage, so its texts come from construction in
        // that language.
        std::unique_ptr<QDialog> dialog = GetParam().open(folder.path() + u'/');
        const QList<TAccessibleControl> controls = InteractiveControls(dialog.get());
        EXPECT_FALSE(controls.isEmpty());
        EXPECT_EQ(NameFaults(controls).join(u'\n'), QString()) << "language " << language;
    }
}

TSettings& DaySettings() {
    // Function-local statics give the dialogs that take references an object that outlives each
    // dialog. All cases share them.
    static TSettings settings;
    return settings;
}
TTariff& EditedTariff() {
    // Shared by every run of the Tariff case.
    static TTariff tariff;
    return tariff;
}

// The day editor is opened with all relays daily and with a mix of yearly, weekly and daily modes.
// The progress form is opened in debug mode and in normal mode, which has the Cancel button. The
// last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, AccessibleDialogTest,
    ::testing::Values(DialogCase{"DayEditDaily",
                                 [](const QString&) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TDayEditForm>(
                                         DaySettings(), 0,
                                         std::array<int, kRelayCount>{kModePositionDaily, kModePositionDaily,
                                                                      kModePositionDaily});
                                 }},
                      DialogCase{"DayEditYearly",
                                 [](const QString&) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TDayEditForm>(
                                         DaySettings(), 0,
                                         std::array<int, kRelayCount>{
                                             kModePositionYearly, kModePositionWeekly, kModePositionDaily});
                                 }},
                      DialogCase{"Calendar",
                                 [](const QString&) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TCalendarForm>(THolidays{});
                                 }},
                      DialogCase{"Tariff",
                                 [](const QString& folder) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TTariffForm>(EditedTariff(), folder);
                                 }},
                      DialogCase{"CheckList",
                                 [](const QString&) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TCheckForm>(TCheckForm::TPurpose::BeforeWrite);
                                 }},
                      DialogCase{"Compare",
                                 [](const QString&) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TCompareForm>();
                                 }},
                      DialogCase{"SheetDetails",
                                 [](const QString&) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TSheetDetailsDialog>(TSheetDetails{});
                                 }},
                      DialogCase{"Progress",
                                 [](const QString&) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TProgressForm>(true);
                                 }},
                      DialogCase{"ProgressWithCancel",
                                 [](const QString&) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TProgressForm>(false);
                                 }},
                      DialogCase{"Journal",
                                 [](const QString& folder) -> std::unique_ptr<QDialog> {
                                     return std::make_unique<TJournalForm>(
                                         (folder + "journal").toStdString());
                                 }}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// Spot-checks names of rows created in bulk: the load field of sheet details and the numbered
// holiday rows, in both languages.
TEST_F(AccessibilityTest, SheetDetailsLoadsAndHolidayRowsSayWhichOne) {
    LoadLanguage(kEnglish);
    // Dialogs fix their texts when built, so each language needs its own instance.
    TSheetDetailsDialog sheet{TSheetDetails{}};
    EXPECT_EQ(sheet.findChild<QWidget*>(QStringLiteral("spnWatts2"))->accessibleName(),
              QStringLiteral("Relay 2, load [W]"));
    TCalendarForm calendar{THolidays{}};
    EXPECT_EQ(calendar.findChild<QWidget*>(QStringLiteral("speHolidayDay12"))->accessibleName(),
              QStringLiteral("Holiday 12, day"));
    LoadLanguage(kPolish);
    TCalendarForm polish{THolidays{}};
    EXPECT_EQ(polish.findChild<QWidget*>(QStringLiteral("speHolidayMonth16"))->accessibleName(),
              QStringLiteral("Święto 16, miesiąc"));
}

}  // namespace
}  // namespace velor::test
