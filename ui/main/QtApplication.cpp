#include "ui/main/QtApplication.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <exception>

#include "ui/widgets/QtDialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {

TVelorApplication::TVelorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TVelorApplication::~TVelorApplication() = default;

bool TVelorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowUnexpectedError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowUnexpectedError(QStringLiteral("Unknown exception"));
    }
    return false;
}

void TVelorApplication::ShowUnexpectedError(const QString& text) {
    static bool showing = false;
    if (showing) return;  // an error inside the box itself must not recurse
    showing = true;
    try {
        Dialogs().Message(activeWindow(), Tx(sErrorCaption), text, MessageIcon::Error);
    } catch (...) {
    }
    showing = false;
}

QString SingleInstanceKey() {
    const QByteArray user = qgetenv("USER") + qgetenv("USERNAME") + QDir::homePath().toUtf8();
    return QStringLiteral("velor-") +
           QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(12));
}

bool TVelorApplication::ActivateRunningInstance(const QString& key) {
    QLocalSocket socket;
    socket.connectToServer(key);
    if (socket.waitForConnected(500)) {
        socket.write("activate\n");
        socket.waitForBytesWritten(500);
        socket.disconnectFromServer();
        return true;
    }
    // No instance answers: a server left by a crashed run is removed first.
    QLocalServer::removeServer(key);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = FServer->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            Activate();
        }
    });
    FServer->listen(key);
    return false;
}

void TVelorApplication::Activate() {
    if (!FMainWindow) return;
    if (FMainWindow->isMinimized()) FMainWindow->showNormal();
    FMainWindow->show();
    FMainWindow->raise();
    FMainWindow->activateWindow();
}

}  // namespace velor
