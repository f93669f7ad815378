#include "serial/SerialTransport.h"

#include <QFile>
#include <QMetaObject>
#include <cerrno>
#include <string>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif
#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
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

// What the system says about a port that did not open. QSerialPort names a lock held by
// another program and a refused permission alike, so the file itself is asked.
TPortFailure DiagnoseOpenFailure(const QString& portName, const QSerialPort& port) {
    TPortFailure failure;
    failure.SystemText = port.errorString().toStdString();
#ifdef Q_OS_UNIX
    const bool isPath = portName.startsWith('/') || portName.startsWith("./") || portName.startsWith("../");
    const QString location = isPath ? portName : QStringLiteral("/dev/") + portName;
    failure.Port = location.toStdString();
    const QByteArray path = QFile::encodeName(location);
    struct stat info {};
    const bool known = ::stat(path.constData(), &info) == 0;
    if ((known && !S_ISCHR(info.st_mode)) || port.error() == QSerialPort::UnsupportedOperationError) {
        failure.Kind = TPortFailureKind::NotSerialPort;
    } else if (port.error() == QSerialPort::PermissionError) {
        const bool refused = ::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES;
        failure.Kind = refused ? TPortFailureKind::NoPermission : TPortFailureKind::Busy;
        // Joining the owning group helps only when the group may read and write; nobody
        // should be told to join root's group.
        const bool groupMayUse = (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
        if (refused && known && groupMayUse && info.st_gid != 0) {
            const group* owner = ::getgrgid(info.st_gid);
            failure.Group = owner ? owner->gr_name : std::to_string(info.st_gid);
        }
    }
#else
    failure.Port = portName.toStdString();
    if (port.error() == QSerialPort::PermissionError) failure.Kind = TPortFailureKind::Busy;
#endif
    return failure;
}

}  // namespace

TSerialTransport::TSerialTransport(QObject* parent) : QObject(parent) {
    connect(&FPort, &QSerialPort::readyRead, this, &TSerialTransport::readAvailable);
    connect(&FPort, &QSerialPort::errorOccurred, this, &TSerialTransport::handleError);
}

TSerialTransport::~TSerialTransport() {
    // No signals from a half-destroyed object.
    FPort.disconnect(this);
    if (FPort.isOpen()) FPort.close();
}

TSerialTransport::OpenResult TSerialTransport::open(const QString& portName) {
    if (FPort.isOpen()) return OpenResult::Opened;
    FPort.setPortName(portName);
    FPort.setBaudRate(kBaudRate);
    FPort.setDataBits(QSerialPort::Data8);
    FPort.setParity(QSerialPort::NoParity);
    FPort.setStopBits(QSerialPort::OneStop);
    FPort.setFlowControl(QSerialPort::NoFlowControl);
    FPort.setReadBufferSize(kReadBufferSize);
    if (!FPort.open(QIODevice::ReadWrite)) {
        FOpenFailure = DiagnoseOpenFailure(portName, FPort);
        return FPort.error() == QSerialPort::DeviceNotFoundError ? OpenResult::NoSuchPort
                                                                 : OpenResult::OpenError;
    }
    FOpenFailure = {};
    // A pseudo-terminal has no modem lines; failing to set them is harmless.
    FPort.setDataTerminalReady(true);
    FPort.setRequestToSend(true);
    FPort.clearError();
    SetLowLatency(FPort);
    QMetaObject::invokeMethod(this, &TSerialTransport::opened, Qt::QueuedConnection);
    return OpenResult::Opened;
}

void TSerialTransport::close() {
    if (FPort.isOpen()) closeAndReport();
}

bool TSerialTransport::isOpen() const {
    return FPort.isOpen();
}

void TSerialTransport::write(std::string_view bytes) {
    if (FPort.isOpen()) FPort.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QString TSerialTransport::errorString() const {
    return FPort.errorString();
}

void TSerialTransport::readAvailable() {
    const QByteArray bytes = FPort.readAll();
    if (!bytes.isEmpty()) emit bytesArrived(bytes);
}

void TSerialTransport::handleError(QSerialPort::SerialPortError error) {
    // The port went away (adapter unplugged, terminal hung up): the line is closed.
    // A hung-up terminal reads as end of file, which arrives as a read error.
    const bool lost = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (lost && FPort.isOpen()) closeAndReport();
}

void TSerialTransport::closeAndReport() {
    FPort.close();
    QMetaObject::invokeMethod(this, &TSerialTransport::closed, Qt::QueuedConnection);
}

}  // namespace velor
