#include "link/SerialTransport.h"

#include <QMetaObject>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace velor {

namespace {

// Without it a USB serial adapter may hold received characters for up to 16 ms,
// which adds up over the hundreds of exchanges of a transfer. A pseudo-terminal
// has no such flag: the failure is of no concern.
void SetLowLatency([[maybe_unused]] QSerialPort& port) {
#ifdef Q_OS_LINUX
    serial_struct serial{};
    const int fd = static_cast<int>(port.handle());
    if (::ioctl(fd, TIOCGSERIAL, &serial) == 0) {
        serial.flags |= ASYNC_LOW_LATENCY;
        ::ioctl(fd, TIOCSSERIAL, &serial);
    }
#endif
}

}  // namespace

SerialTransport::SerialTransport(QObject* parent) : QObject(parent) {
    connect(&FPort, &QSerialPort::readyRead, this, &SerialTransport::readAvailable);
    connect(&FPort, &QSerialPort::errorOccurred, this, &SerialTransport::handleError);
}

SerialTransport::~SerialTransport() {
    // No signals from a half-destroyed object.
    FPort.disconnect(this);
    if (FPort.isOpen()) FPort.close();
}

SerialTransport::OpenResult SerialTransport::open(const QString& portName) {
    if (FPort.isOpen()) return OpenResult::Opened;
    FPort.setPortName(portName);
    FPort.setBaudRate(kBaudRate);
    FPort.setDataBits(QSerialPort::Data8);
    FPort.setParity(QSerialPort::NoParity);
    FPort.setStopBits(QSerialPort::OneStop);
    FPort.setFlowControl(QSerialPort::NoFlowControl);
    FPort.setReadBufferSize(kReadBufferSize);
    if (!FPort.open(QIODevice::ReadWrite)) {
        return FPort.error() == QSerialPort::DeviceNotFoundError ? OpenResult::NoSuchPort
                                                                 : OpenResult::OpenError;
    }
    // A pseudo-terminal has no modem lines; failing to set them is harmless.
    FPort.setDataTerminalReady(true);
    FPort.setRequestToSend(true);
    FPort.clearError();
    SetLowLatency(FPort);
    QMetaObject::invokeMethod(this, &SerialTransport::opened, Qt::QueuedConnection);
    return OpenResult::Opened;
}

void SerialTransport::close() {
    if (FPort.isOpen()) closeAndReport();
}

bool SerialTransport::isOpen() const {
    return FPort.isOpen();
}

void SerialTransport::write(std::string_view bytes) {
    if (FPort.isOpen()) FPort.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QString SerialTransport::errorString() const {
    return FPort.errorString();
}

void SerialTransport::readAvailable() {
    const QByteArray bytes = FPort.readAll();
    if (!bytes.isEmpty()) emit bytesArrived(bytes);
}

void SerialTransport::handleError(QSerialPort::SerialPortError error) {
    // The port went away (adapter unplugged, terminal hung up): the line is closed.
    // A hung-up terminal reads as end of file, which arrives as a read error.
    const bool lost = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (lost && FPort.isOpen()) closeAndReport();
}

void SerialTransport::closeAndReport() {
    FPort.close();
    QMetaObject::invokeMethod(this, &SerialTransport::closed, Qt::QueuedConnection);
}

}  // namespace velor
