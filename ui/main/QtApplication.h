// The desktop program's application object: one handler for unexpected errors
// escaping any event handler (the error's text is shown and the program goes
// on), and the single-instance guard (a second start activates the first).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

class QLocalServer;

namespace velor {

class TVelorApplication : public QApplication {
    Q_OBJECT
public:
    TVelorApplication(int& argc, char** argv);
    ~TVelorApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // True when another instance runs: it has been asked to come to the front
    // and this one should end. Otherwise this instance starts listening.
    bool ActivateRunningInstance(const QString& key);
    // The window brought to the front when another start asks for it.
    void SetMainWindow(QWidget* window) { FMainWindow = window; }

    // Shows the text in an error box; used by the handler above.
    static void ShowUnexpectedError(const QString& text);

private:
    void Activate();

    QLocalServer* FServer = nullptr;
    QPointer<QWidget> FMainWindow;
};

// The key of the single-instance guard for the current user.
QString SingleInstanceKey();

}  // namespace velor
