/*
 * Application object that catches any exception escaping event delivery, reports its text in an
 * error box and keeps running. It also runs a single-instance handshake over a local socket named
 * by a per-user key. A later start connects, sends "activate" and optional "open" and "port"
 * lines, and returns true so it can end. The first start finds no listener, listens itself, and on
 * each connection raises the main window and turns "open" and "port" lines into Handover signals.
 */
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
        // A caught exception makes the event count as unhandled (false) instead of ending the
        // program.
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // what() returns narrow text, which is read here in the local 8-bit encoding.
        ShowUnexpectedError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowUnexpectedError(QStringLiteral("Unknown exception"));
    }
    return false;
}

void TVelorApplication::ShowUnexpectedError(const QString& text) {
    // The flag is static because ShowUnexpectedError is static. An exception raised while the box
    // is up reaches notify again and is dropped here.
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
    // USER and USERNAME cover both environment conventions, and the home path separates users
    // further. The key is "velor-" plus the first 12 hex digits of their SHA-1.
    const QByteArray user = qgetenv("USER") + qgetenv("USERNAME") + QDir::homePath().toUtf8();
    return QStringLiteral("velor-") +
           QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(12));
}

// A later start writes one line per request: "activate", then "open PATH" and
// "port PATH" for what it was given; the paths are UTF-8.
bool TVelorApplication::ActivateRunningInstance(const QString& key, const QString& fileName, const QString& port) {
    QLocalSocket socket;
    socket.connectToServer(key);
    // A connection within 500 ms means an instance is listening; its reply is not awaited.
    if (socket.waitForConnected(500)) {
        QByteArray request = "activate\n";
        if (!fileName.isEmpty()) request += "open " + fileName.toUtf8() + '\n';
        if (!port.isEmpty()) request += "port " + port.toUtf8() + '\n';
        socket.write(request);
        socket.waitForBytesWritten(500);
        socket.disconnectFromServer();
        return true;
    }
    // No instance answers: a server left by a crashed run is removed first.
    QLocalServer::removeServer(key);
    FServer = new QLocalServer(this);
    // UserAccessOption limits the socket to the current user.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        // All pending connections are drained in one signal, because several may queue before it
        // is handled.
        while (QLocalSocket* client = FServer->nextPendingConnection()) {
            connect(client, &QLocalSocket::readyRead, this, [this, client] { ReadHandover(client); });
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            Activate();
            ReadHandover(client);  // what arrived with the connection
        }
    });
    FServer->listen(key);
    return false;
}

void TVelorApplication::ReadHandover(QLocalSocket* client) {
    while (client->canReadLine()) {
        // canReadLine guarantees a whole line, so chopped(1) removes just the newline. For
        // example, "open /a.cfg\n" gives verb "open" and value "/a.cfg". A line without a space,
        // such as "activate", has an empty value and is skipped, since activation already happened
        // on connect.
        const QByteArray line = client->readLine().chopped(1);
        const int space = line.indexOf(' ');
        const QByteArray verb = line.left(space);
        const QString value = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1));
        if (value.isEmpty()) continue;
        if (verb == "open") emit Handover(value, {});
        if (verb == "port") emit Handover({}, value);
    }
}

void TVelorApplication::Activate() {
    if (!FMainWindow) return;
    // A minimized window is restored first, because show alone leaves it minimized.
    if (FMainWindow->isMinimized()) FMainWindow->showNormal();
    FMainWindow->show();
    FMainWindow->raise();
    FMainWindow->activateWindow();
}

}  // namespace velor
