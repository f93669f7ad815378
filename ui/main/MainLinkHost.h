// The main window as the link engine's host: the status bar, message boxes and
// the progress window; the serial host carries the port and the supervision timer.
#pragma once

#include <QObject>
#include <QPointer>

#include "app/JournalRecorder.h"
#include "link/LinkEngine.h"
#include "link/LinkHost.h"
#include "serial/SerialLinkHost.h"
#include "ui/link/ProgressFrm.h"

namespace velor {

class TMainForm;

class TMainLinkHost : public QObject, public TSerialLinkHost {
    Q_OBJECT
public:
    explicit TMainLinkHost(TMainForm& form);
    ~TMainLinkHost() override;

    bool PortOpen() const { return Transport().isOpen(); }
    // In debug mode the progress window's close button works only between operations.
    void SetProgressCloseEnabled(bool enabled);
    TProgressForm* ProgressWindow() const { return FProgress; }
    // The user wants out of a running transfer (Cancel, closing the window, a file handed
    // over): asked first, default No; `thenCloseWindow` closes the main window once the
    // port has closed. True when the transfer stops; false when none runs or the user
    // keeps it going.
    bool StopTransfer(bool thenCloseWindow = false);
    // The operation about to start is journaled when it has ended.
    TJournalRecorder& Journal() { return FJournal; }

    // The progress window's terminal follows the port.
    TPortOpenResult OpenPort() override;
    void ClosePort() override;
    void Status(const std::string& text) override;
    void Message(TMessageKind kind, const std::string& caption, const std::string& text) override;
    bool Question(const std::string& caption, const std::string& text) override;
    void ProgressOpen(const std::string& caption, const std::string& label) override;
    void Progress(int percent) override;
    void ProgressClose() override;
    void MonitorClear() override;
    void MonitorLine(std::string_view line) override;
    void UnlockControls() override;
    void DeviceIdentified(const TDeviceInfo& info) override;
    void ConfigurationRead(const TDeviceSettings& image, int version) override;
    void DeviceClockRead(TDateTime deviceTime) override;
    void CloseMainWindow() override;
    TDateTime Now() override;
    std::string ApplicationTitle() override;

protected:
    std::string PortEntry() override;
    // The progress window's terminal shows them.
    void BytesArrived(const QByteArray& bytes) override;

private:
    // A message box never opens under the progress window: the window steps aside
    // (true when it was in view) and comes back afterwards.
    bool ProgressAside();
    void ProgressBack(bool wasVisible, bool operationGoesOn);
    void ShowMessage(TMessageKind kind, const std::string& caption, const std::string& text);

    TMainForm& FForm;
    QPointer<TProgressForm> FProgress;
    TJournalRecorder FJournal;
};

}  // namespace velor
