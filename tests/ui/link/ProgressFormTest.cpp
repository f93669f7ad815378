/*
 * Tests the progress window shown while configuration or the clock is read or written. The tests
 * cover its caption and label per operation and language, the clamped progress bar, its window
 * flags, and a debug mode that adds a line monitor, a terminal view and a close button. They check
 * when the user, the window system or the program may close it, and how monitor and terminal text
 * is batched until Flush or a timer and kept within line limits. The helpers build device frames
 * and the text the views show for them, and the fixture restores Polish around each test.
 */
#include <QtTest/qtestspontaneevent.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <string>

#include "i18n/Languages.h"
#include "support/QtTestSupport.h"
#include "ui/link/ProgressFrm.h"
#include "ui/widgets/TerminalView.h"

namespace velor {
namespace {

template <typename T>
T* Find(const QWidget& form, const char* name) {
    // Looks a child up by object name; it returns null when that widget does not exist, as in
    // non-debug mode.
    return form.findChild<T*>(QString::fromLatin1(name));
}

// What the window system sends for Alt+F4 or the title bar's close box; true when accepted.
bool WindowSystemClose(QWidget& window) {
    // The tests rely on the form refusing spontaneous closes at times when its own close() from
    // code still goes through. The spontaneous mark is what lets the two be told apart.
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(&window, &event);  // sendEvent would drop the spontaneous mark
    return event.isAccepted();
}

QStringList Lines(const QPlainTextEdit* edit) {
    return edit->toPlainText().split(QChar('\n'));
}

// One RCF answer of 256 configuration bytes as the device sends it: 531 characters.
std::string RcfAnswer(int packet) {
    // The frame is SOH, "RCF", STX, an eight-character hex header, 256 data bytes as two hex
    // digits each, EOT and four trailing characters. Data byte i is (packet + i) & 0xFF, so each
    // packet's frame differs.
    std::string frame = "\x01RCF\x02";
    char head[16];
    std::snprintf(head, sizeof head, "%02X%02X0100", packet, 0xD0);
    frame += head;
    for (int i = 0; i < 256; ++i) {
        std::snprintf(head, sizeof head, "%02X", (packet + i) & 0xFF);
        frame += head;
    }
    frame += "\x04";
    frame += "1A2B";
    return frame;
}

// The terminal's text for bytes without line breaks.
QString Shown(const std::string& bytes) {
    // Latin-1 maps every byte to the code point of the same value. Only SOH, STX, ETX and EOT are
    // renamed, which covers every control character RcfAnswer produces.
    QString text = QString::fromLatin1(bytes);
    text.replace(QChar(0x01), "<SOH>").replace(QChar(0x02), "<STX>").replace(QChar(0x03), "<ETX>");
    return text.replace(QChar(0x04), "<EOT>");
}

class ProgressFormTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLanguage(kPolish); }
    void TearDown() override { LoadLanguage(kPolish); }
};

TEST_F(ProgressFormTest, CaptionAndLabelFollowTheOperationAndLanguage) {
    const struct {
        TProgressKind kind;
        int language;
        const char* caption;
        const char* label;
    } cases[] = {
        {TProgressKind::ReadConfig, kPolish, "Odczyt", "Postęp odczytu konfiguracji:"},
        {TProgressKind::WriteConfig, kPolish, "Zapis", "Postęp zapisu konfiguracji:"},
        {TProgressKind::ReadClock, kPolish, "Odczyt daty i czasu", "Postęp odczytu daty i czasu:"},
        {TProgressKind::WriteClock, kPolish, "Zapis daty i czasu", "Postęp zapisu daty i czasu:"},
        {TProgressKind::ReadConfig, kEnglish, "Reading", "Reading progress:"},
        {TProgressKind::WriteConfig, kEnglish, "Programming", "Programming progress:"},
        {TProgressKind::ReadClock, kEnglish, "Reading date/time", "Reading date/time progress:"},
        {TProgressKind::WriteClock, kEnglish, "Programming date/time", "Programming date/time progress:"},
    };
    // Both modes share the caption logic. SetProgress(57) before each Prepare shows that Prepare
    // resets the bar to 0.
    for (const bool debug : {false, true}) {
        TProgressForm form(debug);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.caption);
            LoadLanguage(c.language);
            form.SetProgress(57);
            form.Prepare(c.kind);
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(Find<QLabel>(form, "lblProgress")->text(), QString::fromUtf8(c.label));
            EXPECT_EQ(Find<QProgressBar>(form, "lmdprProgress")->value(), 0);
        }
    }
}

