// What the link engine needs from the program around it: the serial port, the
// supervision timer, the status bar, message boxes, the progress window with
// its monitor, the controls, the clock. The GUI implements it with QSerialPort,
// QTimer and message boxes, the CLI with the terminal, tests with a recorder.
#pragma once

#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/DeviceImage.h"

namespace velor {

struct TDeviceInfo;

enum class TMessageKind { Error, Information };

enum class TPortOpenResult {
    Opened,      // the port is open; the host delivers acpCOMPortPortOpen (before or after returning)
    NoSuchPort,  // the chosen port does not exist
    OpenError,   // any other failure to open
    NotOpened,   // a port name that names no valid port number: nothing tried, the time-out reports it
    NoPort,      // nothing to open at all (empty list): the operation ends at once
};

class TLinkHost {
public:
    virtual ~TLinkHost() = default;

    // ---- Serial port ----
    // Opens the chosen port (115200 8N1, DTR/RTS on).
    virtual TPortOpenResult OpenPort() = 0;
    // Closes the port; once closed the host delivers acpCOMPortPortClose (it may do so at once).
    virtual void ClosePort() = 0;
    virtual bool IsPortOpen() = 0;
    // One request in one piece; errors while writing are ignored.
    virtual void WritePort(std::string_view bytes) = 0;

    // ---- Supervision timer (1000 ms; the host calls tmMainTimer on each tick while armed) ----
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;

    // ---- What the user sees ----
    virtual void Status(const std::string& text) = 0;
    // OK box; the caption is "Błąd"/"Error" or the program's title. Like Question it may run
    // a nested event loop; no other callback may.
    virtual void Message(TMessageKind kind, const std::string& caption, const std::string& text) = 0;
    // Yes/No box with the error icon; true for Yes. May run a nested event loop: bytes that
    // arrive meanwhile go to acpCOMPortTriggerAvail as usual, the engine only keeps them.
    virtual bool Question(const std::string& caption, const std::string& text) = 0;
    // Creates the progress window, or reuses the open one: caption, label, bar 0, shown.
    virtual void ProgressOpen(const std::string& caption, const std::string& label) = 0;
    virtual void Progress(int percent) = 0;  // 0..100
    // Called when the port has closed outside debug mode.
    virtual void ProgressClose() = 0;
    // Debug monitor (only called in debug mode); lines may hold control characters.
    virtual void MonitorClear() = 0;
    virtual void MonitorLine(std::string_view line) = 0;
    // The operation has ended; the start handlers locked the controls.
    virtual void UnlockControls() = 0;

    // ---- Results ----
    // A valid identification has arrived (every operation starts with one).
    virtual void DeviceIdentified(const TDeviceInfo& info) = 0;
    // The port has closed after a complete, correct configuration read: unpack `image` with
    // `version` into the working configuration and show it.
    virtual void ConfigurationRead(const TDeviceSettings& image, int version) = 0;
    // A correct clock answer: the device clock (the display runs it on from now).
    virtual void DeviceClockRead(TDateTime deviceTime) = 0;
    // The port has closed after FormCloseQuery: close the main window now (the engine is still
    // on the stack: destroy it later, not inside this call).
    virtual void CloseMainWindow() = 0;

    // ---- Environment ----
    virtual TDateTime Now() = 0;  // the computer's local date and time
    virtual std::string ApplicationTitle() = 0;
};

}  // namespace velor
