// "Zapis konfiguracji do pliku" and "Odczyt konfiguracji z pliku".
#include <QDir>

#include "core/ConfigFile.h"
#include "core/DeviceImage.h"
#include "core/FileDialogRules.h"
#include "ui/main/MainFrm.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {
namespace {

QString ConfigFilter() {
    return QString::fromStdString(DialogFilter(Text(sConfigFilter)));
}

QString ConfigFolder(const QString& appPath) {
    return QString::fromStdString(DialogFolder(appPath.toStdString(), sConfigFolder));
}

}  // namespace

void TMainForm::btnSaveFileClick() {
    LockControls();
    if (!ValidateSettings()) return;  // it has told the user and unlocked
    CollectSettings();
    const QString name =
        Dialogs().SaveFileName(this, ConfigFolder(FAppPath), ConfigFilter(), QLatin1String(kConfigExtension));
    if (!name.isEmpty()) {
        TBusyCursor busy;
        const TConfigFileResult result = SaveConfigFile(QDir::toNativeSeparators(name).toStdString(),
                                                        *FSettings, FDeviceInfo.Version, *DTSSettings);
        if (!result.Ok) {
            QString text = Tx(result.Message);
            if (!result.SystemError.empty())
                text += QLatin1Char('\n') + QString::fromStdString(result.SystemError);
            Dialogs().Message(this, Tx(sErrorCaption), text, MessageIcon::Error);
        } else {
            FFileName = QString::fromStdString(result.Path);
        }
    }
    UnlockControls();
}

void TMainForm::btnLoadFileClick() {
    LockControls();
    ResetLinks();
    const QString name =
        Dialogs().OpenFileName(this, ConfigFolder(FAppPath), ConfigFilter(), QLatin1String(kConfigExtension));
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
        const auto previous = std::make_unique<TSettings>(*FSettings);
        const TDeviceInfo previousInfo = FDeviceInfo;
        *FSettings = *settings;
        FDeviceInfo = info;
        if (!ShowSettings(*FSettings)) {
            *FSettings = *previous;
            FDeviceInfo = previousInfo;
            ShowSettings(*FSettings);
            result.Ok = false;
            result.Message = sConfigLoadFailed;
        }
    }
    if (result.Ok) FFileName = name;
    if (!result.Ok) {
        QString text = Tx(result.Message);
        if (!result.SystemError.empty())
            text += QLatin1Char('\n') + QString::fromStdString(result.SystemError);
        if (!result.Findings.empty())
            text += QLatin1Char('\n') + QString::fromStdString(FindingText(result.Findings.front()));
        Dialogs().Message(this, Tx(sErrorCaption), text, MessageIcon::Error);
    }
    UnlockControls();
}

void TMainForm::CompareWithFile() {
    const QString name =
        Dialogs().OpenFileName(this, ConfigFolder(FAppPath), ConfigFilter(), QLatin1String(kConfigExtension));
    if (name.isEmpty() || !PackPagesForCompare()) return;
    TBusyCursor busy;
    auto settings = std::make_unique<TSettings>(*FSettings);
    auto image = std::make_unique<TDeviceSettings>();
    TDeviceInfo info = FDeviceInfo;
    const TConfigFileResult result = LoadConfigFile(name.toStdString(), *settings, info, *image);
    if (!result.Ok) {
        Dialogs().Message(this, ApplicationTitle(), Tx(result.Message), MessageIcon::Error);
        return;
    }
    if (FCompareForm)
        FCompareForm->ShowComparison({*FCompareImage, FCompareVersion}, {*image, info.Version}, name);
}

}  // namespace velor
