// The yardstick for start-up: a bare Qt window of the main window's size that quits
// once it has been painted, or with --until-closed stays until it is closed.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace {

class TQuitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("velor bare window"));
    window.setFixedSize(1001, 525);
    TQuitAfterPaint quitter;
    if (!app.arguments().contains(QStringLiteral("--until-closed"))) window.installEventFilter(&quitter);
    window.show();
    return app.exec();
}
