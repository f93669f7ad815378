/*
 * Builds the day and month schedule editor and routes each user action to a TDayEditModel, which
 * holds the rules and the state. FormCreate lays out the controls and colours the dial rings and
 * the hour bars. It then builds the model on the dial's and bar's cores, loads it from the
 * settings and picks a first month and day kind. The list and button handlers (apart from OK) and
 * the timer handlers pass the list selections or the hit ring, band and segment to the model, then
 * call SyncView. SyncView copies the model's view into the widgets. Only btnOKClick writes the
 * settings back; Cancel just rejects.
 */
#include "ui/schedule/DayEditFrm.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <iterator>
#include <utility>

#include "i18n/Languages.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/DialogFit.h"
#include "ui/widgets/LogoWidget.h"
#include "ui/widgets/RelayColours.h"
#include "ui/widgets/RelayLegend.h"
#include "ui/widgets/qel3Timers.h"

namespace velor {
namespace {

// fromStdString reads the bytes as UTF-8, the form Text, FormatText and the model hand back.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The array position is the row index SelectedRows reports to the model: row 0 is the Monday kind
// and the last row the holiday kind.
constexpr TextId kDayNames[kDayKindCount] = {sMonday, sTuesday,  sWednesday, sThursday,
                                             sFriday, sSaturday, sSunday,    sHoliday};
// As for the days, the row index is the month index the model receives, row 0 being January.
constexpr TextId kMonthNames[kMonthCount] = {sJanuary, sFebruary, sMarch,     sApril,   sMay,      sJune,
                                             sJuly,    sAugust,   sSeptember, sOctober, sNovember, sDecember};

// Builds a one-column, read-only list of `count` rows whose captions come from `items`; the rows
// are created once, in the language current at that moment.
QTreeWidget* MakeList(QWidget* parent, const char* name, const QRect& geometry, const QString& column,
                      const TextId* items, int count) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setColumnCount(1);
    list->setHeaderLabels({column});
    list->header()->resizeSection(0, 156);
    list->setRootIsDecorated(false);
    // Extended selection lets Ctrl and Shift pick several rows, which reach the model together as
    // one selection for Paste and Clear.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Selection stays visible without the focus.
    QPalette pal = list->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(pal);
    for (int i = 0; i < count; ++i) list->addTopLevelItem(new QTreeWidgetItem({Q(Text(items[i]))}));
    return list;
}

// Buttons are 75×25 and not auto-default, so a focused Copy or Paste button does not become the
// default; Enter still goes to OK.
QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, y, 75, 25);
    button->setAutoDefault(false);
    return button;
}

// Each legend line is 345×16 px; `bold` only changes this label's own copy of the font.
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(x, y, 345, 16);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// Returns the selected row indices in ascending order, or an empty selection when nothing is
// picked; the model gets indices, not items.
TDayEditModel::TSelection SelectedRows(const QTreeWidget* list) {
    TDayEditModel::TSelection rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected()) rows.push_back(i);
    return rows;
}

}  // namespace

