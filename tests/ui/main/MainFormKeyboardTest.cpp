// Keyboard commands of the main window, the about box and the tooltips.
#include <QKeySequence>
#include <QRadioButton>
#include <QTest>

#include "app/PageRules.h"
#include "support/MainFormSupport.h"

namespace velor::test {
namespace {

// The first Ctrl+S has no file in use, so it opens a file dialog and takes the name queued in
// Dialogs.fileNames. The count of recorded dialog folders then shows which shortcuts asked and
// which did not.
TEST_F(MainFormTest, SaveKeysWriteToTheFileInUseOrAskForOne) {
    TMainForm& form = Start();
    ShowActive();
    // The file's presence on disk after the first Ctrl+S shows that the save really wrote to the
    // name the dialog returned.
    const QString file = AppPath() + "biuro.ksc";
    // No file in use yet: Ctrl+S asks for a name.
    Dialogs.fileNames << file;
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Dialogs.fileDialogFolders.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(file));
    // Removing the file means the next existence check can only pass if the second Ctrl+S wrote it
    // again.
    QFile::remove(file);
    // Now it writes there without asking; Ctrl+Shift+S always asks.
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_S));
    // The count is still one, so the second Ctrl+S wrote to the file in use without opening a
    // dialog.
    EXPECT_EQ(Dialogs.fileDialogFolders.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(file));
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Across Ctrl+S, Ctrl+S, Ctrl+Shift+S and Ctrl+O, the recorded dialog count goes 1, 1, 2, 3.
    EXPECT_EQ(Dialogs.fileDialogFolders.size(), 2);
    // Ctrl+O opens the load dialog.
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(Dialogs.fileDialogFolders.size(), 3);
    // No message box appeared during any of the four commands.
    EXPECT_TRUE(Dialogs.messages.isEmpty());
}

// F1 is pressed once in the starting language and once after switching to English, so message 0
// must be the Polish box and message 1 the English one.
TEST_F(MainFormTest, F1ShowsTheAboutBoxInTheCurrentLanguage) {
    TMainForm& form = Start();
    ShowActive();
    QTest::keyClick(&form, Qt::Key_F1);
    Pick("cbProgramLanguage", "English");
    QTest::keyClick(&form, Qt::Key_F1);
    ASSERT_EQ(Dialogs.messages.size(), 2);
    // The Qt line is built from qVersion() at run time, so the expected text matches whatever Qt
    // library the test runs against.
    const QString qt = QString::fromLatin1(qVersion());
    EXPECT_EQ(Dialogs.messages[0].caption, "O programie");
    EXPECT_EQ(Dialogs.messages[0].text, "Velor v. 01.04.1\nWersja 1.4.1\nLicencja: MIT\nQt " + qt +
                                            "\nMiejscowości: GeoNames (geonames.org), CC BY 4.0"
                                            "\nStrefy czasowe: timezone-boundary-builder, ODbL");
    EXPECT_EQ(Dialogs.messages[1].caption, "About");
    EXPECT_EQ(Dialogs.messages[1].text, "Velor v. 01.04.1\nVersion 1.4.1\nLicence: MIT\nQt " + qt +
                                            "\nPlaces: GeoNames (geonames.org), CC BY 4.0"
                                            "\nTime zones: timezone-boundary-builder, ODbL");
    // Only the English box's icon is checked; the Polish one is compared by caption and text only.
    EXPECT_EQ(Dialogs.messages[1].icon, MessageIcon::Information);
}

