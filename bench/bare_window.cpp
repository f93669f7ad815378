// The yardstick for start-up: a bare Qt window of the main window's size that quits
// once it has been painted, or with --until-closed stays until it is closed. With
// --one-group it holds a single group box with a label, a spin box, a list and a
// button: the first text, fonts and style controls that any window with controls
// pays for, and nothing of Velor's.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class TQuitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

void AddOneGroup(QMainWindow& window) {
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* group = new QGroupBox(QStringLiteral("Cykl:"), central);
    auto* form = new QFormLayout(group);
    auto* period = new QSpinBox(group);
    period->setRange(1, 9999);
    auto* unit = new QComboBox(group);
    unit->addItems({QStringLiteral("minuty"), QStringLiteral("godziny")});
    form->addRow(new QLabel(QStringLiteral("Czas załączenia:"), group), period);
    form->addRow(new QLabel(QStringLiteral("Jednostka:"), group), unit);
    form->addRow(new QPushButton(QStringLiteral("Zapisz"), group));
    layout->addWidget(group);
    layout->addStretch(1);
    window.setCentralWidget(central);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    const bool oneGroup = app.arguments().contains(QStringLiteral("--one-group"));
    window.setWindowTitle(oneGroup ? QStringLiteral("velor window with one group")
                                   : QStringLiteral("velor bare window"));
    window.setFixedSize(1001, 525);
    if (oneGroup) AddOneGroup(window);
    TQuitAfterPaint quitter;
    if (!app.arguments().contains(QStringLiteral("--until-closed"))) window.installEventFilter(&quitter);
    window.show();
    return app.exec();
}
