// Preferences, language switching and configuration files.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstring>

#include "app/ConfigDocument.h"
#include "core/ConfigFile.h"
#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "i18n/Languages.h"
#include "support/MainFormSupport.h"

namespace velor::test {
namespace {

// Entries of the fallback port list of the platform.
#ifdef Q_OS_WIN
#define kPort3 "COM 3"
// On Windows the fallback port names carry a space between "COM" and the number, which is the form
// the preference parser expects.
#define kPort5 "COM 5"
// Tells the tests whether the platform's port names can match a stored "COMn" value; the port rule
// test picks its expectation from it.
constexpr bool kHasComNames = true;
#else
#define kPort3 "/dev/ttyS3"
#define kPort5 "/dev/ttyS5"
// Device paths never match "COM3", so the port rule test expects an empty selection here.
constexpr bool kHasComNames = false;
#endif

// Returns an empty array when the file cannot be opened, so a missing preferences file compares as
// empty instead of aborting the test.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The preferences use CRLF line endings here and mix valid values with out-of-range, negative and
// non-numeric ones, so each field's own rule shows.
TEST_F(MainFormTest, PreferencesAreReadAtStart) {
    Start("[Main]\r\nDetectCOM=False\r\nComPort='" kPort5
          "'\r\nWithDebug=1\r\n"
          "[Locale]\r\nProgramLanguage=1\r\nDeviceLanguage=1\r\nTimeZoneHour=25\r\nTimeZoneMinute=9\r\n"
          "LatitudeDegree=91\r\nLatitudeMinute=75\r\nLongitudeDegree=-5\r\nLongitudeMinute=x\r\n");
    // "False" is read as off, like the "0" used by the other tests.
    EXPECT_FALSE(Check("chbDetectCOMs")->isChecked());
    EXPECT_EQ(Combo("cbCOMPort")->Text(), kPort5);  // from the fallback list, detection being off
    // WithDebug=1 turns the debug switch on.
    EXPECT_TRUE(Form->WithDebug());
    // ProgramLanguage=1 selects English, which the translated load button confirms on the next
    // line.
    EXPECT_EQ(CurrentLanguage(), 1);
    EXPECT_EQ(Find<QPushButton>("btnLoadFile")->text().remove('&'), "Load from file");
    EXPECT_EQ(Combo("cbDeviceLanguage")->ItemIndex(), 1);
    // The stored hour counts up from -12: 25 gives +13, and the writing test below stores 7 for
    // -5.
    EXPECT_EQ(Combo("cbTZHour")->Text(), "+13");
    EXPECT_EQ(Combo("cbTZMinute")->Text(), "00");    // 9 is out of range
    // 52 is the degree the window starts with, kept because 91 is refused.
    EXPECT_EQ(Spin("speLatitDegree")->Value(), 52);  // 91 is ignored
    EXPECT_EQ(Spin("speLatitMinute")->Value(), 59);  // 75 accepted, limited by the field
    EXPECT_EQ(Spin("speLongitDegree")->Value(), -5);
    EXPECT_EQ(Spin("speLongitMinute")->Value(), 0);  // not a number counts as 0
}

// The program lists the ports after the first paint; the stored choice still wins,
// and a window closed before that keeps it in the preferences.
TEST_F(MainFormTest, PortsAreListedRightAfterTheFirstPaint) {
    // LF line endings and a quoted port name; detection is off, so the name must come from the
    // fallback list.
    const QByteArray ini = "[Main]\nDetectCOM=0\nComPort='" kPort5 "'\n";
    // The fixture holds back the port listing until the window is first shown.
    ListPortsAfterShow = true;
    TMainForm& form = Start(ini, QString());
    // Before the first paint the port list is still empty.
    EXPECT_EQ(Combo("cbCOMPort")->count(), 0);
    form.show();
    // qWaitFor keeps the event loop running until the list fills or the default timeout runs out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Combo("cbCOMPort")->count() > 0; }));
    EXPECT_EQ(Combo("cbCOMPort")->Text(), kPort5);

    // This second window is closed before it is ever shown, so its port list is never filled.
    Start(ini).close();
    EXPECT_TRUE(ReadAll(IniPath()).contains("ComPort='" kPort5 "'")) << ReadAll(IniPath()).toStdString();
}

TEST_F(MainFormTest, StoredMinutesFollowTheCoordinateRules) {
    // Negative minutes are for 0 degrees only; at a pole or at 180 degrees they are 0.
    Start("[Locale]\nLatitudeDegree=90\nLatitudeMinute=30\nLongitudeDegree=19\nLongitudeMinute=-5\n");
    // At 90 degrees, a pole, the latitude minute is forced to 0 and its field is disabled.
    EXPECT_EQ(Spin("speLatitMinute")->Value(), 0);
    EXPECT_FALSE(Spin("speLatitMinute")->isEnabled());
    // Longitude 19 is not 0 degrees, so the stored -5 is replaced by 0 and the field's minimum
    // stays 0.
    EXPECT_EQ(Spin("speLongitMinute")->Value(), 0);
    EXPECT_EQ(Spin("speLongitMinute")->minimum(), 0);
}

TEST_F(MainFormTest, MinutesCannotGoNegativeAtTheStartingDegrees) {
    // The window starts at 52 and 19 degrees, neither of them 0.
    Start();
    EXPECT_EQ(Spin("speLatitMinute")->minimum(), 0);
    EXPECT_EQ(Spin("speLongitMinute")->minimum(), 0);
}

TEST_F(MainFormTest, PreferencesRulesForPortAndLanguage) {
    // ProgramLanguage=2 names no known language.
    Start("[Main]\nDetectCOM=0\nComPort=COM3\n[Locale]\nProgramLanguage=2\n");
    // "COM3" lacks the space: it becomes "COM 1", selected where the list has it.
    EXPECT_EQ(Combo("cbCOMPort")->Text(), kHasComNames ? "COM 1" : "");
    // An unknown language index falls back to 0, Polish, as the button text on the next line
    // shows.
    EXPECT_EQ(CurrentLanguage(), 0);
    EXPECT_EQ(Find<QPushButton>("btnLoadFile")->text().remove('&'), "Odczyt konfiguracji z pliku");
}

TEST_F(MainFormTest, PreferencesAreWrittenOnCloseKeepingOtherKeys) {
    // The [Mine] section is not the program's own; it must survive the rewrite.
    TMainForm& form = Start("[Main]\nWithDebug=1\nDetectCOM=nonsense\n[Mine]\nkeep=this\n");
    EXPECT_TRUE(Check("chbDetectCOMs")->isChecked());  // unreadable leaves it on
    Check("chbDetectCOMs")->setChecked(false);
    // With detection now off, the port list is refilled from the fallback list, so kPort3 can be
    // selected.
    form.FillCOMPorts();
    Combo("cbCOMPort")->SelectText(kPort3);
    Pick("cbProgramLanguage", "English");
    Pick("cbTZHour", "-5");
    // Only the degree is changed; the minute keeps the value the window started with.
    Spin("speLatitDegree")->SetValue(-5);
    Spin("speLongitMinute")->SetValue(30);
    form.close();
    // The keys in [Main] are rewritten where they stand, DetectCOM as 0 and the port in quotes.
    // [Mine] is left as it was, and [Locale] is added after a blank line. A time zone of -5 is
    // stored as 7.
    EXPECT_EQ(ReadAll(IniPath()),
              "[Main]\nWithDebug=1\nDetectCOM=0\nComPort='" kPort3
              "'\n[Mine]\nkeep=this\n\n[Locale]\n"
              "ProgramLanguage=1\nDeviceLanguage=0\nTimeZoneHour=7\nTimeZoneMinute=0\nLatitudeDegree=-5\n"
              "LatitudeMinute=3\nLongitudeDegree=19\nLongitudeMinute=30\n");
}

// Retranslating the window must change only its texts and keep what the user has picked on every
// page.
TEST_F(MainFormTest, LanguageSwitchKeepsSelections) {
    TMainForm& form = Start();
    Check("chbRelay2")->setChecked(false);
    Check("chbRelay3")->setChecked(false);
    Radio("rgMode1")->SetItemIndex(6);
    Radio("rgLogic1")->SetItemIndex(1);
    Check("chbInverted2")->setChecked(true);
    // "Brak" is a Polish item; after the switch the same first entry should read "None".
    Pick("cbZone3", "Brak");
    Radio("rgSyncMode")->SetItemIndex(3);
    Radio("rgDisplayMode")->SetItemIndex(2);
    Radio("rgPulsePolarity")->SetItemIndex(1);

    // Switching to English retranslates every control without rebuilding the pages.
    Pick("cbProgramLanguage", "English");
    // Pairs a widget's object name with the English text expected on it.
    struct Case {
        const char* name;
        const char* english;
    };
    for (const Case& c :
         {Case{"btnSaveFile", "Save to file"}, Case{"btnReadDevice", "Read configuration from device"},
          Case{"btnWriteDevice", "Write configuration to device"}, Case{"btnDayEdit", "Edit"},
          Case{"btnTariffEdit1", "Edit"}, Case{"btnWriteDTDevice", "Set"}, Case{"btnReadDTDevice", "Read"},
          Case{"btnCalendar", "Calendar settings"}}) {
        // remove('&') strips the mnemonic markers so only the visible text is compared.
        EXPECT_EQ(Find<QPushButton>(c.name)->text().remove('&'), c.english) << c.name;
    }
    for (const Case& c : {Case{"lblCOMPort", "COM port:"}, Case{"lblZone1", "Close in tariff:"},
                          Case{"lblZone2", "Open in tariff:"}, Case{"lblPeriodOn3", "Close [min.]:"},
                          Case{"lblTariff1", "TOU:"}, Case{"lblDeviceVersion", "Version:"},
                          Case{"lblProgramLanguage", "Language:"}, Case{"lblTimeZone", "Time zone:"},
                          Case{"lblDimmingTime", "Dim after [s]:"}, Case{"lblPulseMinute2", "Minute:"},
                          Case{"lblDTDescription", "System date/time:"}}) {
        EXPECT_EQ(Find<QLabel>(c.name)->text(), c.english) << c.name;
    }
    for (const Case& c :
         {Case{"gbConfigFor", "Configuration for:"}, Case{"gbRepeat2", "Periodic:"},
          Case{"gbSun1", "According to sunrise/sunset:"}, Case{"gbLocale", "Regional settings:"},
          Case{"gbDisplay", "Display:"}, Case{"gbControlPulse3", "Control pulse:"}, Case{"rgMode1", "Mode:"},
          Case{"gbDateTime", "Date/time:"}}) {
        // rgMode1 is looked up as a group box, so its title is checked along with the other
        // frames.
        EXPECT_EQ(Find<QGroupBox>(c.name)->title(), c.english) << c.name;
    }
    EXPECT_EQ(Check("chbRelay2")->text(), "Relay 2");
    EXPECT_EQ(Check("chbInverted1")->text(), "Inverted");
    EXPECT_EQ(Check("chbAutoTimeChange")->text(), "Daylight time adjust");
    auto* tabs = Find<QTabWidget>("pgcRelays");
    EXPECT_EQ(tabs->tabText(0), "Relay 1");
    // Tab 3 is the General page and tab 4 the preview, after the three relay tabs.
    EXPECT_EQ(tabs->tabText(3), "General");
    EXPECT_EQ(tabs->tabText(4), "Preview");
    // The full mode list of the starting version has nine entries.
    EXPECT_EQ(Radio("rgMode1")->Items(),
              QStringList({"Periodic", "Random", "Daily", "Weekly", "Yearly", "According to TOU",
                           "According to sunrise/sunset", "Control pulse", "Disabled"}));
    EXPECT_EQ(Combo("cbZone3")->Text(), "None");
    // The status bar text is retranslated too.
    EXPECT_EQ(form.StatusText(), "Port closed.");
    // Selections stay.
    EXPECT_EQ(Radio("rgMode1")->ItemIndex(), 6);
    EXPECT_EQ(Radio("rgLogic1")->ItemIndex(), 1);
    EXPECT_EQ(Radio("rgSyncMode")->ItemIndex(), 3);
    EXPECT_EQ(Radio("rgDisplayMode")->ItemIndex(), 2);
    EXPECT_EQ(Radio("rgPulsePolarity")->ItemIndex(), 1);
    EXPECT_EQ(Combo("cbZone3")->ItemIndex(), 0);

    // Eight modes with 01.00, the last "Disabled".
    Pick("cbDeviceVersion", "01.00");
    Pick("cbProgramLanguage", "Polski");
    Pick("cbProgramLanguage", "English");
    EXPECT_EQ(Radio("rgMode2")->Count(), 8);
    EXPECT_EQ(Radio("rgMode2")->Items().last(), "Disabled");
    Pick("cbProgramLanguage", "Polski");
    // Back in Polish, labels and mode lists return to their Polish texts.
    EXPECT_EQ(Find<QLabel>("lblZone2")->text(), "Rozwarty w strefie:");
    EXPECT_EQ(Radio("rgMode2")->Items().last(), "Nieaktywny");
}

// One saved-file format: the version text chosen in the combo box and the exact size in bytes of
// the file it produces.
struct FileCase {
    const char* version;
    qint64 size;
};

// The fixture is run once for each FileCase given at the instantiation below.
class ConfigFileTest : public MainFormTest, public ::testing::WithParamInterface<FileCase> {};

// Every page control of relay r and the general page, as text, for comparing pages.
std::string PageState(const MainFormTest& t) {
    // Collects name=value for every radio group, spin box, combo box and check box on the form, so
    // two windows can be compared as strings.
    QStringList state;
    for (QWidget* w : t.Form->findChildren<QWidget*>()) {
        if (auto* radio = qobject_cast<TRadioGroup*>(w))
            state << w->objectName() + "=" + QString::number(radio->ItemIndex());
        else if (auto* spin = qobject_cast<TSpinEdit*>(w))
            state << w->objectName() + "=" + QString::number(spin->Value());
        else if (auto* combo = qobject_cast<TComboList*>(w); combo && w->objectName() != "cbCOMPort")
            state << w->objectName() + "=" + combo->Text();
        else if (auto* check = qobject_cast<QCheckBox*>(w))
            state << w->objectName() + "=" + QString::number(check->isChecked());
    }
    // Sorting makes the result independent of the order findChildren returns.
    state.sort();
    return state.join(QLatin1Char('\n')).toStdString();
}

TEST_P(ConfigFileTest, SaveThenLoadGivesTheSamePages) {
    TMainForm& form = Start();
    // The version is picked first, because it decides which pages and fields exist.
    Pick("cbDeviceVersion", GetParam().version);
    // Something other than the defaults on every kind of page.
    Check("chbRelay2")->setChecked(false);
    Check("chbRelay3")->setChecked(false);
    Radio("rgMode1")->SetItemIndex(1);
    Spin("spePeriodOnMin1")->SetValue(10);
    Spin("spePeriodOnMax1")->SetValue(20);
    form.SetActivePage(1);
    Radio("rgMode2")->SetItemIndex(6);
    Spin("speSunriseCorrect2")->SetValue(-10);
    Radio("rgLogic2")->SetItemIndex(1);
    Pick("cbZone3", "D");
    Check("chbInverted3")->setChecked(true);
    Radio("rgSyncMode")->SetItemIndex(2);
    Pick("cbPulseInterval", "30");
    Check("chbAutoTimeChange")->setChecked(false);
    // Only what the version carries (the pages of 01.00 show no locale, of 01.01 no display).
    const int version = Form->Document().Version();
    if (version > 100) {
        Pick("cbTZHour", "-5");
        // The degree is set to 0 first, because the minute field accepts -30 only at 0 degrees.
        Spin("speLatitDegree")->SetValue(0);
        Spin("speLatitMinute")->SetValue(-30);
        Spin("spePulseLength3")->SetValue(500);
    }
    if (version > 101) {
        Radio("rgDisplayMode")->SetItemIndex(2);
        Spin("speDimmingTime")->SetValue(45);
    }
    form.SetActivePage(0);

    // The name has no suffix; the size check below shows that the save adds ".ksc".
    const QString name = AppPath() + "saved";
    // Names queued in Dialogs answer the file dialogs in order; with the queue empty, a dialog
    // counts as cancelled.
    Dialogs.fileNames.enqueue(name);
    form.btnSaveFileClick();
    // Any error message fails the test, and its text is printed only in that case.
    ASSERT_TRUE(Dialogs.messages.isEmpty()) << Dialogs.messages[0].text.toStdString();
    EXPECT_EQ(Dialogs.fileDialogFolders, QStringList{AppPath()});
    // The filter is Polish because the window starts in Polish.
    EXPECT_EQ(Dialogs.fileDialogFilters, QStringList{"Pliki konfiguracyjne ZK400 (*.ksc)"});
    EXPECT_EQ(Dialogs.fileDialogSuffixes, QStringList{"ksc"});
    // The file size alone identifies the format; each version has its own fixed length.
    EXPECT_EQ(QFileInfo(name + ".ksc").size(), GetParam().size);
    EXPECT_TRUE(Find("gbFunctions")->isEnabled());
    const std::string saved = PageState(*this);
    // A copy of the whole settings block, taken before the window is destroyed, for the byte
    // comparison after loading.
    const auto settings = std::make_unique<TSettings>(form.Settings());

    // A fresh window loads it.
    Form.reset();
    Start();
    // This time the full name with suffix is given, as the user would pick it in the open dialog.
    Dialogs.fileNames.enqueue(name + ".ksc");
    Form->btnLoadFileClick();
    ASSERT_TRUE(Dialogs.messages.isEmpty()) << Dialogs.messages[0].text.toStdString();
    EXPECT_EQ(Combo("cbDeviceVersion")->Text(), GetParam().version);
    // The load dissolved the links; the saved window had them dissolved too.
    EXPECT_EQ(PageState(*this), saved);
    // Only the part of the settings that the version stores is compared: 01.00 stops before
    // Locale, 01.01 before DisplaySettings, and 01.04 covers the whole block.
    const size_t carried = GetParam().size == 53122   ? offsetof(TSettings, Locale)
                           : GetParam().size == 53179 ? offsetof(TSettings, DisplaySettings)
                                                      : sizeof(TSettings);
    EXPECT_EQ(std::memcmp(&Form->Settings(), settings.get(), carried), 0);
}

// The name generator labels each instance by file size, such as Size53122, since the version texts
// contain dots.
INSTANTIATE_TEST_SUITE_P(Versions, ConfigFileTest,
                         ::testing::Values(FileCase{"01.00", 53122}, FileCase{"01.01", 53179},
                                           FileCase{"01.04", 53184}),
                         [](const auto& info) { return "Size" + std::to_string(info.param.size); });

// Qt's own buttons and dialogs speak the interface language.
TEST_F(MainFormTest, StandardButtonsFollowTheLanguage) {
    Start();
    // A new button box is built on each call, so its texts come from whatever translator is
    // installed at that moment.
    const auto buttonTexts = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save | QDialogButtonBox::Discard);
        return QStringList{box.button(QDialogButtonBox::Cancel)->text(),
                           box.button(QDialogButtonBox::Save)->text(),
                           box.button(QDialogButtonBox::Discard)->text()};
    };
    // The default Polish interface also translates Qt's standard buttons.
    EXPECT_EQ(buttonTexts(), (QStringList{"Anuluj", "Zachowaj", "Odrzuć"}));
    Pick("cbProgramLanguage", "English");
    EXPECT_EQ(buttonTexts(), (QStringList{"Cancel", "Save", "Discard"}));
    Pick("cbProgramLanguage", "Polski");
    // Switching back restores the Polish Qt translation.
    EXPECT_EQ(buttonTexts()[0], "Anuluj");
}

