/*
 * Wires a transport, a supervision timer and a TLinkEngine into one QObject: timer ticks and the
 * transport's opened, bytesArrived and closed signals each call the matching engine handler, while
 * the port and timer methods carry out the engine's requests. Incoming bytes are emitted to
 * observers before the engine gets them.
 */
#include "serial/SerialLink.h"

#include "serial/SerialPortLister.h"

namespace velor {

// The engine is built around the host given, not this object; each connection uses this as its
// context, so it ends when this object is destroyed.
SerialLink::SerialLink(TLinkHost& host, QObject* parent) : QObject(parent), FEngine(host) {
    FTimer.setInterval(kSupervisionIntervalMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { FEngine.tmMainTimer(); });
    connect(&FTransport, &SerialTransport::opened, this, [this] { FEngine.acpCOMPortPortOpen(); });
    connect(&FTransport, &SerialTransport::bytesArrived, this, [this](const QByteArray& bytes) {
        emit bytesArrived(bytes);
        FEngine.acpCOMPortTriggerAvail(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    });
    connect(&FTransport, &SerialTransport::closed, this, [this] { FEngine.acpCOMPortPortClose(); });
}

TPortOpenResult SerialLink::OpenPort(const std::string& entry) {
    switch (FTransport.open(SystemPortName(entry))) {
        case SerialTransport::OpenResult::Opened: return TPortOpenResult::Opened;
        case SerialTransport::OpenResult::NoSuchPort: return TPortOpenResult::NoSuchPort;
        case SerialTransport::OpenResult::OpenError: break;
    }
    return TPortOpenResult::OpenError;
}

void SerialLink::ClosePort() {
    FTransport.close();
}

bool SerialLink::IsPortOpen() const {
    return FTransport.isOpen();
}

void SerialLink::WritePort(std::string_view bytes) {
    FTransport.write(bytes);
}

void SerialLink::StartTimer() {
    FTimer.start();
}

void SerialLink::StopTimer() {
    FTimer.stop();
}

}  // namespace velor
