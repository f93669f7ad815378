// A link host on a serial line: the port and the timer calls every host makes,
// written once. The window and the command line add what the user sees.
#pragma once

#include <string>
#include <string_view>

#include "link/LinkEngine.h"
#include "link/LinkHost.h"
#include "serial/SerialLink.h"

namespace velor {

class TSerialLinkHost : public TLinkHost {
public:
    TSerialLinkHost() : FLink(*this) {}

    TLinkEngine& Engine() { return FLink.Engine(); }
    const TLinkEngine& Engine() const { return FLink.Engine(); }
    SerialLink& Link() { return FLink; }
    const SerialLink& Link() const { return FLink; }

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

private:
    SerialLink FLink;
};

}  // namespace velor
