/*
 * Implements TLinkHost on a serial line for subclasses that name the port and may watch incoming
 * bytes: timer ticks and transport signals call the engine, and the engine drives the port and the
 * timer back through the overrides. FTimerStopped records that StopTimer ran, which RunOutTicks
 * uses to deliver ticks synchronously.
 */
#include "serial/SerialLinkHost.h"

#include "link/PortList.h"
#include "serial/SerialPortLister.h"

namespace velor {

TSerialLinkHost::TSerialLinkHost() : FEngine(*this) {
    FTimer.setInterval(kSupervisionIntervalMs);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { FEngine.tmMainTimer(); });
    QObject::connect(&FTransport, &TSerialTransport::opened, [this] { FEngine.acpCOMPortPortOpen(); });
    QObject::connect(&FTransport, &TSerialTransport::bytesArrived, [this](const QByteArray& bytes) {
        BytesArrived(bytes);
        FEngine.acpCOMPortTriggerAvail(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    });
    QObject::connect(&FTransport, &TSerialTransport::closed, [this] { FEngine.acpCOMPortPortClose(); });
}

void TSerialLinkHost::RunOutTicks() {
    // A tick the engine takes stops the timer, which it starts again while it still waits.
    while (FTimer.isActive()) {
        // Cleared before each tick so that a StopTimer inside it can be seen; a tick that stops
        // and restarts the timer goes round again, and one that only stops it ends the loop
        // through isActive.
        FTimerStopped = false;
        FEngine.tmMainTimer();
        if (!FTimerStopped) return;  // not taken while a handler runs: the timer brings it later
    }
}

TPortOpenResult TSerialLinkHost::OpenPort() {
    const std::string entry = PortEntry();
    if (entry.empty()) return TPortOpenResult::NoPort;
    // Only entries containing "COM " get the number check: "COM 0" gives NotOpened, a number that
    // does not parse gives NoPort, and "/dev/ttyUSB0" goes straight to the transport.
    if (entry.find("COM ") != std::string::npos) {
        const auto number = ComPortNumber(entry);
        if (!number) return TPortOpenResult::NoPort;
        if (*number < 1 || *number > kMaxPortNumber) return TPortOpenResult::NotOpened;
    }
    switch (FTransport.open(SystemPortName(entry))) {
        case TSerialTransport::OpenResult::Opened: return TPortOpenResult::Opened;
        case TSerialTransport::OpenResult::NoSuchPort: return TPortOpenResult::NoSuchPort;
        case TSerialTransport::OpenResult::OpenError: break;
    }
    return TPortOpenResult::OpenError;
}

void TSerialLinkHost::ClosePort() {
    FTransport.close();
}

bool TSerialLinkHost::IsPortOpen() {
    return FTransport.isOpen();
}

void TSerialLinkHost::WritePort(std::string_view bytes) {
    FTransport.write(bytes);
}

void TSerialLinkHost::StartTimer() {
    FTimer.start();
}

void TSerialLinkHost::StopTimer() {
    FTimer.stop();
    FTimerStopped = true;
}

}  // namespace velor
