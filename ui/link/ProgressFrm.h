// The progress window of a device operation: which operation runs and how far it
// has got. In debug mode it grows into the protocol monitor: the terminal view of
// the characters arriving on the port, the list of frames sent and diagnostic
// lines, and a close button; it then stays open after the operation.
//
// The main window owns one instance and reuses it: Prepare() and show() when the
// port opens, close() when the port closes outside debug mode. Closing resets the
// contents, so the next operation finds the window as if created anew. While an
// operation runs, btnCancel, Escape and the close box ask to stop it (CancelRequested);
// the window stays until the port has closed.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <string_view>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace velor {

class TTerminalView;

enum class TProgressKind { ReadConfig, WriteConfig, ReadClock, WriteClock };

class TProgressForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 369;
    static constexpr int kClientHeight = 89;
    static constexpr int kDebugExtraHeight = 448;
    static constexpr int kCancelRowHeight = 32;      // btnCancel under the progress group
    static constexpr int kMonitorLineLimit = 20000;  // a full read logs about 1700 lines
    static constexpr int kUpdateIntervalMs = 50;     // batching of monitor updates

    explicit TProgressForm(bool withDebug, QWidget* parent = nullptr);
    ~TProgressForm() override;

    // Start of an operation: caption and label of `kind` from the current text
    // table, bar 0. The monitor is cleared separately (ClearMonitor).
    void Prepare(TProgressKind kind);
    // The same with the texts given by the link engine.
    void Prepare(const QString& caption, const QString& label);
    // Sets the texts of the prepared kind again from the current text table.
    void ApplyLanguage();

    void SetProgress(int percent);  // limited to 0..100
    int Progress() const;

    // Debug mode adds the terminal view, the monitor list and the close button.
    void SetDebugMode(bool withDebug);
    // LockControls / UnlockControls: the close button only works between operations.
    void SetCloseEnabled(bool enabled);
    // An operation runs: btnCancel works, and Escape and the close box ask to stop it.
    void SetRunning(bool running);
    bool IsRunning() const { return FRunning; }

    // Debug monitor; all of these do nothing outside debug mode.
    void AddMonitorLine(std::string_view line);
    void ClearMonitor();
    void AppendTerminal(QByteArrayView bytes);
    void SetTerminalActive(bool active);
    bool TerminalActive() const;
    // Shows held-back monitor lines and terminal characters at once.
    void Flush();

signals:
    // The window has been closed (by btnClose or by the program).
    void Closed();
    // The user asks to stop the running operation.
    void CancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void CreateControls();
    void FormCreate();
    // The terminal, the log and btnClose of the debug mode.
    void CreateMonitor();
    void NameMonitors();
    void FormDestroy();
    void ResetContents();
    void FlushMonitor();
    void btnCloseClick();
    void PlaceCancelButton();

    bool FWithDebug = false;
    bool FRunning = false;
    std::optional<TProgressKind> FKind;
    QStringList FPendingLines;
    QTimer FMonitorTimer;

    QGroupBox* gbProgress = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* lmdprProgress = nullptr;
    TTerminalView* adtMonitor = nullptr;
    QPlainTextEdit* memMonitor = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace velor
