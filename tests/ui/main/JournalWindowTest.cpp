// The journal in the window: each transfer adds its entry, a journal that cannot be
// written is told once and never stops a transfer, and the journal window's entry is
// loaded, saved and written back to the device.
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "app/Journal.h"
#include "support/MainFormSupport.h"
#include "ui/main/JournalFrm.h"
#include "ui/main/OverviewPage.h"

namespace velor::test {
namespace {

// Each test runs the main form against the simulator and reads the journal back from disk. The
// simulator gets "--save", so it writes what reaches the device to SavePath. VELOR_JOURNAL_DIR
// points the journal at the test's own folder.
class JournalWindowTest : public SimulatorFormTest {
public:
    // Set in the constructor, so the arguments are in place before SetUp and before any test body
    // calls Start.
    JournalWindowTest() { Arguments = {QStringLiteral("--save"), SavePath()}; }
    void SetUp() override {
        SimulatorFormTest::SetUp();
        // Set before any test body calls Start, so the form made there writes its journal into
        // JournalPath.
        qputenv("VELOR_JOURNAL_DIR", JournalPath().toUtf8());
    }
    void TearDown() override {
        SimulatorFormTest::TearDown();
        // Removed again so that later tests in the same process do not inherit this folder.
        qunsetenv("VELOR_JOURNAL_DIR");
    }
    QString SavePath() const { return Folder.filePath(QStringLiteral("written.img")); }
    // The journal's folder. The unwritable-journal test puts a plain file at this path instead.
    QString JournalPath() const { return Folder.filePath(QStringLiteral("journal")); }
    // A fresh TJournal opened on the folder each call, so the result is what was stored on disk,
    // not what the form holds.
    std::vector<TJournalEntry> Entries() const { return TJournal(JournalPath().toStdString()).Entries(); }
    // One operation to its end, its closing notice answered No.
    void RunToEnd(const std::function<void()>& start) {
        // Cleared first, so the wait below is ended only by this operation's own notice.
        Dialogs.messages.clear();
        start();
        // The notice can come before the engine is done. The second wait, for the unlocked
        // controls, keeps the next operation from starting too early. Each wait may take up to 60
        // s.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Dialogs.messages.isEmpty(); }, 60000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return Find("gbFunctions")->isEnabled(); }, 60000));
    }
    QStringList Rows(const TMainForm& form) const {
        // Each row joins tree columns 0, 2 and 6 with spaces; the second entry gives "2 zapis
        // Szkoła". The journal form and its tree are used without a null check.
        const auto* tree = form.JournalForm()->findChild<QTreeWidget*>(QStringLiteral("tvJournal"));
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            rows << tree->topLevelItem(i)->text(0) + QLatin1Char(' ') + tree->topLevelItem(i)->text(2) +
                        QLatin1Char(' ') + tree->topLevelItem(i)->text(6);
        return rows;
    }
};

// A read, a write and a clock set, in that order. Each must leave one entry, in the same order,
// with the port, the device name and the sheet details.
TEST_F(JournalWindowTest, EachTransferAddsItsEntry) {
    TMainForm& form = Start({}, Port);
    // The details are set once, before the first transfer, and all three entries must carry them.
    form.Overview()->SetSheetDetails({"Hala A", "Gmina Dąbrowa", "J. Nowak"});
    RunToEnd([&] { form.btnReadDeviceClick(); });
    RunToEnd([&] { form.btnWriteDeviceClick(); });
    RunToEnd([&] { form.btnWriteDTDeviceClick(); });

    const std::vector<TJournalEntry> entries = Entries();
    // Exactly one entry per transfer. Answering the notices adds none.
    ASSERT_EQ(entries.size(), 3u);
    const TJournalOperation operations[] = {TJournalOperation::Read, TJournalOperation::Write,
                                            TJournalOperation::ClockSet};
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].Operation, operations[i]);
        EXPECT_EQ(entries[i].Result, TJournalResult::Ok);
        EXPECT_EQ(entries[i].Port, Port.toStdString());
        EXPECT_EQ(entries[i].DeviceName, "ZK400");
        EXPECT_EQ(entries[i].Site, "Hala A");
        EXPECT_EQ(entries[i].Customer, "Gmina Dąbrowa");
        EXPECT_EQ(entries[i].Installer, "J. Nowak");
    }
    // The write ran to its end: the last packet recorded equals the packet total.
    EXPECT_EQ(entries[1].Packet, entries[1].Packets);
    // Setting the clock transfers no configuration, so its entry stores an empty image.
    EXPECT_EQ(entries[2].ImageSize, 0u);
    // The write's entry holds exactly what reached the device.
    QFile saved(SavePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The image the journal kept for the write, compared byte for byte with the file the simulator
    // saved.
    const std::vector<uint8_t> image = TJournal(JournalPath().toStdString()).Image(entries[1]).Bytes;
    EXPECT_EQ(saved.readAll(),
              QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())));
}

