// A main window started in a temporary program folder, with recorded dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "support/QtTestSupport.h"
#include "ui/main/MainFrm.h"
#include "ui/widgets/VclWidgets.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace velor::test {

class MainFormTest : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    // Starts the window; `ini` (when given) is the preferences file's content.
    TMainForm& Start(const QByteArray& ini = {}, const QString& port = {}) {
        if (!ini.isNull()) {
            QFile file(IniPath());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        TMainFormOptions options{AppPath(), QStringLiteral("velor"), [this] { return Clock; }, port,
                                 ListPortsAfterShow};
        Form = std::make_unique<TMainForm>(options);
        return *Form;
    }
    // Shown and active, as keyboard shortcuts need.
    void ShowActive() {
        Form->show();
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    QString AppPath() const { return Folder.path() + QLatin1Char('/'); }
    bool ListPortsAfterShow = false;  // as the program starts
    QString IniPath() const { return AppPath() + QStringLiteral("velor.ini"); }

    template <class W = QWidget>
    W* Find(const QString& name) const {
        W* widget = Form->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    TRadioGroup* Radio(const QString& name) const { return Find<TRadioGroup>(name); }
    TSpinEdit* Spin(const QString& name) const { return Find<TSpinEdit>(name); }
    TComboList* Combo(const QString& name) const { return Find<TComboList>(name); }
    QCheckBox* Check(const QString& name) const { return Find<QCheckBox>(name); }
    // Picks an entry as the user does: selection, then the change handler.
    void Pick(const QString& combo, const QString& text) {
        ASSERT_GE(Combo(combo)->SelectText(text), 0) << text.toStdString();
        emit Combo(combo)->Change();
    }

    QDateTime Clock{QDate(2026, 3, 14), QTime(23, 59, 58)};
    QTemporaryDir Folder;
    RecordingDialogs Dialogs;
    std::unique_ptr<TMainForm> Form;
};

// A main window beside zk400-sim on a pseudo-terminal, selected as its port.
class SimulatorFormTest : public MainFormTest {
public:
    void SetUp() override {
        MainFormTest::SetUp();
        const QString program = QStringLiteral(VELOR_BIN_DIR "/zk400-sim");
        if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "zk400-sim not built";
        Simulator.start(program, Arguments);
        if (!Simulator.waitForStarted(5000) || !Simulator.waitForReadyRead(5000))
            GTEST_SKIP() << "no pseudo-terminal for the simulator";
        Port = QString::fromLocal8Bit(Simulator.readLine()).trimmed();
    }
    void TearDown() override {
        Form.reset();
        Simulator.kill();
        Simulator.waitForFinished(5000);
    }

    QStringList Arguments;  // the simulator's options, set before SetUp
    QProcess Simulator;
    QString Port;
};

}  // namespace velor::test
