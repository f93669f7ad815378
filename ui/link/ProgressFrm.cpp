/*
 * A progress dialog for link operations: a caption, a label and a percentage bar, a cancel button
 * and, in debug mode, a serial terminal view, a text log and a close button. The constructor
 * builds the lasting controls first, then FormCreate sizes the window and adds the debug-only
 * ones; SetDebugMode removes those with FormDestroy and builds them again, so adtMonitor,
 * memMonitor and btnClose can be null and the methods that touch them check for that. Log lines
 * wait in FPendingLines until FlushMonitor writes them in one append, called from a single-shot
 * timer or once enough lines pile up. FRunning, set through SetRunning, decides whether the close
 * box and Escape ask to cancel instead of closing.
 */
#include "ui/link/ProgressFrm.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/DialogFit.h"
#include "ui/widgets/TerminalView.h"
#include "ui/widgets/UiText.h"

namespace velor {

namespace {

struct TKindTexts {
    TextId caption;
    TextId label;
};

// Indexed by the integer value of TProgressKind, so the rows must stay in that enum's order.
constexpr TKindTexts kKindTexts[] = {
    {sReadCaption, sReadProgress},
    {sWriteCaption, sWriteProgress},
    {sReadDTCaption, sReadDTProgress},
    {sWriteDTCaption, sWriteDTProgress},
};

constexpr int kPendingLineLimit = 1000;  // monitor lines held back before a forced update

}  // namespace

// FWithDebug is set before CreateControls and FormCreate run, and CreateControls comes first so
// btnCancel exists when FormCreate places it.
TProgressForm::TProgressForm(bool withDebug, QWidget* parent) : QDialog(parent), FWithDebug(withDebug) {
    CreateControls();
    FormCreate();
}

// Stops the log timer and deletes the debug controls.
TProgressForm::~TProgressForm() {
    FormDestroy();
}

void TProgressForm::CreateControls() {
    setObjectName("ProgressForm");
    // The close box asks to stop the operation, as btnCancel does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    QFont controlFont = font();
    controlFont.setStyleHint(QFont::SansSerif);
    // A fixed 11-pixel sans-serif font for every control, whatever the system font.
    controlFont.setPixelSize(11);
    setFont(controlFont);

    gbProgress = new QGroupBox(this);
    gbProgress->setObjectName("gbProgress");
    gbProgress->setGeometry(6, 2, 358, 81);

    lblProgress = new QLabel(gbProgress);
    lblProgress->setObjectName("lblProgress");
    lblProgress->setAlignment(Qt::AlignCenter);

    lmdprProgress = new QProgressBar(gbProgress);
    lmdprProgress->setObjectName("lmdprProgress");
    lmdprProgress->setRange(0, 100);
    lmdprProgress->setValue(0);
    lmdprProgress->setTextVisible(true);
    lmdprProgress->setFormat(QStringLiteral("%p%"));
    lmdprProgress->setAlignment(Qt::AlignCenter);
    // A grey bar with white percentage text instead of the palette's highlight.
    QPalette barPalette = lmdprProgress->palette();
    barPalette.setColor(QPalette::Highlight, QColor(0x80, 0x80, 0x80));
    barPalette.setColor(QPalette::HighlightedText, Qt::white);
    lmdprProgress->setPalette(barPalette);

    auto* layout = new QVBoxLayout(gbProgress);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(lblProgress);
    layout->addWidget(lmdprProgress);

    btnCancel = new QPushButton(Tx(sCancel), this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setAutoDefault(false);
    // Enabled only while SetRunning(true) holds.
    btnCancel->setEnabled(false);
    // The click is passed on as CancelRequested; the dialog does not stop anything itself.
    connect(btnCancel, &QPushButton::clicked, this, &TProgressForm::CancelRequested);

    // Single-shot: started by the first waiting line, so lines arriving within kUpdateIntervalMs
    // reach the log in one append.
    FMonitorTimer.setSingleShot(true);
    FMonitorTimer.setInterval(kUpdateIntervalMs);
    connect(&FMonitorTimer, &QTimer::timeout, this, &TProgressForm::FlushMonitor);

    // Gives the caption and label texts and sets FKind from the start.
    Prepare(TProgressKind::ReadConfig);
}

void TProgressForm::FormCreate() {
    // The height adds the debug controls' space in debug mode, or the cancel button's row
    // otherwise.
    setFixedSize(kClientWidth, kClientHeight + (FWithDebug ? kDebugExtraHeight : kCancelRowHeight));
    if (FWithDebug) CreateMonitor();
    PlaceCancelButton();
    FitDialogToScreen(*this, {btnClose, btnCancel});
}

// Under the progress group; in debug mode beside btnClose.
void TProgressForm::PlaceCancelButton() {
    // In debug mode at y 504 beside btnClose (x 150); otherwise centred under the progress group.
    if (FWithDebug)
        btnCancel->setGeometry(235, 504, 75, 25);
    else
        btnCancel->setGeometry((kClientWidth - 75) / 2, kClientHeight, 75, 25);
}

void TProgressForm::CreateMonitor() {
    adtMonitor = new TTerminalView(this);
    adtMonitor->setObjectName("adtMonitor");
    adtMonitor->setGeometry(6, 88, 358, 200);

    memMonitor = new QPlainTextEdit(this);
    memMonitor->setObjectName("memMonitor");
    memMonitor->setGeometry(6, 296, 358, 200);
    memMonitor->setReadOnly(true);
    memMonitor->setUndoRedoEnabled(false);
    memMonitor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMonitor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memMonitor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Past kMonitorLineLimit lines the oldest are dropped.
    memMonitor->setMaximumBlockCount(kMonitorLineLimit);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(11);
    memMonitor->setFont(fixed);

    // A fixed caption, not a text-table entry: the same in both languages.
    btnClose = new QPushButton(QStringLiteral("Zamknij"), this);
    btnClose->setObjectName("btnClose");
    btnClose->setGeometry(150, 504, 75, 25);
    btnClose->setAutoDefault(false);
    btnClose->setEnabled(false);
    connect(btnClose, &QPushButton::clicked, this, &TProgressForm::btnCloseClick);

    // Named now in the current language; ApplyLanguage renames them after a language change.
    NameMonitors();
    // Explicitly shown, because they may be added after the dialog is already visible.
    for (QWidget* control : {static_cast<QWidget*>(adtMonitor), static_cast<QWidget*>(memMonitor),
                             static_cast<QWidget*>(btnClose)})
        control->show();
}

// Waiting log lines are dropped, not written, and the pointers set to null so later calls see no
// debug controls.
void TProgressForm::FormDestroy() {
    FMonitorTimer.stop();
    FPendingLines.clear();
    delete adtMonitor;
    delete memMonitor;
    delete btnClose;
    adtMonitor = nullptr;
    memMonitor = nullptr;
    btnClose = nullptr;
}

// Rebuilds only on a real change; FormCreate sets the height again for the new mode.
void TProgressForm::SetDebugMode(bool withDebug) {
    if (withDebug == FWithDebug) return;
    FormDestroy();
    FWithDebug = withDebug;
    FormCreate();
}

void TProgressForm::Prepare(TProgressKind kind) {
    const TKindTexts& texts = kKindTexts[static_cast<int>(kind)];
    Prepare(Tx(texts.caption), Tx(texts.label));
    // Set after the two-argument Prepare, which clears FKind; the other order would leave it
    // empty.
    FKind = kind;
}

void TProgressForm::Prepare(const QString& caption, const QString& label) {
    // Caller-given texts clear FKind, so ApplyLanguage keeps those texts instead of replacing
    // them.
    FKind.reset();
    setWindowTitle(caption);
    lblProgress->setText(label);
    SetProgress(0);
}

void TProgressForm::NameMonitors() {
    if (!adtMonitor) return;
    NameControl(adtMonitor, {Tx(sAccSerialTerminal)});
    NameControl(memMonitor, {Tx(sAccExchangeLog)});
}

void TProgressForm::ApplyLanguage() {
    btnCancel->setText(Tx(sCancel));
    NameMonitors();
    // Without a kind the caption and label are the caller's texts and stay as they are.
    if (!FKind) return;
    const TKindTexts& texts = kKindTexts[static_cast<int>(*FKind)];
    setWindowTitle(Tx(texts.caption));
    lblProgress->setText(Tx(texts.label));
}

void TProgressForm::SetProgress(int percent) {
    // Out-of-range values are clamped: 150 shows 100%, -5 shows 0%.
    lmdprProgress->setValue(std::clamp(percent, 0, 100));
}

int TProgressForm::Progress() const {
    return lmdprProgress->value();
}

void TProgressForm::SetCloseEnabled(bool enabled) {
    if (btnClose) btnClose->setEnabled(enabled);
}

void TProgressForm::SetRunning(bool running) {
    FRunning = running;
    btnCancel->setEnabled(running);
    // Keyboard focus goes to the cancel button while an operation runs.
    if (running) btnCancel->setFocus();
}

// Does nothing without the debug log. The 1000th waiting line writes them all at once; otherwise
// the timer started by the first waiting line decides when, and later lines do not restart it.
void TProgressForm::AddMonitorLine(std::string_view line) {
    if (!memMonitor) return;
    FPendingLines.append(MonitorLineText(line));
    if (FPendingLines.size() >= kPendingLineLimit)
        FlushMonitor();
    else if (!FMonitorTimer.isActive())
        FMonitorTimer.start();
}

void TProgressForm::ClearMonitor() {
    if (!memMonitor) return;
    FMonitorTimer.stop();
    FPendingLines.clear();
    memMonitor->clear();
}

// Stops the timer, so a forced write leaves no timed one behind, joins the waiting lines with
// newlines into one append and scrolls to the last line.
void TProgressForm::FlushMonitor() {
    FMonitorTimer.stop();
    if (!memMonitor || FPendingLines.isEmpty()) return;
    memMonitor->appendPlainText(FPendingLines.join(QChar('\n')));
    FPendingLines.clear();
    QScrollBar* bar = memMonitor->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TProgressForm::AppendTerminal(QByteArrayView bytes) {
    if (adtMonitor) adtMonitor->Append(bytes);
}

void TProgressForm::SetTerminalActive(bool active) {
    if (adtMonitor) adtMonitor->SetActive(active);
}

bool TProgressForm::TerminalActive() const {
    return adtMonitor && adtMonitor->Active();
}

void TProgressForm::Flush() {
    FlushMonitor();
    if (adtMonitor) adtMonitor->Flush();
}

// Called when the window closes, so the next operation starts at 0% with an empty log and
// terminal.
void TProgressForm::ResetContents() {
    SetProgress(0);
    ClearMonitor();
    if (adtMonitor) adtMonitor->Clear();
}

// A close() from code is not spontaneous, so closeEvent accepts it.
void TProgressForm::btnCloseClick() {
    btnClose->setEnabled(false);
    close();
}

void TProgressForm::closeEvent(QCloseEvent* event) {
    // From the window system (the close box, Alt+F4): during an operation a request
    // to stop it; afterwards only when btnClose would work.
    if (event->spontaneous() && (FRunning || !(btnClose && btnClose->isEnabled()))) {
        event->ignore();
        if (FRunning) emit CancelRequested();
        return;
    }
    event->accept();
    // Reset after accepting, then Closed tells listeners the window is gone.
    ResetContents();
    emit Closed();
}

// Escape asks to stop a running operation; it never closes the window itself.
void TProgressForm::reject() {
    // QDialog::reject is not called, so Escape never hides the dialog.
    if (FRunning) emit CancelRequested();
}

}  // namespace velor
