#include "ui/main/VelorApplication.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <exception>

#include "core/Version.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/UiText.h"

namespace velor {
namespace {

// A request names at most a file and a port; anything longer is not one.
constexpr qint64 kMaxHandoverBytes = 64 * 1024;

}  // namespace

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

void SetApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("velor"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopFileName));
}

QString SingleInstanceKey() {
    const QByteArray user = qgetenv("USER") + qgetenv("USERNAME") + QDir::homePath().toUtf8();
    return QStringLiteral("velor-") +
           QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(12));
}

// A later start writes one line per request: "activate", then "open PATH" and
// "port PATH" for what it was given; the paths are UTF-8.
bool TVelorApplication::ActivateRunningInstance(const QString& key, const QString& fileName,
                                                const QString& port) {
    QLocalSocket socket;
    socket.connectToServer(key);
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
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = FServer->nextPendingConnection()) {
            // The request is complete when the later start hangs up; only then is it acted on.
            connect(client, &QLocalSocket::readyRead, this, [client] {
                if (client->bytesAvailable() > kMaxHandoverBytes) client->abort();
            });
            connect(client, &QLocalSocket::disconnected, this, [this, client] { FinishHandover(client); });
            if (client->state() == QLocalSocket::UnconnectedState) FinishHandover(client);
        }
    });
    FServer->listen(key);
    return false;
}

// The socket is done with before anything is shown: the open file's question or an
// error box runs an event loop in which the socket may go away.
void TVelorApplication::FinishHandover(QLocalSocket* client) {
    if (client->property("finished").toBool()) return;
    client->setProperty("finished", true);
    const QByteArray request =
        client->bytesAvailable() <= kMaxHandoverBytes ? client->readAll() : QByteArray();
    client->disconnect(this);
    client->close();
    client->deleteLater();
    QTimer::singleShot(0, this, [this, request] { ActOnHandover(request); });
}

void TVelorApplication::ActOnHandover(const QByteArray& request) {
    Activate();
    QString fileName, port;
    QList<QByteArray> lines = request.split('\n');
    lines.removeLast();  // empty after the last newline, or a line the sender did not finish
    for (const QByteArray& line : lines) {
        const int space = line.indexOf(' ');
        const QByteArray verb = line.left(space);
        const QString value = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1));
        if (verb == "open") fileName = value;
        if (verb == "port") port = value;
    }
    if (!fileName.isEmpty() || !port.isEmpty()) emit Handover(fileName, port);
}

void TVelorApplication::Activate() {
    if (!FMainWindow) return;
    if (FMainWindow->isMinimized()) FMainWindow->showNormal();
    FMainWindow->show();
    FMainWindow->raise();
    FMainWindow->activateWindow();
}

}  // namespace velor
