// The desktop program's application object: one handler for unexpected errors
// escaping any event handler (the error's text is shown and the program goes
// on), and the single-instance guard (a second start activates the first).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

class QLocalServer;
class QLocalSocket;

namespace velor {

class TVelorApplication : public QApplication {
    Q_OBJECT
public:
    TVelorApplication(int& argc, char** argv);
    ~TVelorApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // True when another instance runs: it has been asked to come to the front
    // (and to take `fileName` and `port` when given) and this one should end.
    // Otherwise this instance starts listening.
    bool ActivateRunningInstance(const QString& key, const QString& fileName = {}, const QString& port = {});
    // The window brought to the front when another start asks for it.
    void SetMainWindow(QWidget* window) { FMainWindow = window; }

signals:
    // A later start handed over a file to open or a port to select (either may be empty),
    // emitted once per start after its connection has been closed.
    void Handover(const QString& fileName, const QString& port);

public:
    // Shows the text in an error box; used by the handler above.
    static void ShowUnexpectedError(const QString& text);

private:
    void Activate();
    void FinishHandover(QLocalSocket* client);
    void ActOnHandover(const QByteArray& request);

    QLocalServer* FServer = nullptr;
    QPointer<QWidget> FMainWindow;
};

// The program's name and version, and the desktop entry its windows belong to
// (org.velor.Velor: the desktop finds the icon and groups the windows by it).
void SetApplicationIdentity();
inline constexpr char kDesktopFileName[] = "org.velor.Velor";

// The key of the single-instance guard for the current user.
QString SingleInstanceKey();

}  // namespace velor
