// TSerialTransport on Windows: the Win32 COM port, whose reader thread posts
// what arrives to the event loop.
#include <QMetaObject>

#include "serial/ComPort.h"
#include "serial/SerialTransport.h"

namespace velor {

TSerialTransport::TSerialTransport(QObject* parent) : QObject(parent) {
    FPort = std::make_unique<TComPort>(
        [this](std::string bytes) {
            const int session = FSession;
            QMetaObject::invokeMethod(
                this,
                [this, session, arrived = QByteArray::fromStdString(bytes)] {
                    if (session == FSession && FPort->IsOpen()) emit bytesArrived(arrived);
                },
                Qt::QueuedConnection);
        },
        [this] {
            // The port went away (adapter unplugged): the line is closed.
            const int session = FSession;
            QMetaObject::invokeMethod(
                this,
                [this, session] {
                    if (session == FSession && FPort->IsOpen()) closeAndReport();
                },
                Qt::QueuedConnection);
        });
}

// The reader ends before the object goes; what it posted goes with the object.
TSerialTransport::~TSerialTransport() {
    FPort->Close();
}

TSerialTransport::OpenResult TSerialTransport::open(const QString& portName) {
    if (FPort->IsOpen()) return OpenResult::Opened;
    ++FSession;
    TPortFailure failure;
    bool missing = false;
    if (!FPort->Open(portName.toStdString(), failure, missing)) {
        FErrorString = QString::fromStdString(failure.SystemText);
        FOpenFailure = failure;
        return missing ? OpenResult::NoSuchPort : OpenResult::OpenError;
    }
    FOpenFailure = {};
    FErrorString.clear();
    QMetaObject::invokeMethod(this, &TSerialTransport::opened, Qt::QueuedConnection);
    return OpenResult::Opened;
}

void TSerialTransport::close() {
    if (FPort->IsOpen()) closeAndReport();
}

bool TSerialTransport::isOpen() const {
    return FPort->IsOpen();
}

void TSerialTransport::write(std::string_view bytes) {
    FPort->Write(bytes);
}

QString TSerialTransport::errorString() const {
    return FErrorString;
}

void TSerialTransport::closeAndReport() {
    FPort->Close();
    QMetaObject::invokeMethod(this, &TSerialTransport::closed, Qt::QueuedConnection);
}

}  // namespace velor
