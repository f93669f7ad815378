// The main window as the link engine's host: the serial port, the supervision
// timer, the status bar, message boxes and the progress window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "link/LinkEngine.h"
#include "link/LinkHost.h"
#include "serial/SerialTransport.h"
#include "ui/link/ProgressFrm.h"

namespace velor {

class TMainForm;

class TMainLinkHost : public QObject, public TLinkHost {
    Q_OBJECT
public:
    explicit TMainLinkHost(TMainForm& form);
    ~TMainLinkHost() override;

    TLinkEngine& Engine() { return FEngine; }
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
    TMainForm& FForm;
    SerialTransport FTransport;
    QTimer tmMain;
    TLinkEngine FEngine;
    QPointer<TProgressForm> FProgress;
};

QDateTime ToQDateTime(TDateTime value);
TDateTime FromQDateTime(const QDateTime& value);

}  // namespace velor