// Each case pairs a widget with its expected tooltip in both languages. The texts are UTF-8
// literals passed through fromUtf8, so the Polish diacritics compare correctly.
TEST_F(MainFormTest, ToolTipsInBothLanguages) {
    Start();
    struct Case {
        QWidget* widget;
        const char* polish;
        const char* english;
    };
    const Case cases[] = {
        {Radio("rgMode2")->Button(kModePositionSun), "Przekaźnik działa według wschodu i zachodu słońca.",
         "The relay follows sunrise and sunset."},
        {Radio("rgMode3")->Button(InactivePosition(kModeCountWithPulse)), "Przekaźnik pozostaje wyłączony.",
         "The relay stays off."},
        {Check("chbRelay2"),
         "Zaznaczony przekaźnik otrzymuje te same ustawienia co przekaźnik z bieżącej karty.",
         "A checked relay gets the same settings as the relay on the page in front."},
        {Find("btnWriteDevice"), "Zapisuje konfigurację do urządzenia przez wybrany port.",
         "Writes the configuration to the device through the chosen port."},
        {Find("gbDisplay"), "Jasność wyświetlacza urządzenia.", "The brightness of the device's display."},
    };
    // The form starts in Polish, so every Polish tooltip is checked before the language pick
    // retranslates them all.
    for (const Case& c : cases) EXPECT_EQ(c.widget->toolTip(), QString::fromUtf8(c.polish));
    Pick("cbProgramLanguage", "English");
    for (const Case& c : cases) EXPECT_EQ(c.widget->toolTip(), QString::fromUtf8(c.english));
    // Every mode radio of every relay has one, also after the pulse entry went.
    Pick("cbDeviceVersion", "01.00");
    // The loop runs to Count() rather than a fixed number, so it covers the shortened mode list.
    for (const QString name : {"rgMode1", "rgMode2", "rgMode3"})
        for (int i = 0; i < Radio(name)->Count(); ++i)
            EXPECT_FALSE(Radio(name)->Button(i)->toolTip().isEmpty());
    EXPECT_EQ(Radio("rgMode1")->Button(InactivePosition(kModeCountWithoutPulse))->toolTip(),
              "The relay stays off.");
    // The test ends back in Polish, the language the other tests in this suite start with and
    // check their texts against.
    Pick("cbProgramLanguage", "Polski");
}

TEST_F(MainFormTest, MnemonicsOnTheButtonsAndModesInBothLanguages) {
    TMainForm& form = Start();
    ShowActive();
    // Collects the four file and device button captions in a fixed order, so whole lists can be
    // compared in each language.
    auto texts = [this] {
        QStringList list;
        for (const char* name : {"btnLoadFile", "btnSaveFile", "btnReadDevice", "btnWriteDevice"})
            list << Find<QPushButton>(name)->text();
        return list;
    };
    EXPECT_EQ(texts(),
              (QStringList{"&Odczyt konfiguracji z pliku", "&Zapis konfiguracji do pliku",
                           "Odczyt &konfiguracji z urządzenia", "Zapis konfiguracji &do urządzenia"}));
    // Each relay page's modes take letters the buttons left, each a different one.
    QString pageLetters;
    // For each relay page, letters starts with the four letters the Polish buttons use: o, z, k,
    // d. Each mode's lower-cased mnemonic letter must be absent from it and is then appended, so a
    // letter repeated within one page also fails.
    for (const QString name : {"rgMode1", "rgMode2", "rgMode3"}) {
        QString letters = "ozkd";
        for (int i = 0; i < Radio(name)->Count(); ++i) {
            const QString text = Radio(name)->Button(i)->text();
            const qsizetype amp = text.indexOf('&');
            // This assert must come before the indexing below, because a caption without '&' has
            // no mnemonic letter to read.
            ASSERT_GE(amp, 0) << text.toStdString();
            const QChar letter = text[amp + 1].toLower();
            EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
            letters += letter;
            // Removing '&' must give back the plain item text, so the mnemonic only marks a letter
            // of Items()[i] and changes nothing else.
            EXPECT_EQ(QString(text).remove('&'), Radio(name)->Items()[i]);
        }
        pageLetters += letters;
    }
    // The compare button's letter is free on every page.
    const QString compare = Find<QPushButton>("btnCompare")->text();
    ASSERT_TRUE(compare.contains('&')) << compare.toStdString();
    // The compare button's letter is looked up in all three pages' letters, which include the four
    // button letters on each page.
    EXPECT_FALSE(pageLetters.contains(compare[compare.indexOf('&') + 1].toLower())) << compare.toStdString();
    EXPECT_EQ(QString(compare).remove('&'), QString::fromUtf8("Porównaj..."));
    Pick("cbProgramLanguage", "English");
    EXPECT_EQ(texts(), (QStringList{"&Load from file", "&Save to file", "&Read configuration from device",
                                    "&Write configuration to device"}));
    EXPECT_EQ(Find<QPushButton>("btnCompare")->text(), "Co&mpare...");
    // Alt and the letter press the button (an animated click, so its end is awaited).
    QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
    // qWaitFor polls for up to 10000 ms until the load's file dialog has been recorded.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Dialogs.fileDialogFolders.size() == 1; }, 10000));
    Pick("cbProgramLanguage", "Polski");
}

}  // namespace
}  // namespace velor::test
