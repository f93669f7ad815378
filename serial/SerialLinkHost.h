// A link host on a serial line: the transport, the one-second supervision timer and
// the engine, wired together once for every host. The window and the command line
// add what the user sees (messages, questions, progress).
#pragma once

#include <QByteArray>
#include <QTimer>
#include <string>
#include <string_view>

#include "link/LinkEngine.h"
#include "link/LinkHost.h"
#include "serial/SerialTransport.h"

namespace velor {

class TSerialLinkHost : public TLinkHost {
public:
    static constexpr int kSupervisionIntervalMs = 1000;

    TSerialLinkHost();

    TLinkEngine& Engine() { return FEngine; }
    const TLinkEngine& Engine() const { return FEngine; }
    // The last open failure, for hosts that explain it.
    const TSerialTransport& Transport() const { return FTransport; }

    // Delivers now every tick the supervision timer would deliver while the engine
    // keeps it armed: a device that has gone silent times out without the seconds.
    void RunOutTicks();

    // Opens the entry PortEntry() names: nothing to open without one, and a "COM n"
    // outside 1..65535 is left to the time-out.
    TPortOpenResult OpenPort() override;
    void ClosePort() override;
    bool IsPortOpen() override;
    void WritePort(std::string_view bytes) override;
    void StartTimer() override;
    void StopTimer() override;

protected:
    // The connection-list entry of the port to open ("COM 3", "/dev/ttyUSB0"); empty for none.
    virtual std::string PortEntry() = 0;
    // Bytes from the device, before the engine sees them.
    virtual void BytesArrived(const QByteArray& /*bytes*/) {}

private:
    TSerialTransport FTransport;
    QTimer FTimer;
    bool FTimerStopped = false;
    TLinkEngine FEngine;
};

}  // namespace velor
