// The main window as the link engine's host: the status bar, message boxes and
// the progress window; the serial link carries the port and the supervision timer.
#pragma once

#include <QObject>
#include <QPointer>

#include "link/LinkEngine.h"
#include "link/LinkHost.h"
#include "serial/SerialLink.h"
#include "ui/link/ProgressFrm.h"

namespace velor {

class TMainForm;

class TMainLinkHost : public QObject, public TLinkHost {
    Q_OBJECT
public:
    explicit TMainLinkHost(TMainForm& form);
    ~TMainLinkHost() override;

    TLinkEngine& Engine() { return FLink.Engine(); }
    const TLinkEngine& Engine() const { return FLink.Engine(); }
    bool PortOpen() const { return FLink.IsPortOpen(); }
    // In debug mode the progress window's close button works only between operations.
    void SetProgressCloseEnabled(bool enabled);
    TProgressForm* ProgressWindow() const { return FProgress; }

    TPortOpenResult OpenPort() override;
    void ClosePort() override;
    bool IsPortOpen() override;
    void WritePort(std::string_view bytes) override;
    void StartTimer() override;
    void StopTimer() override;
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

private:
    // A message box never opens under the progress window: the window steps aside
    // (true when it was in view) and comes back afterwards.
    bool ProgressAside();
    void ProgressBack(bool wasVisible, bool operationGoesOn);
    void ShowMessage(TMessageKind kind, const std::string& caption, const std::string& text);

    TMainForm& FForm;
    SerialLink FLink;
    QPointer<TProgressForm> FProgress;
};

}  // namespace velor
