/*
 * Finds velor-cli's journal folder and adds the entry of a finished device operation to it.
 * JournalTransfer closes the host's recorder, makes the entry's file path absolute, and writes the
 * entry with TJournal in the folder CliJournalFolder picks.
 */
#include "cli/CliJournal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#include "app/Journal.h"
#include "app/JournalSettings.h"
#include "cli/CliDates.h"
#include "cli/CliLinkHost.h"

namespace velor::cli {

std::string CliJournalFolder() {
    const QString program = QCoreApplication::applicationDirPath();
    return JournalFolder(qEnvironmentVariable(kJournalFolderVariable).toStdString(), program.toStdString(),
                         QFileInfo(program).isWritable(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
}

void JournalTransfer(TContext& ctx, const TDeviceOptions& options, TCliLinkHost& host) {
    std::optional<TJournalRecord> record =
        host.Journal().End(LocalNow(), options.Port, host.Engine().RWPacketNo(), {});
    // End is called even under --no-journal, so the recorder is closed either way; in that case
    // nothing is written.
    if (!record || options.NoJournal) return;
    std::string& file = record->Entry.File;
    // The path is made absolute so the entry names the same file whatever the working directory is
    // when the journal is read later.
    if (!file.empty()) file = QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString();
    TJournal journal(CliJournalFolder());
    const TJournalAddResult added = journal.Add(std::move(record->Entry), record->Image);
    // A failed write is only reported, and the operation's exit code stays as it was.
    if (!added.Ok) ctx.err << "velor-cli: " << added.Problem << "\n";
    if (added.Dropped > 0)
        ctx.err << FormatText(Text(sJournalDropped), {std::to_string(added.Dropped)}) << "\n";
}

}  // namespace velor::cli
