// The serial line of the link: a QSerialPort (on Windows the Win32 port of
// ComPort.h) set up as the ZK400 needs it (115200 8N1, no flow control, DTR and
// RTS on), reporting on the event loop. It knows nothing of the protocol; a host
// connects it to the link engine.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <string_view>
#ifndef Q_OS_WIN
#include <QSerialPort>
#endif

#include "link/PortFailure.h"

namespace velor {

#ifdef Q_OS_WIN
class TComPort;
#endif

class TSerialTransport : public QObject {
    Q_OBJECT

public:
    enum class OpenResult { Opened, NoSuchPort, OpenError };

    static constexpr qint32 kBaudRate = 115200;
    static constexpr qint64 kReadBufferSize = 4096;

    explicit TSerialTransport(QObject* parent = nullptr);
    ~TSerialTransport() override;

    // Opens the port named as the system names it ("COM3", "/dev/ttyUSB0").
    // On success opened() follows from the event loop.
    OpenResult open(const QString& portName);
    // Closes the port; closed() follows from the event loop. Nothing when closed.
    void close();
    bool isOpen() const;
    // The whole request in one piece; errors while writing are ignored.
    void write(std::string_view bytes);
    // The system's description of the last failure.
    QString errorString() const;
    // Why the last open() failed, as far as the system tells.
    const TPortFailure& openFailure() const { return FOpenFailure; }

signals:
    void opened();
    void bytesArrived(const QByteArray& bytes);
    void closed();

private:
    void closeAndReport();

#ifdef Q_OS_WIN
    std::unique_ptr<TComPort> FPort;
    // What the reader thread posts belongs to one opening; later ones drop it.
    std::atomic<int> FSession{0};
    QString FErrorString;
#else
    void readAvailable();
    void handleError(QSerialPort::SerialPortError error);

    QSerialPort FPort;
#endif
    TPortFailure FOpenFailure;
};

}  // namespace velor