// The copied members are set before FormCreate runs, which needs FModes and FEditedRelay for the
// model and the cursors. The flags give the title bar minimise and close buttons but no maximise
// button.
TDayEditForm::TDayEditForm(TSettings& settings, int editedRelay, const std::array<int, kRelayCount>& modes,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FSettings(settings),
      FEditedRelay(editedRelay),
      FModes(modes) {
    setObjectName("DayEditForm");
    FormCreate();
}

// FModel is destroyed after this body but before QDialog deletes the child widgets. Removing the
// filters here keeps a FocusOut on lvDays during that deletion from calling lvDaysExit on a model
// that is already gone.
TDayEditForm::~TDayEditForm() {
    // Focus changes while the children go away must not reach the model.
    lvDays->removeEventFilter(this);
    q3BTTimerSegment->removeEventFilter(this);
}

// Places every control at fixed pixel positions in a 937×721 window and sets the captions; it
// connects no signals, FormCreate does that.
void TDayEditForm::CreateControls() {
    setWindowTitle(Q(Text(sDayEditorCaption)));
    setFixedSize(937, 721);

    gbDay = new QGroupBox(Q(Text(sDayGroup)), this);
    gbDay->setObjectName("gbDay");
    gbDay->setGeometry(8, 8, 553, 537);
    q3CTTimerSegment = new Tqel3CircleTimer(gbDay);
    q3CTTimerSegment->setObjectName("q3CTTimerSegment");
    q3CTTimerSegment->setGeometry(8, 16, 536, 512);
    imgLogo = new QLabel(q3CTTimerSegment);
    imgLogo->setObjectName("imgLogo");
    imgLogo->setPixmap(LogoPicture(160));
    // The logo is centred on the dial: x = (536 − 160) / 2 = 188, y = (512 − 160) / 2 = 176.
    // Because it ignores the mouse, clicks over it still reach the dial's segments.
    imgLogo->setGeometry((536 - 160) / 2, (512 - 160) / 2, 160, 160);
    imgLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

    gbHour = new QGroupBox(Q(Text(sHourGroup)), this);
    gbHour->setObjectName("gbHour");
    gbHour->setGeometry(8, 552, 553, 161);
    q3BTTimerSegment = new Tqel3BarTimer(gbHour);
    q3BTTimerSegment->setObjectName("q3BTTimerSegment");
    q3BTTimerSegment->setGeometry(8, 16, 536, 132);

    gbDays = new QGroupBox(Q(Text(sDaysGroup)), this);
    gbDays->setObjectName("gbDays");
    gbDays->setGeometry(568, 8, 177, 329);
    lvDays =
        MakeList(gbDays, "lvDays", QRect(8, 16, 160, 225), Q(Text(sDayColumn)), kDayNames, kDayKindCount);
    btnApplyDay = MakeButton(gbDays, "btnApplyDay", 8, 264, QStringLiteral("Zastosuj"));
    btnResetDay = MakeButton(gbDays, "btnResetDay", 96, 264, Q(Text(sClear)));
    btnCopyDay = MakeButton(gbDays, "btnCopyDay", 8, 295, Q(Text(sCopy)));
    btnPasteDay = MakeButton(gbDays, "btnPasteDay", 96, 295, Q(Text(sPaste)));

    gbMonths = new QGroupBox(Q(Text(sMonthsGroup)), this);
    gbMonths->setObjectName("gbMonths");
    gbMonths->setGeometry(752, 8, 177, 329);
    lvMonths = MakeList(gbMonths, "lvMonths", QRect(8, 16, 160, 233), Q(Text(sMonthColumn)), kMonthNames,
                        kMonthCount);
    btnApplyMonth = MakeButton(gbMonths, "btnApplyMonth", 8, 264, QStringLiteral("Zastosuj"));
    btnResetMonth = MakeButton(gbMonths, "btnResetMonth", 96, 264, Q(Text(sClear)));
    btnCopyMonth = MakeButton(gbMonths, "btnCopyMonth", 8, 295, Q(Text(sCopy)));
    btnPasteMonth = MakeButton(gbMonths, "btnPasteMonth", 96, 295, Q(Text(sPaste)));
    btnApplyDay->hide();
    btnApplyMonth->hide();
    // The days' and the months' buttons share their captions; the group's name tells them
    // apart (not its title, which follows the month chosen).
    for (const auto& [group, name] : {std::pair{gbDays, sAccDays}, std::pair{gbMonths, sAccMonths}})
        for (QPushButton* button : group->findChildren<QPushButton*>())
            NameControl(button, {Q(Text(name)), button->text()});
    NameControl(q3CTTimerSegment, {Q(Text(sAccDial))});
    NameControl(q3BTTimerSegment, {Q(Text(sAccHourBar))});

    gbLegend = new QGroupBox(Q(Text(sLegend)), this);
    gbLegend->setObjectName("gbLegend");
    gbLegend->setGeometry(568, 344, 361, 321);
    for (int r = 0; r < kRelayCount; ++r) {
        lblRelay[r] = MakeLabel(gbLegend, "", 8, 16 + 16 * r, QString(), true);
        lblRelay[r]->setObjectName(QStringLiteral("lblRelay%1").arg(r + 1));
        lblPartRelay[r] = MakeLabel(gbLegend, "", 8, 64 + 16 * r, QString(), true);
        lblPartRelay[r]->setObjectName(QStringLiteral("lblPartRelay%1").arg(r + 1));
    }
    lblCtrlLMB = MakeLabel(gbLegend, "lblCtrlLMB", 8, 112, Q(Text(sHintCtrlLeft)), false);
    lblCtrlRMB = MakeLabel(gbLegend, "lblCtrlRMB", 8, 128, Q(Text(sHintCtrlRight)), false);
    lblShiftLMB = MakeLabel(gbLegend, "lblShiftLMB", 8, 144, Q(Text(sHintShiftLeft)), false);
    lblShiftRMB = MakeLabel(gbLegend, "lblShiftRMB", 8, 160, Q(Text(sHintShiftRight)), false);
    imgRelDescr = new QLabel(gbLegend);
    imgRelDescr->setObjectName("imgRelDescr");
    imgRelDescr->setGeometry(8, 184, kLegendWidth, kLegendHeight);
    // The legend picture is chosen by the language current when the window opens.
    imgRelDescr->setPixmap(RelayLegendPicture(CurrentLanguage()));

    // Neither caption follows the language.
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setGeometry(744, 688, 75, 25);
    // OK is the default button, so Enter closes through btnOKClick unless the focused control
    // takes the key itself.
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(840, 688, 75, 25);
    btnCancel->setAutoDefault(false);
    FitDialogToScreen(*this, {btnOK, btnCancel});

    // The lists choose the day, the dial and the bar edit it, the buttons copy it.
    q3CTTimerSegment->setFocusPolicy(Qt::TabFocus);
    q3BTTimerSegment->setFocusPolicy(Qt::TabFocus);
    QWidget* const chain[] = {lvMonths,   lvDays,      q3CTTimerSegment, q3BTTimerSegment, btnResetDay,
                              btnCopyDay, btnPasteDay, btnResetMonth,    btnCopyMonth,     btnPasteMonth,
                              btnOK,      btnCancel};
    // Each call links one control to the next, so Tab walks the array from the months list to
    // Cancel; the hidden Apply buttons are not part of the chain.
    for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

// The order matters. The model must exist before its view is read, and it must be loaded before
// the segment-place callbacks and cursors use it. The signals must be connected before the first
// items are selected, so that choice reaches the model.
void TDayEditForm::FormCreate() {
    CreateControls();

    // Dial: relay 1 is the outer ring (3), relay 3 the inner one (1).
    auto* dial = q3CTTimerSegment;
    // Rings count from 1, so kRelayCount − ring gives a 0-based relay index; that index picks both
    // the full and the partial colour of the ring.
    for (int ring = 1; ring <= kRelayCount; ++ring)
        dial->SetRingColors(ring, RelayColour(kRelayCount - ring), RelayPartialColour(kRelayCount - ring));

    // Bar 1 is relay 1.
    auto* bar = q3BTTimerSegment;
    // Bands count from 1 as well, so band − 1 is the relay index, in the same order and not
    // reversed as on the dial.
    for (int band = 1; band <= kRelayCount; ++band) bar->SetBarColor(band, RelayColour(band - 1));
    // The bar starts 16 px in and runs 504 px inside the 536 px widget: 16 + 504 = 520 leaves 16
    // px on the right.
    bar->SetBarLeft(16);
    bar->SetBarLength(504);
    bar->SetLabelLeft(QString());
    bar->SetLabelRight(QString());
    for (int band = 1; band <= kRelayCount; ++band) bar->SetBandWidth(band, 25);

    // The model receives the dial's and bar's cores and edits through them; its view is read again
    // by SyncView after each change.
    FModel = std::make_unique<TDayEditModel>(dial->CircleCore(), bar->BarCore(), FModes, FEditedRelay);
    const TDayEditView& view = FModel->View();
    // Whether the list groups are shown is decided once here; SyncView later only enables or
    // disables them.
    gbDays->setVisible(view.DaysGroupVisible);
    gbMonths->setVisible(view.MonthsGroupVisible);

    // An enabled relay shows the closed text and its partial-colour line; a relay outside the mode
    // shows the not-in-mode text and hides the partial line. The palette is reused, so WindowText
    // is set again for the second label.
    for (int r = 0; r < kRelayCount; ++r) {
        const bool enabled = FModel->RelayEnabled(r);
        QPalette pal = lblRelay[r]->palette();
        pal.setColor(QPalette::WindowText, RelayColour(r));
        lblRelay[r]->setPalette(pal);
        lblRelay[r]->setText(Q(FormatText(enabled ? sRelayClosed : sRelayNotInMode, r + 1)));
        pal.setColor(QPalette::WindowText, RelayPartialColour(r));
        lblPartRelay[r]->setPalette(pal);
        lblPartRelay[r]->setText(Q(FormatText(sRelayPartial, r + 1)));
        lblPartRelay[r]->setVisible(enabled);
    }

    // The schedule is read from the settings here; nothing reaches TSettings again until
    // btnOKClick.
    FModel->Load(FSettings);
    // The timers ask for each segment's place text through these callbacks, and the model's string
    // is turned into a QString on each call.
    dial->SetSegmentPlace(
        [this](int ring, int segment) { return Q(FModel->DialSegmentPlace(ring, segment)); });
    bar->SetSegmentPlace([this](int band, int segment) { return Q(FModel->BarSegmentPlace(band, segment)); });
    // The keyboard starts on the edited relay at midnight.
    dial->PlaceCursor(kRelayCount - FEditedRelay, 0);
    bar->PlaceCursor(FEditedRelay + 1, 0);

    connect(lvDays, &QTreeWidget::itemSelectionChanged, this, &TDayEditForm::lvDaysSelectItem);
    connect(lvMonths, &QTreeWidget::itemSelectionChanged, this, &TDayEditForm::lvMonthsSelectItem);
    // Only the days list and the bar are filtered: the list for the focus leaving it, the bar for
    // the focus arriving by Tab.
    lvDays->installEventFilter(this);
    bar->installEventFilter(this);
    connect(btnApplyDay, &QPushButton::clicked, this, &TDayEditForm::btnApplyDayClick);
    connect(btnCopyDay, &QPushButton::clicked, this, &TDayEditForm::btnCopyDayClick);
    connect(btnPasteDay, &QPushButton::clicked, this, &TDayEditForm::btnPasteDayClick);
    connect(btnResetDay, &QPushButton::clicked, this, &TDayEditForm::btnResetDayClick);
    connect(btnApplyMonth, &QPushButton::clicked, this, &TDayEditForm::btnApplyMonthClick);
    connect(btnCopyMonth, &QPushButton::clicked, this, &TDayEditForm::btnCopyMonthClick);
    connect(btnPasteMonth, &QPushButton::clicked, this, &TDayEditForm::btnPasteMonthClick);
    connect(btnResetMonth, &QPushButton::clicked, this, &TDayEditForm::btnResetMonthClick);
    connect(btnOK, &QPushButton::clicked, this, &TDayEditForm::btnOKClick);
    // Cancel goes straight to reject, so the model's edits are dropped and the settings stay as
    // they were.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(dial, &Tqel3CircleTimer::OnSegmentClick, this, &TDayEditForm::q3CTTimerSegmentClick);
    connect(dial, &Tqel3CircleTimer::OnSegmentMouseMove, this, &TDayEditForm::q3CTTimerSegmentMouseMove);
    connect(bar, &Tqel3BarTimer::OnSegmentClick, this, &TDayEditForm::q3BTTimerSegmentClick);
    connect(bar, &Tqel3BarTimer::OnSegmentMouseMove, this, &TDayEditForm::q3BTTimerSegmentMouseMove);

    // A day to edit from the start: the first month, then the first day kind, as clicks would choose them.
    if (view.MonthsGroupVisible) lvMonths->setCurrentItem(lvMonths->topLevelItem(0));
    if (view.DaysGroupVisible) lvDays->setCurrentItem(lvDays->topLevelItem(0));
    // This call also covers the case where neither list is shown and no selection handler has run.
    SyncView();
    // The focus starts where the tab chain does, not on OK.
    (view.MonthsGroupVisible ? lvMonths
     : view.DaysGroupVisible ? lvDays
                             : static_cast<QWidget*>(dial))
        ->setFocus();
}

// Copies the model's view into the group and button enabled states and into the day and days
// captions; the months title keeps its creation text. It then calls Changed() on both timers.
void TDayEditForm::SyncView() {
    const TDayEditView& v = FModel->View();
    gbDay->setEnabled(v.DayGroupEnabled);
    gbHour->setEnabled(v.HourGroupEnabled);
    gbDays->setEnabled(v.DaysGroupEnabled);
    gbMonths->setEnabled(v.MonthsGroupEnabled);
    gbDay->setTitle(Q(v.DayCaption));
    gbDays->setTitle(Q(v.DaysCaption));
    btnResetDay->setEnabled(v.ResetDayEnabled);
    btnCopyDay->setEnabled(v.CopyDayEnabled);
    btnPasteDay->setEnabled(v.PasteDayEnabled);
    btnResetMonth->setEnabled(v.ResetMonthEnabled);
    btnCopyMonth->setEnabled(v.CopyMonthEnabled);
    btnPasteMonth->setEnabled(v.PasteMonthEnabled);
    q3CTTimerSegment->Changed();
    q3BTTimerSegment->Changed();
}

// Both selections are read from the lists on each call rather than kept in the form.
TDayEditModel::TSelection TDayEditForm::SelectedDays() const {
    return SelectedRows(lvDays);
}
TDayEditModel::TSelection TDayEditForm::SelectedMonths() const {
    return SelectedRows(lvMonths);
}

// Runs for the bar and the days list, the two filtered widgets, and always passes the event on, so
// they still get their own focus handling.
bool TDayEditForm::eventFilter(QObject* watched, QEvent* event) {
    // Tab into a blank bar shows the hour of the dial's cursor, as Enter on the dial would.
    if (watched == q3BTTimerSegment && event->type() == QEvent::FocusIn && FModel->ShownHour() < 0 &&
        q3CTTimerSegment->isEnabled())
        q3CTTimerSegment->ClickCursor();
    // ActiveWindowFocusReason means the whole window lost activation, and PopupFocusReason means a
    // popup took the focus; neither calls DaysExit.
    if (watched == lvDays && event->type() == QEvent::FocusOut) {
        // Only a move of the focus inside the window counts as leaving the list.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) lvDaysExit();
    }
    return QDialog::eventFilter(watched, event);
}

// Both timers repaint after every window move, once QDialog has handled the move itself.
void TDayEditForm::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    q3CTTimerSegment->update();
    q3BTTimerSegment->update();
}

// The model gets all selected day rows at once; SyncView then refreshes the captions and button
// states.
void TDayEditForm::lvDaysSelectItem() {
    FModel->DaySelectionChanged(SelectedDays());
    SyncView();
}

// Reached from eventFilter when the focus moves from the days list to another control of this
// window.
void TDayEditForm::lvDaysExit() {
    FModel->DaysExit();
    SyncView();
}

// A month change passes the current day selection as well, since the model takes both in one call.
void TDayEditForm::lvMonthsSelectItem() {
    FModel->MonthSelectionChanged(SelectedMonths(), SelectedDays());
    SyncView();
}

void TDayEditForm::btnApplyDayClick() {
    FModel->ApplyDay();
    SyncView();
}

void TDayEditForm::btnCopyDayClick() {
    FModel->CopyDay();
    SyncView();
}

void TDayEditForm::btnPasteDayClick() {
    // Paste and Clear act on the selected day rows; Copy passes no selection from the form.
    FModel->PasteDay(SelectedDays());
    SyncView();
}

void TDayEditForm::btnResetDayClick() {
    FModel->ResetDay(SelectedDays());
    SyncView();
}

void TDayEditForm::btnApplyMonthClick() {
    FModel->ApplyMonth();
    SyncView();
}

void TDayEditForm::btnCopyMonthClick() {
    FModel->CopyMonth();
    SyncView();
}

void TDayEditForm::btnPasteMonthClick() {
    // The month variants receive the month and the day selections together.
    FModel->PasteMonth(SelectedMonths(), SelectedDays());
    SyncView();
}

void TDayEditForm::btnResetMonthClick() {
    FModel->ResetMonth(SelectedMonths(), SelectedDays());
    SyncView();
}

// Only here does the model write into FSettings, before accept closes the window as Accepted.
void TDayEditForm::btnOKClick() {
    FModel->Ok(FSettings);
    accept();
}

// The pixel position and the segment states are unused here; the model gets the mouse button, the
// modifier flags and the ring and segment that were hit.
void TDayEditForm::q3CTTimerSegmentClick(QObject*, int button, unsigned shift, int, int, int ring,
                                         int segment, TSegmentState, TSegmentState) {
    FModel->DialClick(button, shift, ring, segment);
    SyncView();
}

// Unlike the click handler, a mouse move passes on the segment's state and its previous state.
void TDayEditForm::q3CTTimerSegmentMouseMove(QObject*, unsigned shift, int, int, int ring, int segment,
                                             TSegmentState state, TSegmentState prevState) {
    FModel->DialMouseMove(shift, ring, segment, state, prevState);
    SyncView();
}

// The bar's handlers mirror the dial's, with a band number in place of a ring.
void TDayEditForm::q3BTTimerSegmentClick(QObject*, int button, unsigned shift, int, int, int bar, int segment,
                                         TSegmentState, TSegmentState) {
    FModel->BarClick(button, shift, bar, segment);
    SyncView();
}

void TDayEditForm::q3BTTimerSegmentMouseMove(QObject*, unsigned shift, int, int, int bar, int segment,
                                             TSegmentState state, TSegmentState prevState) {
    FModel->BarMouseMove(shift, bar, segment, state, prevState);
    SyncView();
}

}  // namespace velor
