// The journal in the window: each transfer's entry added when it ends, and the journal
// window's entry loaded into the pages, compared, saved or written.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>
#include <memory>
#include <sstream>

#include "app/ConfigDocument.h"
#include "app/Journal.h"
#include "app/JournalSettings.h"
#include "core/AtomicFile.h"
#include "core/ConfigFile.h"
#include "core/DeviceImage.h"
#include "core/FileDialogRules.h"
#include "ui/main/JournalFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {

// Connects the main window to the transfer journal on disk. JournalFolder picks the folder from an
// environment variable, the program's path and whether it is writable, and the per-user data
// location; AddToJournal appends each finished transfer's entry and image there. The journal
// window is created on first use, and its load, compare, save and write requests come back to the
// slots below, write being a load followed by the device write. Loading and comparing parse the
// chosen entry's stored bytes as a configuration file, while saving copies those bytes unchanged
// to a new file.
std::string TMainForm::JournalFolder() const {
    const QString program = QDir::cleanPath(FAppPath);
    return velor::JournalFolder(
        qEnvironmentVariable(kJournalFolderVariable).toStdString(), program.toStdString(),
        QFileInfo(program).isWritable(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
}

void TMainForm::AddToJournal(const TJournalRecord& record) {
    // The folder is worked out again on every add.
    TJournal journal(JournalFolder(), FJournalLimits);
    const TJournalAddResult added = journal.Add(record.Entry, record.Image);
    // Told once: a journal that cannot be written must not nag at every transfer.
    if (!added.Ok && !FJournalProblemShown) {
        FJournalProblemShown = true;
        SetStatusText(QString::fromStdString(added.Problem));
    }
    // Reported on every add with a positive count, e.g. 3 puts "3" into the sJournalDropped text;
    // it replaces a problem message set just before.
    if (added.Dropped > 0)
        SetStatusText(
            QString::fromStdString(FormatText(Text(sJournalDropped), {std::to_string(added.Dropped)})));
    // An open journal window is reloaded so the new entry shows.
    if (FJournalForm) FJournalForm->Reload();
}

void TMainForm::btnJournalClick() {
    if (!FJournalForm) {
        FJournalForm = new TJournalForm(JournalFolder(), this);
        FJournalForm->setAttribute(Qt::WA_DeleteOnClose);
        connect(FJournalForm, &TJournalForm::LoadRequested, this, [this] { JournalLoad(); });
        connect(FJournalForm, &TJournalForm::CompareRequested, this, &TMainForm::JournalCompare);
        connect(FJournalForm, &TJournalForm::SaveRequested, this, &TMainForm::JournalSave);
        connect(FJournalForm, &TJournalForm::WriteRequested, this, [this] {
            // Going through JournalLoad first brings the save-changes question and the load; the
            // device write follows only when both succeed.
            if (JournalLoad()) btnWriteDeviceClick();
        });
        connect(this, &TMainForm::LanguageApplied, FJournalForm, &TJournalForm::ApplyLanguage);
    }
    FJournalForm->Reload();
    FJournalForm->show();
    FJournalForm->raise();
}

// Yields nothing when there is no journal window, no chosen entry or the image cannot be read; a
// read failure is reported over the journal window.
std::optional<TJournalImage> TMainForm::ChosenJournalImage() {
    const TJournalEntry* entry = FJournalForm ? FJournalForm->Chosen() : nullptr;
    if (!entry) return std::nullopt;
    TJournalImage image = FJournalForm->Journal().Image(*entry);
    if (!image.Ok) {
        Dialogs().Message(FJournalForm, Tx(sErrorCaption), QString::fromStdString(image.Problem),
                          MessageIcon::Error);
        return std::nullopt;
    }
    return image;
}

bool TMainForm::JournalEntryImage(TDeviceSettings& image, int& version) {
    const std::optional<TJournalImage> bytes = ChosenJournalImage();
    if (!bytes) return false;
    std::istringstream stream(std::string(bytes->Bytes.begin(), bytes->Bytes.end()));
    // The loader works on copies of the settings and device info, so a failed load leaves the
    // window's own untouched.
    auto settings = std::make_unique<TSettings>(Settings());
    TDeviceInfo info = FDeviceInfo;
    const TConfigFileResult loaded = LoadConfigStream(
        stream, FJournalForm->Journal().ImagePath(FJournalForm->Chosen()->Number), *settings, info, image);
    if (!loaded.Ok) {
        Dialogs().Message(FJournalForm, Tx(sErrorCaption),
                          QString::fromStdString(ConfigFileProblemText(loaded)), MessageIcon::Error);
        return false;
    }
    // The entry's firmware version comes from the loaded device info.
    version = info.Version;
    return true;
}

bool TMainForm::JournalLoad() {
    // The current configuration packed as a starting image, which the loader then fills from the
    // entry.
    auto image = FDocument->Pack();
    int version = 0;
    // The entry is read first, so a bad entry fails before the save-changes question; Cancel on
    // the question leaves the configuration as it was.
    if (!JournalEntryImage(*image, version) || !ConfirmSaveChanges()) return false;
    // As a read from the device: a new configuration without a file.
    ShowReadConfiguration(*image, version);
    return true;
}

void TMainForm::JournalCompare() {
    auto image = FDocument->Pack();
    int version = 0;
    // The packed pages go on the left and the journal entry on the right, titled with the entry's
    // number.
    if (!JournalEntryImage(*image, version) || !PackPagesForCompare()) return;
    btnCompareClick();
    FCompareForm->ShowComparison(
        {*FCompareImage, FCompareVersion}, {*image, version},
        QString::fromStdString(FormatText(sJournalEntryCaption, int(FJournalForm->Chosen()->Number))));
}

void TMainForm::JournalSave() {
    const std::optional<TJournalImage> image = ChosenJournalImage();
    if (!image) return;
    const QString name = Dialogs().SaveFileName(FJournalForm, ConfigFolder(),
                                                QString::fromStdString(DialogFilter(Text(sConfigFilter))),
                                                QLatin1String(kConfigExtension));
    if (name.isEmpty()) return;
    std::string error;
    // The stored bytes are written exactly as journaled, without being parsed.
    if (!WriteFileAtomically(ConfigFileName(name.toStdString()), image->Bytes, &error))
        Dialogs().Message(FJournalForm, Tx(sErrorCaption),
                          Tx(sConfigSaveFailed) + QLatin1Char('\n') + QString::fromStdString(error),
                          MessageIcon::Error);
}

}  // namespace velor
