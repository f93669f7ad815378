/*
 * Makes the main window the link host on top of TSerialLinkHost, which owns the port and the
 * timer. This layer adds the progress window's terminal, the journal record of each operation and
 * the handling of dialogs. Each message or question is journaled, and the progress window is
 * hidden while the dialog is open. The window comes back afterwards only if the operation goes on
 * with the port open, or in debug mode. ProgressOpen builds the window lazily and wires its Cancel
 * to StopTransfer. UnlockControls closes the journal record once the engine is idle and adds it to
 * the form's journal.
 */
#include "ui/main/MainLinkHost.h"

#include "core/DateTime.h"
#include "serial/QtDateTime.h"
#include "ui/link/ProgressFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/OverviewPage.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {

TMainLinkHost::TMainLinkHost(TMainForm& form) : QObject(&form), FForm(form) {}

TMainLinkHost::~TMainLinkHost() {
    if (FProgress) delete FProgress.data();
}

// When the engine is idle, nothing is done and false is returned. When a stop is already under
// way, the engine is cancelled at once without asking. Otherwise the user is asked, with No as the
// default and a different text while a configuration is being written. The progress window is
// hidden during that question.
bool TMainLinkHost::StopTransfer(bool thenCloseWindow) {
    TLinkEngine& engine = Engine();
    if (!engine.IsBusy()) return false;
    if (!engine.IsStopping()) {
        const bool aside = ProgressAside();
        const bool yes = FForm.AskQuestionDefaultNo(
            Tx(engine.IsWritingCfg() ? sAbortWriteQuestion : sAbortTransferQuestion));
        ProgressBack(aside, true);
        if (!yes) return false;
    }
    // The engine's own answer decides whether the transfer counts as stopped.
    return engine.Cancel(thenCloseWindow);
}

void TMainLinkHost::SetProgressCloseEnabled(bool enabled) {
    if (FProgress) FProgress->SetCloseEnabled(enabled);
}

std::string TMainLinkHost::PortEntry() {
    return FForm.SelectedPort();
}

void TMainLinkHost::BytesArrived(const QByteArray& bytes) {
    if (FProgress) FProgress->AppendTerminal(bytes);
}

TPortOpenResult TMainLinkHost::OpenPort() {
    // The base class opens the port. Only on success does the terminal follow debug mode.
    const TPortOpenResult result = TSerialLinkHost::OpenPort();
    if (result == TPortOpenResult::Opened && FProgress) FProgress->SetTerminalActive(Engine().IsWithDebug());
    return result;
}

void TMainLinkHost::ClosePort() {
    if (FProgress) FProgress->SetTerminalActive(false);
    // The terminal is switched off before the base class closes the port.
    TSerialLinkHost::ClosePort();
}

void TMainLinkHost::Status(const std::string& text) {
    FForm.SetStatusText(QString::fromStdString(text));
}

// Returns true only when a visible window was hidden. ProgressBack needs that flag to know whether
// to show it again.
bool TMainLinkHost::ProgressAside() {
    if (!FProgress || !FProgress->isVisible()) return false;
    FProgress->hide();
    return true;
}

// The window reappears only if it was hidden by ProgressAside and still exists. It must also
// either belong to an operation that goes on with the port open, or be in debug mode.
void TMainLinkHost::ProgressBack(bool wasVisible, bool operationGoesOn) {
    // The debug monitor stays open after the operation as well.
    if (wasVisible && FProgress && ((operationGoesOn && PortOpen()) || Engine().IsWithDebug()))
        FProgress->show();
}

void TMainLinkHost::Message(TMessageKind kind, const std::string& caption, const std::string& text) {
    // The message is written to the journal before any dialog opens.
    FJournal.Message(kind == TMessageKind::Error, text);
    const bool aside = ProgressAside();
    const auto asking = FForm.Asking();
    ShowMessage(kind, caption, text);
    // Since a message ends the operation, the window returns here only in debug mode.
    ProgressBack(aside, false);  // a message ends the operation
}