// The journal's folder is a file here: the transfers go on, and the status tells it once.
TEST_F(JournalWindowTest, AJournalThatCannotBeWrittenIsToldOnceAndStopsNothing) {
    // An empty file made at the journal's path before Start, so the journal folder cannot be
    // created there.
    QFile blocker(JournalPath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TMainForm& form = Start({}, Port);
    RunToEnd([&] { form.btnReadDeviceClick(); });
    EXPECT_TRUE(form.StatusText().startsWith("Nie można zapisać dziennika transmisji ("))
        << form.StatusText().toStdString();
    // The status is cleared, so the second read shows whether the failure is reported again. It
    // must not be.
    form.SetStatusText({});
    RunToEnd([&] { form.btnReadDeviceClick(); });
    EXPECT_FALSE(form.StatusText().startsWith("Nie można zapisać dziennika"))
        << form.StatusText().toStdString();
    // RunToEnd cleared the list, so this is the second read's notice alone. The journal failure
    // raises no dialog, and the read still succeeds.
    ASSERT_EQ(Dialogs.messages.size(), 1);
    EXPECT_EQ(Dialogs.messages[0].text, "Odczyt konfiguracji z urządzenia zakończony powodzeniem.");
}

// An entry saved as a file, loaded into the pages and written back: the device gets the
// journaled bytes.
TEST_F(JournalWindowTest, AnEntryRestoresTheDevice) {
    TMainForm& form = Start({}, Port);
    form.Overview()->SetSheetDetails({"Hala A", "", ""});
    RunToEnd([&] { form.btnReadDeviceClick(); });
    form.Overview()->SetSheetDetails({"Szkoła", "", ""});
    // Page 3 holds the latitude. Changing it makes the pages differ between the read and the
    // write.
    form.SetActivePage(3);
    Spin("speLatitDegree")->SetValue(47);
    RunToEnd([&] { form.btnWriteDeviceClick(); });
    ASSERT_EQ(Entries().size(), 2u);

    // Ctrl+J, as the user opens it.
    ShowActive();
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_J));
    ASSERT_NE(form.JournalForm(), nullptr);
    EXPECT_EQ(form.JournalForm()->windowTitle(), "Dziennik transmisji");
    // Newest first: the write, entry 2, is listed above the read.
    EXPECT_EQ(Rows(form), (QStringList{"2 zapis Szkoła", "1 odczyt Hala A"}));
    auto* filter = form.JournalForm()->findChild<QLineEdit*>(QStringLiteral("edJournalFilter"));
    EXPECT_EQ(filter->accessibleName(), "Filtr wpisów dziennika: obiekt, klient, plik, port, data");
    // Lower-case "hala" still matches "Hala A", so the filter keeps only the read's row.
    QTest::keyClicks(filter, "hala");
    EXPECT_EQ(Rows(form), QStringList{"1 odczyt Hala A"});
    // Entries() lists the oldest first, so index 0 is the read's image, unlike the tree's order.
    const std::vector<uint8_t> kept = TJournal(JournalPath().toStdString()).Image(Entries()[0]).Bytes;
    const QByteArray keptBytes(reinterpret_cast<const char*>(kept.data()), qsizetype(kept.size()));

    Dialogs.fileNames.enqueue(AppPath() + QStringLiteral("kept"));
    QTest::mouseClick(form.JournalForm()->findChild<QPushButton*>(QStringLiteral("btnJournalSave")),
                      Qt::LeftButton);
    QFile file(AppPath() + QStringLiteral("kept.ksc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), keptBytes);

    Dialogs.messages.clear();
    // Writes the entry the filter leaves back to the device. The same two waits as RunToEnd
    // follow, written out here.
    QTest::mouseClick(form.JournalForm()->findChild<QPushButton*>(QStringLiteral("btnJournalWrite")),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Dialogs.messages.isEmpty(); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Find("gbFunctions")->isEnabled(); }, 60000));
    // Writing from the journal does not make kept.ksc, or any file, the window's file.
    EXPECT_EQ(form.FileName(), "");
    QFile saved(SavePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The device received the read's bytes, not the edited pages.
    EXPECT_EQ(saved.readAll(), keptBytes);
    EXPECT_EQ(Rows(form), QStringList{"1 odczyt Hala A"});  // the filter stays
    filter->clear();
    // Three rows once the filter is cleared: writing back added an entry of its own.
    EXPECT_EQ(Rows(form).size(), 3);
}

}  // namespace
}  // namespace velor::test
