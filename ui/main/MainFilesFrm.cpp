// "Zapis konfiguracji do pliku" and "Odczyt konfiguracji z pliku".
#include <QDir>
#include <QFileInfo>

#include "app/EditHistory.h"
#include "core/ConfigFile.h"
#include "core/DeviceImage.h"
#include "core/FileDialogRules.h"
#include "ui/main/MainFrm.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {
namespace {

// The filter shared by this file's open and save dialogs.
QString ConfigFilter() {
    return QString::fromStdString(DialogFilter(Text(sConfigFilter)));
}

}  // namespace

QString TMainForm::ConfigFolder() const {
    const QString last = QString::fromStdString(FRecent.LastFolder);
    // The last file's folder while it still exists, otherwise the configuration folder under the
    // program's path.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    return QString::fromStdString(DialogFolder(FAppPath.toStdString(), sConfigFolder));
}

void TMainForm::FileUsed(const QString& name) {
    // The folder for ConfigFolder and the absolute path for the recent files are recorded.
    FRecent.LastFolder = QFileInfo(name).absolutePath().toStdString();
    AddRecentFile(FRecent, QFileInfo(name).absoluteFilePath().toStdString());
}

void TMainForm::btnSaveFileClick() {
    SaveConfiguration({});
}

bool TMainForm::SaveConfiguration(QString name) {
    LockControls();
    if (!ValidateSettings()) return false;  // it has told the user and unlocked
    // Runs after validation and before the name is asked for.
    CollectSettings();
    if (name.isEmpty())
        name = Dialogs().SaveFileName(this, ConfigFolder(), ConfigFilter(), QLatin1String(kConfigExtension));
    bool saved = false;
    if (!name.isEmpty()) {
        TBusyCursor busy;
        // The path goes in native separators; the working settings, the device's version and
        // DTSSettings are written together.
        const TConfigFileResult result = SaveConfigFile(QDir::toNativeSeparators(name).toStdString(),
                                                        *FSettings, FDeviceInfo.Version, *DTSSettings);
        if (!result.Ok) {
            QString text = Tx(result.Message);
            // A system error, when there is one, follows the message on its own line.
            if (!result.SystemError.empty())
                text += QLatin1Char('\n') + QString::fromStdString(result.SystemError);
            Dialogs().Message(this, Tx(sErrorCaption), text, MessageIcon::Error);
        } else {
            saved = true;
            name = QString::fromStdString(result.Path);  // with the extension the save added
            FileUsed(name);
            FFileName = name;
            // RecordEdit runs before the history is marked unmodified, so the mark covers the
            // state just written; the caption then shows the new name.
            RecordEdit();
            FHistory->MarkUnmodified();
            UpdateCaption();
        }
    }
    UnlockControls();
    return saved;
}

void TMainForm::btnLoadFileClick() {
    LoadConfiguration({});
}

void TMainForm::LoadConfiguration(QString name) {
    // A cancel of the save-changes question returns before anything is locked.
    if (!ConfirmSaveChanges()) return;
    LockControls();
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
    auto settings = std::make_unique<TSettings>(*FSettings);
    TDeviceInfo info = FDeviceInfo;
    TConfigFileResult result = LoadConfigFile(name.toStdString(), *settings, info, *DTSSettings);
    if (result.Ok) {
        // Copies of the working settings and identification are taken before they are overwritten,
        // so a failed display can put them back.
        const auto previous = std::make_unique<TSettings>(*FSettings);
        const TDeviceInfo previousInfo = FDeviceInfo;
        *FSettings = *settings;
        FDeviceInfo = info;
        // Pages that cannot show the loaded settings get the previous ones back and shown again,
        // and the load is reported failed with the general message.
        if (!ShowSettings(*FSettings)) {
            *FSettings = *previous;
            FDeviceInfo = previousInfo;
            ShowSettings(*FSettings);
            result.Ok = false;
            result.Message = sConfigLoadFailed;
        }
    }
    if (result.Ok) {
        FileUsed(name);
        StartHistory(name);
    } else {
        Dialogs().Message(this, Tx(sErrorCaption), QString::fromStdString(ConfigFileProblemText(result)),
                          MessageIcon::Error);
    }
    UnlockControls();
}

void TMainForm::CompareWithFile() {
    const QString name =
        Dialogs().OpenFileName(this, ConfigFolder(), ConfigFilter(), QLatin1String(kConfigExtension));
    // A cancel, or pages that cannot be packed as side A, ends this before any file is read.
    if (name.isEmpty() || !PackPagesForCompare()) return;
    TBusyCursor busy;
    auto settings = std::make_unique<TSettings>(*FSettings);
    auto image = std::make_unique<TDeviceSettings>();
    TDeviceInfo info = FDeviceInfo;
    const TConfigFileResult result = LoadConfigFile(name.toStdString(), *settings, info, *image);
    if (!result.Ok) {
        Dialogs().Message(this, ApplicationTitle(), QString::fromStdString(ConfigFileProblemText(result)),
                          MessageIcon::Error);
        return;
    }
    // A closed comparison window leaves this pointer null, and the result is dropped.
    if (FCompareForm)
        FCompareForm->ShowComparison({*FCompareImage, FCompareVersion}, {*image, info.Version}, name);
}

}  // namespace velor