TEST_F(ProgressFormTest, CreatedWithItsFixedCaption) {
    // Before any Prepare the form already shows the read-configuration texts.
    TProgressForm form(false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Odczyt"));
    EXPECT_EQ(Find<QLabel>(form, "lblProgress")->text(), QStringLiteral("Postęp odczytu konfiguracji:"));
    EXPECT_EQ(form.Progress(), 0);
}

TEST_F(ProgressFormTest, EngineTextsAndLanguageSwitch) {
    TProgressForm form(true);
    form.Prepare(TProgressKind::WriteClock);
    LoadLanguage(kEnglish);
    // The title was taken from the language loaded at Prepare. Only ApplyLanguage re-derives it
    // from the stored kind.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zapis daty i czasu"));  // set when prepared, not live
    form.ApplyLanguage();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Programming date/time"));
    EXPECT_EQ(Find<QLabel>(form, "lblProgress")->text(), QStringLiteral("Programming date/time progress:"));
    // ApplyLanguage leaves the close button's caption as it was created.
    EXPECT_EQ(Find<QPushButton>(form, "btnClose")->text(), QStringLiteral("Zamknij"));

    // Texts given by the engine stay as given.
    form.Prepare(QStringLiteral("Reading"), QStringLiteral("Reading progress:"));
    LoadLanguage(kPolish);
    form.ApplyLanguage();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Reading"));
    EXPECT_EQ(Find<QLabel>(form, "lblProgress")->text(), QStringLiteral("Reading progress:"));
}

TEST_F(ProgressFormTest, BarShowsThePercentageWithinRange) {
    TProgressForm form(false);
    auto* bar = Find<QProgressBar>(form, "lmdprProgress");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    // Values outside 0–100 are clamped to the nearest end, so -3 shows 0 and 250 shows 100. The
    // bar text is the number followed by %.
    const struct { int set, shown; } cases[] = {{0, 0}, {1, 1}, {42, 42}, {100, 100}, {-3, 0}, {250, 100}};
    for (const auto& c : cases) {
        form.SetProgress(c.set);
        EXPECT_EQ(form.Progress(), c.shown) << c.set;
        EXPECT_EQ(bar->text(), QString::number(c.shown) + "%") << c.set;
    }
}

TEST_F(ProgressFormTest, WindowWithOnlyACloseBoxStaysOnTop) {
    for (const bool debug : {false, true}) {
        TProgressForm form(debug);
        const Qt::WindowFlags flags = form.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << debug;
        EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint) << debug;
        EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint) << debug;
        // The form is not modal, so the main window stays usable while it is shown.
        EXPECT_FALSE(form.isModal()) << debug;
    }
}

TEST_F(ProgressFormTest, DebugModeAddsMonitorAndCloseButton) {
    TProgressForm normal(false);
    // The normal height is 89 + 32 = 121, which leaves room for the group box and the Cancel row
    // only.
    EXPECT_EQ(normal.size(), QSize(369, 89 + 32));
    EXPECT_EQ(Find<QPushButton>(normal, "btnCancel")->geometry(), QRect(147, 89, 75, 25));
    EXPECT_EQ(Find<QPushButton>(normal, "btnClose"), nullptr);
    EXPECT_EQ(Find<QPlainTextEdit>(normal, "memMonitor"), nullptr);
    EXPECT_EQ(Find<TTerminalView>(normal, "adtMonitor"), nullptr);
    EXPECT_EQ(Find<QWidget>(normal, "gbProgress")->geometry(), QRect(6, 2, 358, 81));

    TProgressForm debug(true);
    // The debug layout stacks the terminal at y 88 and the memo at 296, each 200 high with 8
    // pixels between. The buttons come at 504, and the height grows to 89 + 448.
    EXPECT_EQ(debug.size(), QSize(369, 89 + 448));
    auto* close = Find<QPushButton>(debug, "btnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Zamknij"));
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(close->pos(), QPoint(150, 504));
    EXPECT_EQ(Find<QPushButton>(debug, "btnCancel")->pos(), QPoint(235, 504));
    auto* memo = Find<QPlainTextEdit>(debug, "memMonitor");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->geometry(), QRect(6, 296, 358, 200));
    auto* terminal = Find<TTerminalView>(debug, "adtMonitor");
    ASSERT_NE(terminal, nullptr);
    EXPECT_TRUE(terminal->isReadOnly());
    EXPECT_EQ(terminal->geometry(), QRect(6, 88, 358, 200));

    // Switched at run time both ways.
    debug.SetDebugMode(false);
    EXPECT_EQ(Find<QPushButton>(debug, "btnClose"), nullptr);
    EXPECT_EQ(debug.size(), QSize(369, 89 + 32));
    normal.SetDebugMode(true);
    EXPECT_NE(Find<QPushButton>(normal, "btnClose"), nullptr);
    EXPECT_EQ(normal.size(), QSize(369, 537));
}

