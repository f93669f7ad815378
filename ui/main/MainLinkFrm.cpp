/*
 * Serves as the link engine's host on the main window and carries a serial port's events into the
 * engine. The transport's open, data and close signals call the engine's handlers, and a 1-second
 * timer drives the engine's periodic tick. In the other direction, the engine's callbacks become
 * status text, message boxes, updates to the progress window and changes to the form. The progress
 * window is created lazily and deletes itself when closed. The QPointer then turns null, so every
 * progress call checks it first.
 */
#include "ui/main/MainLinkFrm.h"

#include "ui/main/MainFrm.h"
#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/VclWidgets.h"
#include "core/DateTime.h"
#include "link/PortList.h"
#include "ui/link/ProgressFrm.h"
#include "serial/SerialPortLister.h"

namespace velor {

// Splits the value into date parts and time parts and rebuilds it with millisecond precision, so
// FromQDateTime gives back the same instant.
QDateTime ToQDateTime(TDateTime value) {
    const TDateParts date = DecodeDate(value);
    const TTimeParts time = DecodeTime(value);
    return QDateTime(QDate(date.Year, date.Month, date.Day),
                     QTime(time.Hour, time.Minute, time.Second, time.MSec));
}

TDateTime FromQDateTime(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

// The form is the QObject parent, so the host is destroyed with the form.
TMainLinkHost::TMainLinkHost(TMainForm& form) : QObject(&form), FForm(form), FEngine(*this) {
    // The tick comes every 1000 ms, but only between StartTimer and StopTimer.
    tmMain.setInterval(1000);
    connect(&tmMain, &QTimer::timeout, this, [this] { FEngine.tmMainTimer(); });
    connect(&FTransport, &SerialTransport::opened, this, [this] { FEngine.acpCOMPortPortOpen(); });
    // Incoming bytes go to the debug terminal first when a window exists. The engine then gets a
    // view over the QByteArray's buffer, which is valid only for the length of this call.
    connect(&FTransport, &SerialTransport::bytesArrived, this, [this](const QByteArray& bytes) {
        if (FProgress) FProgress->AppendTerminal(bytes);
        FEngine.acpCOMPortTriggerAvail(std::string_view(bytes.constData(), size_t(bytes.size())));
    });
    connect(&FTransport, &SerialTransport::closed, this, [this] { FEngine.acpCOMPortPortClose(); });
}

TMainLinkHost::~TMainLinkHost() {
    // A closed window has already deleted itself and nulled the pointer, so only a window that is
    // still open is deleted here.
    if (FProgress) delete FProgress.data();
}

void TMainLinkHost::SetProgressCloseEnabled(bool enabled) {
    if (FProgress) FProgress->SetCloseEnabled(enabled);
}

TPortOpenResult TMainLinkHost::OpenPort() {
    const std::string entry = FForm.findChild<TComboList*>(QStringLiteral("cbCOMPort"))->Text().toStdString();
    // An empty port entry counts as no port at all.
    if (entry.empty()) return TPortOpenResult::NoPort;
    // Only entries containing "COM " are number-checked. A number that can't be parsed means no
    // port, and one outside 1..kMaxPortNumber gives NotOpened. Other entries go straight to the
    // transport.
    if (entry.find("COM ") != std::string::npos) {
        const auto number = ComPortNumber(entry);
        if (!number) return TPortOpenResult::NoPort;
        if (*number < 1 || *number > kMaxPortNumber) return TPortOpenResult::NotOpened;
    }
    switch (FTransport.open(SystemPortName(entry))) {
        case SerialTransport::OpenResult::Opened:
            // The terminal goes live with the port, but only in debug mode.
            if (FProgress) FProgress->SetTerminalActive(FEngine.IsWithDebug());
            return TPortOpenResult::Opened;
        case SerialTransport::OpenResult::NoSuchPort:
            return TPortOpenResult::NoSuchPort;
        case SerialTransport::OpenResult::OpenError:
            // OpenError, like any result not listed here, leaves the switch and ends in the
            // OpenError return below.
            break;
    }
    return TPortOpenResult::OpenError;
}

void TMainLinkHost::ClosePort() {
    // The terminal is stopped before the port closes.
    if (FProgress) FProgress->SetTerminalActive(false);
    FTransport.close();
}

bool TMainLinkHost::IsPortOpen() {
    return FTransport.isOpen();
}
void TMainLinkHost::WritePort(std::string_view bytes) {
    FTransport.write(bytes);
}
void TMainLinkHost::StartTimer() {
    tmMain.start();
}
void TMainLinkHost::StopTimer() {
    tmMain.stop();
}
void TMainLinkHost::Status(const std::string& text) {
    FForm.SetStatusText(QString::fromStdString(text));
}

void TMainLinkHost::Message(TMessageKind kind, const std::string& caption, const std::string& text) {
    Dialogs().Message(&FForm, QString::fromStdString(caption), QString::fromStdString(text),
                      kind == TMessageKind::Error ? MessageIcon::Error : MessageIcon::Information);
}

bool TMainLinkHost::Question(const std::string& caption, const std::string& text) {
    // A question always carries the error icon.
    return Dialogs().Question(&FForm, QString::fromStdString(caption), QString::fromStdString(text),
                              MessageIcon::Error);
}

void TMainLinkHost::ProgressOpen(const std::string& caption, const std::string& label) {
    // The window is reused across operations until it is closed. Because closing deletes it, the
    // next operation builds a fresh one.
    if (!FProgress) {
        FProgress = new TProgressForm(FForm.WithDebug(), &FForm);
        FProgress->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Each operation starts from zero, and the window can't be closed while the operation runs.
    FProgress->Prepare(QString::fromStdString(caption), QString::fromStdString(label));
    FProgress->SetProgress(0);
    FProgress->SetCloseEnabled(false);
    // The port opens before the window of a first operation exists.
    if (FTransport.isOpen()) FProgress->SetTerminalActive(FEngine.IsWithDebug());
    FProgress->show();
}

void TMainLinkHost::Progress(int percent) {
    if (FProgress) FProgress->SetProgress(percent);
}

void TMainLinkHost::ProgressClose() {
    // Because of WA_DeleteOnClose, closing the window also destroys it.
    if (FProgress) FProgress->close();
}

void TMainLinkHost::MonitorClear() {
    if (FProgress) FProgress->ClearMonitor();
}

void TMainLinkHost::MonitorLine(std::string_view line) {
    if (FProgress) FProgress->AddMonitorLine(line);
}

void TMainLinkHost::UnlockControls() {
    FForm.UnlockControls();
}

// Only the name and the date are taken from the identified device.
void TMainLinkHost::DeviceIdentified(const TDeviceInfo& info) {
    // The firmware version the pages work with stays the one chosen in the
    // version list; a read configuration brings its own when it is shown.
    FForm.DeviceInfo().Name = info.Name;
    FForm.DeviceInfo().Date = info.Date;
}

void TMainLinkHost::ConfigurationRead(const TDeviceSettings& image, int version) {
    FForm.ShowReadConfiguration(image, version);
}

void TMainLinkHost::DeviceClockRead(TDateTime deviceTime) {
    FForm.DeviceClockRead(ToQDateTime(deviceTime));
}
void TMainLinkHost::CloseMainWindow() {
    FForm.close();
}
TDateTime TMainLinkHost::Now() {
    // The engine's clock is the form's clock, converted to TDateTime.
    return FromQDateTime(FForm.Now());
}
std::string TMainLinkHost::ApplicationTitle() {
    return velor::ApplicationTitle().toStdString();
}

}  // namespace velor
