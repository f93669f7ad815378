// The link engine on a serial line: the transport, the one-second supervision
// timer and the engine, wired together once for every host. The host keeps what
// the user sees (messages, questions, progress) and calls on the link for the
// port and the timer.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <string>
#include <string_view>

#include "link/LinkEngine.h"
#include "link/LinkHost.h"
#include "serial/SerialTransport.h"

namespace velor {

class SerialLink : public QObject {
    Q_OBJECT

public:
    static constexpr int kSupervisionIntervalMs = 1000;

    explicit SerialLink(TLinkHost& host, QObject* parent = nullptr);

    TLinkEngine& Engine() { return FEngine; }
    const TLinkEngine& Engine() const { return FEngine; }
    // The last open failure, for hosts that explain it.
    const SerialTransport& Transport() const { return FTransport; }

    // Opens the port of a connection-list entry ("COM 3", "/dev/ttyUSB0").
    // NoSuchPort and OpenError are the only failures it reports.
    TPortOpenResult OpenPort(const std::string& entry);
    void ClosePort();
    bool IsPortOpen() const;
    void WritePort(std::string_view bytes);
    void StartTimer();
    void StopTimer();

signals:
    // Bytes from the device, before the engine sees them.
    void bytesArrived(const QByteArray& bytes);

private:
    SerialTransport FTransport;
    QTimer FTimer;
    TLinkEngine FEngine;
};

}  // namespace velor