// A click aimed at a bottom control lands on it in either language.
TEST_F(MainFormTest, BottomControlsKeepTheirPlaceWhenTheLanguageChanges) {
    TMainForm& form = Start();
    // The controls along the bottom of the window, frames together with the widgets inside them.
    const QStringList names{"gbConfigFor",     "chbRelay1",       "chbRelay3",         "gbDeviceVersion",
                            "cbDeviceVersion", "gbProgramLocale", "cbProgramLanguage", "gbConnection",
                            "cbCOMPort",       "chbDetectCOMs",   "btnLoadFile",       "btnSaveFile",
                            "btnReadDevice",   "btnWriteDevice"};
    const auto places = [&] {
        QApplication::sendPostedEvents();  // the layouts follow the new texts
        QStringList rects;
        for (const QString& name : names) {
            const QWidget* widget = Find<QWidget>(name);
            // Positions are mapped to the form, so a shift in any enclosing layout shows up as
            // well.
            const QPoint at = widget->mapTo(&form, QPoint(0, 0));
            rects << QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(name)
                         .arg(at.x())
                         .arg(at.y())
                         .arg(widget->width())
                         .arg(widget->height());
        }
        return rects;
    };
    form.show();
    // Measured once the shown window has been laid out for its final size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Lets pending layout and paint events finish before the first measurement.
    QApplication::processEvents();
    const QStringList polish = places();
    Pick("cbProgramLanguage", "English");
    // The longer or shorter English texts must not move or resize any of these controls.
    EXPECT_EQ(places(), polish);
    Pick("cbProgramLanguage", "Polski");
    EXPECT_EQ(places(), polish);
}

