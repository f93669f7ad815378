// The preferences file: read at start-up, written when the window closes.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#ifdef Q_OS_WIN
#include <QTemporaryFile>
#endif

#include "app/ConfigDocument.h"
#include "app/JournalSettings.h"
#include "app/Preferences.h"
#include "app/SheetDetails.h"
#include "core/FirmwareFeatures.h"
#include "link/PortList.h"
#include "serial/SerialPortLister.h"
#include "ui/main/GeneralPage.h"
#include "ui/main/MainFrm.h"
#include "ui/main/OverviewPage.h"
#include "ui/widgets/VclWidgets.h"

namespace velor {
namespace {

#ifdef Q_OS_WIN
constexpr bool kPortPaths = false;
// %APPDATA%\velor, which roams with the user.
constexpr auto kUserFolder = QStandardPaths::AppDataLocation;
// Windows tells a folder read-only by its attribute alone, which Program Files
// has not: trying is what tells.
bool MayWriteInto(const QFileInfo& folder) {
    QTemporaryFile probe(folder.absoluteFilePath() + QStringLiteral("/velor-XXXXXX.tmp"));
    return folder.isDir() && probe.open();
}
#else
constexpr bool kPortPaths = true;  // ports are device paths here
constexpr auto kUserFolder = QStandardPaths::AppConfigLocation;
bool MayWriteInto(const QFileInfo& folder) {
    return folder.isDir() && folder.isWritable();
}
#endif

}  // namespace

QString TMainForm::PreferencesPath() const {
    const QString name = QString::fromStdString(PreferencesFileName(FAppName.toStdString()));
    const QFileInfo folder(FAppPath);
    if (PreferencesBesideProgram(FAppPath.toStdString()) && MayWriteInto(folder)) return FAppPath + name;
    // An installed program's folder is not ours to write; use the user's.
    return QStandardPaths::writableLocation(kUserFolder) + QLatin1Char('/') + name;
}

void TMainForm::ReadPreferencesFile() {
    TIniFile ini;
    const QString path = PreferencesPath();
    if (!QFileInfo::exists(path) || !ini.LoadFromFile(path.toStdString())) return;
    const TStoredPreferences p = ReadPreferences(ini, kPortPaths);
    FRecent = ReadRecentFiles(ini);
    FOverview->SetSheetDetails(ReadSheetDetails(ini));
    FJournalLimits = ReadJournalSettings(ini).Limits;
    if (p.HasMain) {
        if (p.DetectCOM == false) chbDetectCOMs->setChecked(false);
        FStoredPort = p.ComPort;
        if (p.WithDebug) FWithDebug = *p.WithDebug;
    }
    if (!p.HasLocale) return;
    // The window speaks Polish already: only another language is applied again.
    if (p.ProgramLanguage && *p.ProgramLanguage != cbProgramLanguage->ItemIndex()) {
        cbProgramLanguage->SetItemIndex(*p.ProgramLanguage);
        cbProgramLanguageChange();
    }
    // The device locale the user chose last is the first document's.
    auto settings = std::make_unique<TSettings>(Settings());
    ApplyLocalePreferences(p, settings->Locale);
    FPreferredLocale = settings->Locale;
    FDocument->Reset(*settings, {});
}

void TMainForm::FormClose() {
    ListPendingPorts();  // closed before the first paint: the stored port stays
    const QString path = PreferencesPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    TIniFile ini;
    const bool existed = ini.LoadFromFile(path.toStdString());  // keeps what the user added
    const std::string stored = ini.Serialize();
    TPreferencesToWrite v;
    v.ComPort = cbCOMPort->Text().toStdString();
    v.DetectCOM = chbDetectCOMs->isChecked();
    v.ProgramLanguage = cbProgramLanguage->ItemIndex();
    // A configuration without a locale leaves the one remembered as it was.
    StoreLocalePreferences(
        FirmwareFeatures(FDocument->Version()).HasLocale ? Settings().Locale : FPreferredLocale, v);
    WritePreferences(ini, v);
    WriteRecentFiles(ini, FRecent);
    WriteSheetDetails(ini, FOverview->SheetDetails());
    // Most runs change no preference: the file then stays as it is, and closing waits
    // for no disk.
    if (existed && ini.Serialize() == stored) return;
    ini.SaveToFile(path.toStdString());  // a failure is ignored; the program ends normally
}

std::string TMainForm::SelectedPort() const {
    return cbCOMPort->Text().toStdString();
}

void TMainForm::ListPendingPorts() {
    if (!FPortsPending) return;
    FPortsPending = false;
    FillCOMPorts();
    if (FStoredPort) cbCOMPort->SelectText(QString::fromStdString(*FStoredPort));
    if (!FOptions.ExtraPort.isEmpty()) cbCOMPort->SelectText(FOptions.ExtraPort);
}

void TMainForm::FillCOMPorts() {
    std::vector<std::string> fresh = ListSerialPorts(chbDetectCOMs->isChecked());
    const std::string extra = FOptions.ExtraPort.toStdString();
    if (!extra.empty() && std::find(fresh.begin(), fresh.end(), extra) == fresh.end()) fresh.push_back(extra);
    std::vector<std::string> current;
    for (const QString& item : cbCOMPort->Items()) current.push_back(item.toStdString());
    const TPortListUpdate update = UpdatePortList(current, cbCOMPort->ItemIndex(), std::move(fresh));
    if (!update.Changed) return;
    QStringList entries;
    for (const std::string& entry : update.Entries) entries << QString::fromStdString(entry);
    cbCOMPort->clear();
    cbCOMPort->addItems(entries);
    cbCOMPort->SetItemIndex(update.Selected);
}

}  // namespace velor