void TMainLinkHost::ShowMessage(TMessageKind kind, const std::string& caption, const std::string& text) {
    // An information message while a write runs becomes a question offering verification. A Yes
    // asks the form to verify, and no plain message box follows.
    if (kind == TMessageKind::Information && FForm.WriteRunning()) {
        if (Dialogs().Question(&FForm, QString::fromStdString(caption),
                               QString::fromStdString(text) + QStringLiteral("\n\n") + Tx(sVerifyOffer),
                               MessageIcon::Information))
            FForm.RequestVerify();
        return;
    }
    Dialogs().Message(&FForm, QString::fromStdString(caption), QString::fromStdString(text),
                      kind == TMessageKind::Error ? MessageIcon::Error : MessageIcon::Information);
}

bool TMainLinkHost::Question(const std::string& caption, const std::string& text) {
    const bool aside = ProgressAside();
    const auto asking = FForm.Asking();
    const bool yes = Dialogs().Question(&FForm, QString::fromStdString(caption), QString::fromStdString(text),
                                        MessageIcon::Error);
    // A Yes means the engine tries again, so the window comes back if the port is still open.
    ProgressBack(aside, yes);  // "try again?"
    FJournal.Question(text, yes);
    return yes;
}

void TMainLinkHost::ProgressOpen(const std::string& caption, const std::string& label) {
    if (!FProgress) {
        FProgress = new TProgressForm(FForm.WithDebug(), &FForm);
        FProgress->setAttribute(Qt::WA_DeleteOnClose);
        // Cancel is wired once per window. A window rebuilt after closing gets the connection
        // again.
        connect(FProgress, &TProgressForm::CancelRequested, this, [this] { StopTransfer(); });
    }
    FProgress->Prepare(QString::fromStdString(caption), QString::fromStdString(label));
    FProgress->SetProgress(0);
    FProgress->SetCloseEnabled(false);
    // Running is cleared again in UnlockControls.
    FProgress->SetRunning(true);
    // The port opens before the window of a first operation exists.
    if (PortOpen()) FProgress->SetTerminalActive(Engine().IsWithDebug());
    FProgress->show();
}

void TMainLinkHost::Progress(int percent) {
    // The journal notes every progress step, even when no window exists.
    FJournal.Progress();
    if (FProgress) FProgress->SetProgress(percent);
}

void TMainLinkHost::ProgressClose() {
    if (FProgress) FProgress->close();
}

void TMainLinkHost::MonitorClear() {
    if (FProgress) FProgress->ClearMonitor();
}

void TMainLinkHost::MonitorLine(std::string_view line) {
    if (FProgress) FProgress->AddMonitorLine(line);
}

void TMainLinkHost::UnlockControls() {
    if (FProgress) FProgress->SetRunning(false);
    // The record is closed only when the engine has become idle. A cancellation is noted before
    // End, and End may return no record, in which case nothing is added.
    if (!Engine().IsBusy()) {
        if (Engine().IsCancelled()) FJournal.Cancelled();
        if (auto record =
                FJournal.End(Now(), PortEntry(), Engine().RWPacketNo(), FForm.Overview()->SheetDetails()))
            FForm.AddToJournal(*record);
    }
    // The form's controls are unlocked in every case.
    FForm.UnlockControls();
}

void TMainLinkHost::DeviceIdentified(const TDeviceInfo& info) {
    FJournal.Identified(info);
    FForm.DeviceIdentified(info);
}

void TMainLinkHost::ConfigurationRead(const TDeviceSettings& image, int version) {
    FJournal.ConfigurationRead(image, version);
    FForm.ShowReadConfiguration(image, version);
}

void TMainLinkHost::DeviceClockRead(TDateTime deviceTime) {
    FForm.DeviceClockRead(ToQDateTime(deviceTime));
}
void TMainLinkHost::CloseMainWindow() {
    FForm.close();
}
TDateTime TMainLinkHost::Now() {
    return FromQDateTime(FForm.Now());
}
std::string TMainLinkHost::ApplicationTitle() {
    return velor::ApplicationTitle().toStdString();
}

}  // namespace velor
