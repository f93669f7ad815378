// "Zapis konfiguracji do pliku" and "Odczyt konfiguracji z pliku".
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/ConfigDocument.h"
#include "app/Preferences.h"
#include "core/ConfigFile.h"
#include "core/DeviceImage.h"
#include "core/FileDialogRules.h"
#include "ui/main/MainFrm.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {
namespace {

// The filter shared by every open and save dialog below, built from the translated filter text.
QString ConfigFilter() {
    return QString::fromStdString(DialogFilter(Text(sConfigFilter)));
}

// A failure as every path tells it; the box names the file also when the reason does not.
QString FileErrorText(const QString& name, const TConfigFileResult& result) {
    QString text = QString::fromStdString(ConfigFileProblemText(result));
    // Only a result with no reason gets the file's name, on its own line and in native separators,
    // inserted at the translated message's length so that it follows that message.
    if (result.Reason.empty())
        text.insert(Tx(result.Message).size(), QLatin1Char('\n') + QDir::toNativeSeparators(name));
    return text;
}

}  // namespace

QString TMainForm::ConfigFolder() const {
    // The last file's folder comes first while it still exists; a removed one falls through to the
    // defaults.
    const QString last = QString::fromStdString(FRecent.LastFolder);
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    // An installed program's folder holds no files of the user's.
    if (!PreferencesBesideProgram(FAppPath.toStdString())) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // An unknown documents location comes back empty, which is no folder, so the home folder
        // is used.
        return QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    return QString::fromStdString(DialogFolder(FAppPath.toStdString(), sConfigFolder));
}

void TMainForm::FileUsed(const QString& name) {
    // The folder feeds ConfigFolder and the dialogs' next place; the absolute path joins the
    // recent files.
    FRecent.LastFolder = QFileInfo(name).absolutePath().toStdString();
    DialogPlace().Folder = QString::fromStdString(FRecent.LastFolder);
    AddRecentFile(FRecent, QFileInfo(name).absoluteFilePath().toStdString());
}

void TMainForm::btnSaveFileClick() {
    SaveConfiguration({});
}

bool TMainForm::SaveConfiguration(QString name) {
    LockControls();
    if (!ValidateSettings()) return false;  // it has told the user and unlocked
    // With no name the dialog asks, suggesting one from the file in use or the default; a cancel
    // writes nothing but still unlocks and returns false.
    if (name.isEmpty())
        name = Dialogs().SaveFileName(
            this, ConfigFolder(), ConfigFilter(), QLatin1String(kConfigExtension),
            SuggestedFileName(FileName(), Tx(sDefaultConfigName), QLatin1String(kConfigExtension)));
    bool saved = false;
    if (!name.isEmpty()) {
        TBusyCursor busy;
        const TConfigFileResult result =
            SaveConfigFile(name.toStdString(), Settings(), FDocument->Version(), *FDocument->Pack());
        if (!result.Ok) {
            Dialogs().Message(this, Tx(sErrorCaption), FileErrorText(name, result), MessageIcon::Error);
        } else {
            saved = true;
            name = QString::fromStdString(result.Path);  // with the extension the save added
            FileUsed(name);
            // The document keeps the name actually written, the same one FileUsed recorded.
            FDocument->MarkSaved(name.toStdString());
        }
    }
    UnlockControls();
    return saved;
}

void TMainForm::btnLoadFileClick() {
    LoadConfiguration({});
}

void TMainForm::LoadConfiguration(QString name) {
    // A cancel here returns before anything is locked.
    if (!ConfirmSaveChanges(name)) return;
    LockControls();
    // Links reset before the dialog, so a cancelled open has reset them too.
    ResetLinks();
    if (name.isEmpty())
        name = Dialogs().OpenFileName(this, ConfigFolder(), ConfigFilter(), QLatin1String(kConfigExtension));
    if (name.isEmpty()) {
        UnlockControls();
        return;
    }
    TBusyCursor busy;
    // The file is read into copies; the working configuration changes only when
    // the whole load succeeds.
    auto settings = std::make_unique<TSettings>(Settings());
    auto image = std::make_unique<TDeviceSettings>();
    TDeviceInfo info = FDeviceInfo;
    TConfigFileResult result = LoadConfigFile(name.toStdString(), *settings, info, *image);
    // A firmware version the program does not support fails the load with the general message, so
    // nothing below changes.
    if (result.Ok && !IsSupportedVersion(VersionNumber(settings->Header.Version))) {
        result.Ok = false;
        result.Message = sConfigLoadFailed;
    }
    if (result.Ok) {
        FileUsed(name);
        // Only the device name comes from the file.
        FDeviceInfo.Name = info.Name;
        FDocument->KeepImage(*image);
        FDocument->Reset(*settings, name.toStdString());
    } else {
        Dialogs().Message(this, Tx(sErrorCaption), FileErrorText(name, result), MessageIcon::Error);
    }
    UnlockControls();
}

void TMainForm::CompareWithFile() {
    const QString name =
        Dialogs().OpenFileName(this, ConfigFolder(), ConfigFilter(), QLatin1String(kConfigExtension));
    // A cancel, or pages that cannot be packed as side A, ends this before any file is read.
    if (name.isEmpty() || !PackPagesForCompare()) return;
    TBusyCursor busy;
    auto settings = std::make_unique<TSettings>(Settings());
    auto image = std::make_unique<TDeviceSettings>();
    TDeviceInfo info = FDeviceInfo;
    // Read into throwaway copies: the pages and the document never change here.
    const TConfigFileResult result = LoadConfigFile(name.toStdString(), *settings, info, *image);
    if (!result.Ok) {
        Dialogs().Message(this, ApplicationTitle(), FileErrorText(name, result), MessageIcon::Error);
        return;
    }
    // A closed comparison window leaves this pointer null, and the result is dropped.
    if (FCompareForm)
        FCompareForm->ShowComparison({*FCompareImage, FCompareVersion}, {*image, info.Version}, name);
}

}  // namespace velor
