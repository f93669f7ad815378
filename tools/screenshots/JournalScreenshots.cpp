// The journal window with a few entries, in both languages, as the README shows it;
// run by scripts/journal-screenshots.sh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "app/Journal.h"
#include "support/QtTestSupport.h"
#include "ui/main/JournalFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {
namespace {

// Writes six journal entries into `folder`; every entry but the clock setting carries the same
// zero-filled image, the clock setting an empty one.
void FillJournal(const std::string& folder) {
    TJournal journal(folder);
    const std::vector<uint8_t> image(53184, 0);
    struct Row {
        TDateTime time;
        TJournalOperation operation;
        TJournalResult result;
        int packet;
        const char* port;
        const char* site;
        const char* file;
    };
    const Row rows[] = {
        {EncodeDateTime(2026, 11, 3, 9, 12, 40), TJournalOperation::Read, TJournalResult::Ok, 0,
         "/dev/ttyUSB0", "Szkoła Podstawowa nr 3", ""},
        {EncodeDateTime(2026, 11, 3, 9, 14, 5), TJournalOperation::Write, TJournalResult::Failed, 57,
         "/dev/ttyUSB0", "Szkoła Podstawowa nr 3", "/home/jan/szkola-oswietlenie.ksc"},
        {EncodeDateTime(2026, 11, 3, 9, 15, 30), TJournalOperation::Write, TJournalResult::Ok, 208,
         "/dev/ttyUSB0", "Szkoła Podstawowa nr 3", "/home/jan/szkola-oswietlenie.ksc"},
        {EncodeDateTime(2026, 11, 3, 9, 16, 2), TJournalOperation::Verify, TJournalResult::Ok, 0,
         "/dev/ttyUSB0", "Szkoła Podstawowa nr 3", "/home/jan/szkola-oswietlenie.ksc"},
        {EncodeDateTime(2026, 12, 1, 14, 2, 11), TJournalOperation::ClockSet, TJournalResult::Ok, 0,
         "/dev/ttyUSB1", "Hala magazynowa B", ""},
        {EncodeDateTime(2026, 12, 1, 14, 3, 45), TJournalOperation::Write, TJournalResult::Cancelled, 12,
         "/dev/ttyUSB1", "Hala magazynowa B", "/home/jan/hala-b.ksc"},
    };
    for (const Row& row : rows) {
        TJournalEntry entry;
        entry.Time = row.time;
        entry.Operation = row.operation;
        entry.Result = row.result;
        entry.Packet = row.packet;
        // Writes show a total of 208 packets and Packet where they stopped: 57 for the failed one,
        // 12 for the cancelled one, 208 for the complete one.
        entry.Packets = row.operation == TJournalOperation::Write ? 208 : 0;
        entry.Port = row.port;
        entry.DeviceName = "ZK400";
        entry.Firmware = 104;
        entry.Site = row.site;
        entry.File = row.file;
        journal.Add(entry, row.operation == TJournalOperation::ClockSet ? std::vector<uint8_t>{} : image);
    }
}

TEST(JournalScreenshots, JournalWindow) {
    const QString out = test::ScreenshotFolder();
    if (out.isEmpty()) GTEST_SKIP() << "VELOR_SCREENSHOT_DIR not set";
    test::RecordingDialogs dialogs;
    QTemporaryDir folder;
    // Points VELOR_JOURNAL_DIR at the same folder FillJournal fills next, before any form is
    // built.
    qputenv("VELOR_JOURNAL_DIR", (folder.path() + QStringLiteral("/journal")).toUtf8());
    FillJournal((folder.path() + QStringLiteral("/journal")).toStdString());
    TMainFormOptions options;
    options.AppPath = folder.path() + QLatin1Char('/');
    options.AppName = QStringLiteral("velor");
    // Each language gets a fresh main form; an ASSERT that fails here leaves only this lambda.
    test::InBothLanguages([&](const QString& suffix) {
        TMainForm form(options);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* languages = form.findChild<TComboList*>(QStringLiteral("cbProgramLanguage"));
        // Index 1 for the "en" suffix, 0 otherwise; the change handler is then called directly to
        // apply it.
        languages->SetItemIndex(suffix == "en" ? 1 : 0);
        form.cbProgramLanguageChange();
        form.btnJournalClick();
        TJournalForm* journal = form.JournalForm();
        ASSERT_NE(journal, nullptr);
        // A fixed size before waiting for exposure, so every picture has the same frame.
        journal->resize(900, 320);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(journal));
        QApplication::processEvents();
        EXPECT_TRUE(journal->grab().save(out + "/journal-" + suffix + ".png"));
        journal->close();
    });
}

}  // namespace
}  // namespace velor
