// The debug monitor's terminal view: the characters arriving on the serial port
// as a screen of fixed-width lines, control characters written out by name. It
// keeps the last screen lines only, and repaints in batches, so a whole
// configuration transfer (about 110 KB) costs no more than a few updates.
#pragma once

#include <QByteArrayView>
#include <QPlainTextEdit>
#include <QString>
#include <QTimer>
#include <string_view>

namespace velor {

// The visible form of a control character: "<SOH>", "<CR>", "<DEL>", and "<9B>"
// for the C1 range 0x80..0x9F. Empty for a printable character.
QString ControlCharText(unsigned char c);

// A monitor line (UTF-8, may hold control characters and stray bytes) as one
// line of text: control characters by name, nothing that would break the line.
QString MonitorLineText(std::string_view line);

class TTerminalView : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kLineLimit = 2000;       // screen lines kept; older ones scroll away
    static constexpr int kPendingLimit = 65536;   // characters held back before a forced update
    static constexpr int kUpdateIntervalMs = 50;  // batching of updates while characters arrive

    explicit TTerminalView(QWidget* parent = nullptr);

    // Characters are shown only while the view is on (the port is open).
    void SetActive(bool active) { FActive = active; }
    bool Active() const { return FActive; }
    void Append(QByteArrayView bytes);
    // Shows what is held back at once (it is shown shortly anyway).
    void Flush();
    void Clear();
    int Columns() const { return FColumns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Put(const QString& text);
    void NewLine();
    void UpdateColumns();

    QTimer FUpdateTimer;
    QString FPending;
    int FColumns = 40;
    int FColumnsWidth = -1;
    int FColumn = 0;
    bool FAfterCR = false;
    bool FActive = false;
};

}  // namespace velor
