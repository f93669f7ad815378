/*
 * Turns raw serial bytes into a read-only terminal screen. Append walks each byte: it folds CR, LF
 * and CR LF into one line break, spells control bytes out through ControlCharText, and breaks
 * lines at FColumns cells, collecting the result in FPending. Flush writes FPending to the end of
 * the document in one insert and scrolls to the bottom. It runs from the single-shot timer, or at
 * once when the held text reaches kPendingLimit. UpdateColumns derives the line width from the
 * widget width and font, and records the width it used so Append can notice a resize it missed.
 */
#include "ui/widgets/TerminalView.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <array>

namespace velor {

namespace {

// Indexed directly by the byte value 0x00..0x1F, so the array must keep exactly these 32 entries
// in order.
constexpr std::array<const char*, 32> kC0Names = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                                  "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                                  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                                  "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// A floor for the line width, so a very narrow view still wraps at 16 cells rather than at one or
// two.
constexpr int kMinColumns = 16;

bool IsControl(unsigned c) {
    // C0 controls, DEL, and the C1 range 0x80..0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

QString ControlCharText(unsigned char c) {
    if (c < 0x20) return QStringLiteral("<%1>").arg(QLatin1StringView(kC0Names[c]));
    if (c == 0x7F) return QStringLiteral("<DEL>");
    // Two upper-case hex digits; for example, 0x9B gives "<9B>". toUpper leaves the brackets
    // alone.
    if (c >= 0x80 && c <= 0x9F) return QStringLiteral("<%1>").arg(unsigned(c), 2, 16, QChar('0')).toUpper();
    return {};
}

QString MonitorLineText(std::string_view line) {
    // Bytes that are not valid UTF-8 become replacement characters, which are printable and are
    // kept as they are.
    const QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        // The cast loses nothing, because IsControl only passes code points below 0xA0.
        if (IsControl(ch.unicode()))
            out += ControlCharText(static_cast<unsigned char>(ch.unicode()));
        else
            out += ch;
    }
    return out;
}

TTerminalView::TTerminalView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMaximumBlockCount(kLineLimit);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(11);
    setFont(fixed);
    FUpdateTimer.setSingleShot(true);
    FUpdateTimer.setInterval(kUpdateIntervalMs);
    connect(&FUpdateTimer, &QTimer::timeout, this, &TTerminalView::Flush);
    UpdateColumns();
}

void TTerminalView::Append(QByteArrayView bytes) {
    // Bytes that arrive while the view is off are dropped, not held back.
    if (!FActive || bytes.isEmpty()) return;
    if (width() != FColumnsWidth) UpdateColumns();  // resized while hidden: no resize event yet
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        // CR breaks the line at once and marks FAfterCR, so the LF that follows is swallowed:
        // "A\r\nB" gives one break, not two.
        if (c == '\r') {
            NewLine();
            FAfterCR = true;
            continue;
        }
        if (c == '\n') {
            if (!FAfterCR) NewLine();
            FAfterCR = false;
            continue;
        }
        FAfterCR = false;
        if (IsControl(c)) {
            Put(ControlCharText(c));
        } else {
            // The line is wrapped before the character is placed. With FColumns 40, the 41st
            // printable character opens a new line.
            if (FColumn >= FColumns) NewLine();
            FPending += QChar(c);  // Latin-1: one byte, one cell
            ++FColumn;
        }
    }
    // The timer is started only if it is idle, not restarted. A steady stream is therefore shown
    // every 50 ms, rather than being postponed for as long as bytes keep coming.
    if (FPending.size() >= kPendingLimit)
        Flush();
    else if (!FUpdateTimer.isActive())
        FUpdateTimer.start();
}

void TTerminalView::Put(const QString& text) {
    // A name is kept whole. With FColumns 16 and FColumn 14, "<ESC>" (5 cells) moves to a new
    // line. On an empty line it is placed even if it is longer than the line.
    if (FColumn > 0 && FColumn + text.size() > FColumns) NewLine();
    FPending += text;
    FColumn += int(text.size());
}

void TTerminalView::NewLine() {
    FPending += QChar('\n');
    FColumn = 0;
}

void TTerminalView::Flush() {
    // Stopped so that a manual flush is not followed by a second, empty one from the timer.
    FUpdateTimer.stop();
    if (FPending.isEmpty()) return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(FPending);
    FPending.clear();
    // Lines beyond kLineLimit are dropped by the block limit set in the constructor, and the view
    // then follows the newest line.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TTerminalView::Clear() {
    FUpdateTimer.stop();
    FPending.clear();
    FColumn = 0;
    FAfterCR = false;
    // The line state is reset too, so the next byte starts at column 0 and a leftover CR does not
    // swallow its LF.
    clear();
}

void TTerminalView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    UpdateColumns();
}

// As many cells as fit beside the scroll bar; lines already shown keep their length.
void TTerminalView::UpdateColumns() {
    // The advance of '0' is the cell width. It is kept at 1 or more so the division below never
    // divides by zero.
    const int cell = std::max(1, fontMetrics().horizontalAdvance(QChar('0')));
    const int margins = 2 * frameWidth() + 2 * int(document()->documentMargin()) + 2;
    const int room = width() - margins - verticalScrollBar()->sizeHint().width();
    // For example, width 400, margins 12, scroll bar 17 and cell 7 leave 371 pixels, which is 53
    // columns.
    FColumns = std::max(kMinColumns, room / cell);
    FColumnsWidth = width();
}

}  // namespace velor