// Outside debug mode Escape and the window system cannot close the form, and neither triggers a
// cancel. Only close() from code hides it, and it emits Closed exactly once.
TEST_F(ProgressFormTest, UserCannotCloseOutsideDebugMode) {
    TProgressForm form(false);
    QSignalSpy closed(&form, &TProgressForm::Closed);
    QSignalSpy cancel(&form, &TProgressForm::CancelRequested);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(WindowSystemClose(form));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(cancel.count(), 0);  // nothing runs

    form.close();  // the port-closed handler
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

// Cancel, Escape and the close box each ask to stop a running operation; the window
// itself stays until the port has closed.
TEST_F(ProgressFormTest, EveryWayOutAsksToStopARunningOperation) {
    // Cancel is enabled only between SetRunning(true) and SetRunning(false). The click, Escape and
    // the refused window close each emit CancelRequested once, hence the count of 3.
    for (const bool debug : {false, true}) {
        TProgressForm form(debug);
        QSignalSpy cancel(&form, &TProgressForm::CancelRequested);
        auto* button = Find<QPushButton>(form, "btnCancel");
        form.Prepare(TProgressKind::WriteConfig);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_FALSE(button->isEnabled()) << debug;
        form.SetRunning(true);
        EXPECT_TRUE(button->isEnabled()) << debug;
        EXPECT_EQ(button->text(), QStringLiteral("Anuluj"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(WindowSystemClose(form)) << debug;
        EXPECT_EQ(cancel.count(), 3) << debug;
        EXPECT_TRUE(form.isVisible()) << debug;
        form.SetRunning(false);
        EXPECT_FALSE(button->isEnabled()) << debug;
    }
}

TEST_F(ProgressFormTest, CloseButtonWorksOnlyBetweenOperations) {
    // In debug mode the close button, Escape and the window system are all refused until
    // SetCloseEnabled(true). Closing disables the button again, and the next show starts with
    // empty views and zero progress.
    TProgressForm form(true);
    QSignalSpy closed(&form, &TProgressForm::Closed);
    auto* button = Find<QPushButton>(form, "btnClose");
    form.Prepare(TProgressKind::ReadConfig);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.SetProgress(30);
    form.AddMonitorLine("RID");
    form.SetTerminalActive(true);
    form.AppendTerminal("\x01RID");
    form.Flush();

    // Locked while the operation runs: neither the button nor the window system closes it.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(WindowSystemClose(form));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(closed.count(), 0);

    form.SetCloseEnabled(true);  // UnlockControls
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(closed.count(), 1);

    // Shown again for the next operation it is as new.
    form.show();
    EXPECT_EQ(form.Progress(), 0);
    EXPECT_EQ(Find<QPlainTextEdit>(form, "memMonitor")->toPlainText(), QString());
    EXPECT_EQ(Find<TTerminalView>(form, "adtMonitor")->toPlainText(), QString());

    // Between operations the window system may close it too.
    form.SetCloseEnabled(true);
    EXPECT_TRUE(WindowSystemClose(form));
}

// Monitor lines have control characters replaced by their names, and CR LF inside a line is shown
// as <CR><LF> rather than a break. A byte that is not valid UTF-8, such as 0xFF, becomes U+FFFD.
// Lines are held until Flush, and ClearMonitor discards held lines as well as shown ones.
TEST_F(ProgressFormTest, MonitorLinesAppendedAndCleared) {
    TProgressForm form(true);
    auto* memo = Find<QPlainTextEdit>(form, "memMonitor");
    const std::string rid =
        "\x01RID\x02\x03\x04"
        "2E7F";
    form.AddMonitorLine(rid);
    form.AddMonitorLine("");
    form.AddMonitorLine("CRC obliczone: $A1B2, CRC odebrane: $A1B2");
    form.AddMonitorLine("");
    form.AddMonitorLine("Odebrany nagłówek: ZK400 v01.04");
    form.AddMonitorLine("FBuffer:");
    form.AddMonitorLine(std::string("\x01RCF\x02\r\n\xFF\x7F", 9));
    form.Flush();
    EXPECT_EQ(Lines(memo),
              (QStringList{"<SOH>RID<STX><ETX><EOT>2E7F", "", "CRC obliczone: $A1B2, CRC odebrane: $A1B2", "",
                           "Odebrany nagłówek: ZK400 v01.04",
                           "FBuffer:", QString("<SOH>RCF<STX><CR><LF>") + QChar(0xFFFD) + "<DEL>"}));

    form.AddMonitorLine("");
    form.Flush();
    // Seven earlier lines plus the new empty one give 8 blocks.
    EXPECT_EQ(memo->blockCount(), 8);
    EXPECT_EQ(memo->document()->lastBlock().text(), QString());

    form.AddMonitorLine("held back");
    form.ClearMonitor();
    form.Flush();
    EXPECT_EQ(memo->toPlainText(), QString());

    // Lines show without an explicit Flush once the batch is due.
    form.AddMonitorLine("Pakiet: 1/208.");
    // The batch timer flushes on its own; qWaitFor keeps the event loop running until the text
    // appears or it times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return memo->toPlainText() == "Pakiet: 1/208."; }));
}

// 208 packets × 4 lines = 832 lines, all kept because that is below the limit. Adding limit + 1
// more lines pushes out every earlier line, so the first block is an "x".
TEST_F(ProgressFormTest, MonitorKeepsAFullTransferAndIsBounded) {
    TProgressForm form(true);
    auto* memo = Find<QPlainTextEdit>(form, "memMonitor");
    // A whole read: one block of four lines per packet.
    for (int packet = 1; packet <= 208; ++packet) {
        form.AddMonitorLine("Rozmiar pakietu: 258, CRC obliczone: $1A2B, CRC odebrane: $1A2B");
        form.AddMonitorLine("Pakiet: " + std::to_string(packet) + "/208.");
        form.AddMonitorLine("");
        form.AddMonitorLine(RcfAnswer(packet));
    }
    form.Flush();
    const QStringList lines = Lines(memo);
    ASSERT_EQ(lines.size(), 4 * 208);
    EXPECT_EQ(lines[1], QStringLiteral("Pakiet: 1/208."));
    EXPECT_EQ(lines.last(), Shown(RcfAnswer(208)));

    for (int i = 0; i < TProgressForm::kMonitorLineLimit; ++i) form.AddMonitorLine("x");
    form.AddMonitorLine("last");
    form.Flush();
    EXPECT_EQ(memo->blockCount(), TProgressForm::kMonitorLineLimit);
    EXPECT_EQ(memo->document()->lastBlock().text(), QStringLiteral("last"));
    EXPECT_EQ(memo->document()->firstBlock().text(), QStringLiteral("x"));
}

// Without debug mode these calls return without effect, and no monitor widget is ever created.
TEST_F(ProgressFormTest, OutsideDebugModeTheMonitorCallsDoNothing) {
    TProgressForm form(false);
    form.SetTerminalActive(true);
    EXPECT_FALSE(form.TerminalActive());
    form.AppendTerminal("\x01RID");
    form.AddMonitorLine("RID");
    form.ClearMonitor();
    form.SetCloseEnabled(true);
    form.Flush();
    EXPECT_EQ(form.findChildren<QPlainTextEdit*>().size(), 0);
}

// C0 controls and DEL get their ASCII names, and 0x80–0x9F appear as two hex digits. Printable
// bytes, including 0xA0 and 0xFF, give an empty string and are shown as themselves.
TEST(ControlCharText, NamesControlCharacters) {
    const struct {
        unsigned char c;
        const char* text;
    } cases[] = {{0x00, "<NUL>"}, {0x01, "<SOH>"}, {0x04, "<EOT>"}, {0x09, "<HT>"}, {0x0D, "<CR>"},
                 {0x1B, "<ESC>"}, {0x1F, "<US>"},  {0x7F, "<DEL>"}, {0x80, "<80>"}, {0x9B, "<9B>"},
                 {0x20, ""},      {'A', ""},       {0xA0, ""},      {0xFF, ""}};
    for (const auto& c : cases) EXPECT_EQ(ControlCharText(c.c), QString::fromLatin1(c.text)) << int(c.c);
}

class TerminalTest : public ::testing::Test {
protected:
    // Each test gets a debug form, so the terminal view exists and is looked up once.
    TProgressForm form{true};
    TTerminalView* terminal = Find<TTerminalView>(form, "adtMonitor");
};

// Bytes that arrive before activation or after deactivation are dropped, not queued.
TEST_F(TerminalTest, ShowsCharactersOnlyWhileActive) {
    form.AppendTerminal("before");
    form.SetTerminalActive(true);
    EXPECT_TRUE(form.TerminalActive());
    form.AppendTerminal("\x01RID\x02");
    form.AppendTerminal("ZK400\x04");
    form.SetTerminalActive(false);
    form.AppendTerminal("after");
    form.Flush();
    EXPECT_EQ(terminal->toPlainText(), QStringLiteral("<SOH>RID<STX>ZK400<EOT>"));
}

// A CR ending one arrival and the LF starting the next make a single break, while "\r\r" makes
// two. 0xB3 shows as its Latin-1 letter, and 0x85, in the C1 range, shows as <85>.
TEST_F(TerminalTest, LineBreaksAndBytesAboveAscii) {
    form.SetTerminalActive(true);
    // CR LF split between two arrivals still makes one break; a lone CR or LF makes one each.
    form.AppendTerminal("one\r");
    form.AppendTerminal("\ntwo\nthree\rfour\r\r\xB3\x85");
    form.Flush();
    EXPECT_EQ(terminal->toPlainText(), QString("one\ntwo\nthree\nfour\n\n") + QChar(0xB3) + "<85>");
}

// Packets 2..208, 1, then again, are fed in 61-byte slices. The frames contain no CR or LF, so
// every block boundary comes from wrapping at Columns().
TEST_F(TerminalTest, WrapsAtTheScreenWidthAndStaysBounded) {
    form.SetTerminalActive(true);
    std::string all;
    for (int packet = 1; packet <= 416; ++packet) {
        const std::string frame = RcfAnswer(packet % 208 + 1);
        all += frame;
        // Arrivals of uneven size, as the port delivers them.
        for (size_t at = 0; at < frame.size(); at += 61)
            form.AppendTerminal(
                QByteArrayView(frame.data() + at, qsizetype(std::min<size_t>(61, frame.size() - at))));
    }
    form.Flush();
    ASSERT_GT(all.size(), size_t(200000));

    const int columns = terminal->Columns();
    EXPECT_GE(columns, 40);  // the view is 358 pixels wide
    EXPECT_EQ(terminal->blockCount(), TTerminalView::kLineLimit);
    QString joined;
    for (QTextBlock block = terminal->document()->firstBlock(); block.isValid(); block = block.next()) {
        EXPECT_LE(block.text().size(), columns);
        joined += block.text();
    }
    const QString expected = Shown(all);
    // The shown text is a tail of the full stream: the oldest text was dropped at the line limit,
    // and nothing was reordered or lost in between.
    EXPECT_TRUE(expected.endsWith(joined));
    EXPECT_LT(joined.size(), expected.size());

    // Closing the form also clears the terminal.
    form.close();
    EXPECT_EQ(terminal->toPlainText(), QString());
}

}  // namespace
}  // namespace velor