TEST_F(MainFormTest, RejectedFileChangesNothing) {
    TMainForm& form = Start();
    // Page 3 is the General page.
    form.SetActivePage(3);
    Radio("rgMode1")->SetItemIndex(0);
    // Loading dissolves the links before the dialog opens; from the General page
    // that leaves every relay on its own.
    for (const char* name : {"chbRelay1", "chbRelay2", "chbRelay3"}) Check(name)->setChecked(false);
    const std::string before = PageState(*this);
    const auto settings = std::make_unique<TSettings>(form.Settings());
    const int version = form.Document().Version();

    // A 01.04-sized file whose header names firmware 01.07, and one of no known size.
    QByteArray image(53184, '\0');
    // Bytes 20 and 21 receive 1 and 7, the firmware 01.07 named in the header.
    image[20] = 1;
    image[21] = 7;
    const QString badHeader = AppPath() + "bad.ksc", badSize = AppPath() + "short.ksc";
    // The second file is the first 1000 bytes of the same image, a size no version uses.
    for (const auto& [path, bytes] : {std::pair{badHeader, image}, std::pair{badSize, image.left(1000)}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The third path does not exist, so each way of failing is tried: an unknown firmware, a wrong
    // size and an unreadable file.
    for (const QString& path : {badHeader, badSize, AppPath() + "missing.ksc"}) {
        Dialogs.messages.clear();
        Dialogs.fileNames.enqueue(path);
        form.btnLoadFileClick();
        // At least one message is required; the text is checked only by its start, because details
        // may follow the path.
        ASSERT_GE(Dialogs.messages.size(), 1);
        EXPECT_EQ(Dialogs.messages[0].caption, "Błąd");
        EXPECT_TRUE(Dialogs.messages[0].text.startsWith("Nie można wczytać pliku z konfiguracją!\n" + path))
            << Dialogs.messages[0].text.toStdString();
        // After each refusal the pages, the raw settings and the version must be exactly as
        // before.
        EXPECT_EQ(PageState(*this), before);
        EXPECT_EQ(std::memcmp(&form.Settings(), settings.get(), sizeof(TSettings)), 0);
        EXPECT_EQ(form.Document().Version(), version);
        EXPECT_TRUE(Find("gbFunctions")->isEnabled());
    }
}

TEST_F(MainFormTest, FileWithAValueOutOfRangeIsRefusedWithTheFieldNamed) {
    TMainForm& form = Start();
    form.btnLoadFileClick();  // cancelled: only the relay links are reset
    const std::string before = PageState(*this);
    // Relay 2 (index 1) receives mode 17 on top of version 103 defaults, and the file is written
    // without going through the form.
    auto settings = MakeDefaultSettings(103);
    settings->Mode[1] = 17;
    auto image = std::make_unique<TDeviceSettings>();
    const QString path = AppPath() + "bad.ksc";
    ASSERT_TRUE(SaveConfigFile(path.toStdString(), *settings, 103, *image).Ok);
    const std::pair<const char*, const char*> cases[] = {
        {"Polski", "Nie można wczytać pliku z konfiguracją!\n%1\nPrzekaźnik 2: tryb 17"},
        {"English", "Unable to load configuration file!\n%1\nRelay 2: mode 17"},
    };
    for (const auto& [language, text] : cases) {
        Pick("cbProgramLanguage", language);
        Dialogs.messages.clear();
        Dialogs.fileNames.enqueue(path);
        form.btnLoadFileClick();
        ASSERT_EQ(Dialogs.messages.size(), 1);
        // The message names the file with native separators, followed by the relay and the
        // offending value.
        EXPECT_EQ(Dialogs.messages[0].text,
                  QString::fromUtf8(text).arg(QDir::toNativeSeparators(path)));  // the file named
        EXPECT_EQ(Dialogs.messages[0].icon, MessageIcon::Error);
        // The file's version 103 is not taken over; the window keeps its starting 104.
        EXPECT_EQ(form.Document().Version(), 104);
    }
    Pick("cbProgramLanguage", "Polski");
    // Neither refused load changed a page.
    EXPECT_EQ(PageState(*this), before);
}

TEST_F(MainFormTest, CancelledDialogsAndEnglishFolders) {
    TMainForm& form = Start();
    // A dialog opens in the language's folder when it exists, else in the program folder.
    form.btnSaveFileClick();
    Pick("cbProgramLanguage", "English");
    form.btnLoadFileClick();
    // The English folder is created only now, so the first English dialog still opens in the
    // program folder.
    ASSERT_TRUE(QDir(AppPath()).mkdir("Configuration"));
    form.btnSaveFileClick();
    form.btnLoadFileClick();
    // Polish has no folder here, so both Polish dialogs and the first English one open in the
    // program folder.
    EXPECT_EQ(Dialogs.fileDialogFolders,
              QStringList({AppPath(), AppPath(), AppPath() + "Configuration", AppPath() + "Configuration"}));
    EXPECT_EQ(Dialogs.fileDialogFilters.last(), "ZK400 configuration files (*.ksc)");
    EXPECT_TRUE(Dialogs.messages.isEmpty());
    EXPECT_TRUE(Find("gbFunctions")->isEnabled());
    // Loading dissolved the links of the page in front.
    EXPECT_TRUE(Check("chbRelay1")->isChecked());
    EXPECT_FALSE(Check("chbRelay2")->isChecked());
    // Relay 2's link mask now holds only its own bit, 1 << 1 = 2.
    EXPECT_EQ(form.Document().LinkMask(1), 2);
}

TEST_F(MainFormTest, LoadingFromTheGeneralPageUnlinksEveryRelay) {
    TMainForm& form = Start();
    form.SetActivePage(3);
    // Page 3 is the General page, so the reset reaches every relay, not just the one in front.
    form.btnLoadFileClick();  // cancelled: the links are reset all the same
    for (int r = 0; r < kRelayCount; ++r) {
        EXPECT_FALSE(Check(("chbRelay" + std::to_string(r + 1)).c_str())->isChecked()) << r;
        // Each relay's mask keeps only its own bit: relay 1 gets 1, relay 2 gets 2, relay 3 gets
        // 4.
        EXPECT_EQ(form.Document().LinkMask(r), 1 << r) << r;
    }
}

TEST_F(MainFormTest, SaveFailureIsReported) {
    TMainForm& form = Start();
    // The folder does not exist, so the file cannot be created.
    Dialogs.fileNames.enqueue(AppPath() + "no/such/folder/x.ksc");
    form.btnSaveFileClick();
    ASSERT_EQ(Dialogs.messages.size(), 1);
    // The message names the path with native separators, so the expectation converts it the same
    // way.
    EXPECT_TRUE(
        Dialogs.messages[0].text.startsWith("Nie można zapisać pliku z konfiguracją!\n" +
                                            QDir::toNativeSeparators(AppPath() + "no/such/folder/x.ksc")))
        << Dialogs.messages[0].text.toStdString();
    // A failed save still leaves the functions group enabled.
    EXPECT_TRUE(Find("gbFunctions")->isEnabled());
}

}  // namespace
}  // namespace velor::test
