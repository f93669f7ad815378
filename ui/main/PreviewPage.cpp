/*
 * Builds the preview page: a circle timer with one ring per relay, a bar timer for a single hour,
 * two coloured legend lines per relay, a legend picture and a date field. Follow subscribes to the
 * document. After the first Recompute, a date change or a document change touching timeline parts
 * reruns RecomputePreview into FState, which then sets every ring segment. Clicking a ring segment
 * takes that segment's hour and fills the bar from PreviewBar over the same FState. ApplyTexts
 * sets the captions, and a palette change recolours the legend lines.
 */
#include "ui/main/PreviewPage.h"

#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>

#include "app/ConfigDocument.h"
#include "ui/main/PreviewDate.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/Dialogs.h"
#include "ui/widgets/LogoWidget.h"
#include "ui/widgets/QtTranslations.h"
#include "ui/widgets/RelayColours.h"
#include "ui/widgets/RelayLegend.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/qel3Timers.h"

namespace velor {

namespace {

// Side in pixels of the square logo; the constructor centres it on the dial and showEvent renders
// it at this size.
constexpr int kLogoSize = 82;
// The legend column: the coloured lines, then the picture beside the date.
constexpr int kLegendTop = 150;
constexpr int kLegendLineStep = 16;
// The picture starts below both sets of legend lines (closed, then partial), plus 8 px. For
// example, with kRelayCount 3 it is 150 + 2 * 3 * 16 + 8 = 254.
constexpr int kLegendPictureTop = kLegendTop + 2 * kRelayCount * kLegendLineStep + 8;
// Space kept free below and right of the lowest and rightmost control.
constexpr int kPageMargin = 8;

// The timers paint their background in their own background role, so the page's Window colour is
// copied into that role to make them match the page.
void UsePageColour(QWidget* control, const QPalette& page) {
    QPalette palette = control->palette();
    palette.setColor(control->backgroundRole(), page.color(QPalette::Window));
    control->setPalette(palette);
}

// The byte is read as signed before the enum cast, so stored values above 127 become negative; for
// example, 0xFF becomes -1.
TSegmentState ToSegmentState(uint8_t value) {
    return static_cast<TSegmentState>(static_cast<int8_t>(value));
}

// The label is made bold and placed at x 352, the left edge of the legend picture. It has no text
// until ApplyTexts and no colour until ColourLegendLines.
QLabel* MakeLegendLine(QWidget* parent, const QString& name, int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->move(352, y);
    return label;
}

void SetTextColour(QLabel* label, uint32_t rgb) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb));
    label->setPalette(palette);
}

}  // namespace

TPreviewPage::TPreviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tshPreview"));
    // The dial and the bar have the page's colour; the page fills itself with it.
    setAutoFillBackground(true);

    q3CPreview = new Tqel3CircleTimer(this);
    q3CPreview->setObjectName(QStringLiteral("q3CPreview"));
    q3CPreview->setGeometry(8, 16, 312, 304);
    UsePageColour(q3CPreview, palette());
    q3CPreview->SetRadius0(50);
    // Ring radii are 50 + 10 * ring, so ring 1 lies at 60, just outside the inner radius of 50,
    // and each later ring is 10 further out. Ring colours use the 0-based relay index kRelayCount
    // - ring.
    for (int ring = 1; ring <= kRelayCount; ++ring) {
        // Ring 1 is the innermost, relay 3.
        q3CPreview->SetRingColors(ring, RelayColour(kRelayCount - ring),
                                  RelayPartialColour(kRelayCount - ring));
        q3CPreview->SetRadius(ring, 50 + 10 * ring);
        q3CPreview->SetEnabled(ring, false);
    }
    // Only a segment click fills the bar; until then it shows no hour.
    connect(q3CPreview, &Tqel3CircleTimer::OnSegmentClick, this, &TPreviewPage::q3CPreviewSegmentClick);

    imgLogo = new QLabel(q3CPreview);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // The logo is a child of the dial and centred in it: for the 312 x 304 dial that is x (312 -
    // 82) / 2 = 115 and y (304 - 82) / 2 = 111.
    imgLogo->setGeometry((q3CPreview->width() - kLogoSize) / 2, (q3CPreview->height() - kLogoSize) / 2,
                         kLogoSize, kLogoSize);
    // Clicks pass through to the dial.
    imgLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

    q3BPreview = new Tqel3BarTimer(this);
    q3BPreview->setObjectName(QStringLiteral("q3BPreview"));
    q3BPreview->setGeometry(344, 16, 400, 132);
    UsePageColour(q3BPreview, palette());
    // Bar 1 is relay 1: the bar's colours run opposite to the ring's.
    for (int band = 1; band <= kRelayCount; ++band) {
        // The colour index is band - 1, so bands run from the first relay downward while rings run
        // from the last relay inward.
        q3BPreview->SetBarColor(band, RelayColour(band - 1));
        q3BPreview->SetBandWidth(band, 25);
        q3BPreview->SetEnabled(band, false);
    }
    q3BPreview->SetBarLeft(16);
    q3BPreview->SetBarLength(368);
    // The end labels stay empty until a segment click writes the hour and the next hour into them.
    q3BPreview->SetLabelLeft(QString());
    q3BPreview->SetLabelRight(QString());

    // Closed-state lines come first, one per relay and 16 px apart, and the partial-state lines
    // follow below them. Names and numbers are 1-based.
    for (int r = 0; r < kRelayCount; ++r) {
        const QString n = QString::number(r + 1);
        lblRelay[r] = MakeLegendLine(this, QStringLiteral("lblRelay") + n, kLegendTop + kLegendLineStep * r);
        lblPartRelay[r] = MakeLegendLine(this, QStringLiteral("lblPartRelay") + n,
                                         kLegendTop + kLegendLineStep * (kRelayCount + r));
    }
    // Must follow the loop, because ColourLegendLines reads every entry of lblRelay and
    // lblPartRelay.
    ColourLegendLines();

    imgRelDescr = new TRelayLegend(this);
    imgRelDescr->setObjectName(QStringLiteral("imgRelDescr"));
    imgRelDescr->setGeometry(352, kLegendPictureTop, kLegendWidth, kLegendHeight);

    lblDate = new QLabel(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblDate->move(520, kLegendPictureTop + 4);
    // The field starts on today's date, but nothing is computed until the first Recompute.
    dtpDate = new QDateEdit(QDate::currentDate(), this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    // Any date can be typed or picked; the change handler rejects those outside 2000..2099.
    dtpDate->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    // A year being typed digit by digit is not a date yet: act when it is committed.
    dtpDate->setKeyboardTracking(false);
    dtpDate->setGeometry(520, kLegendPictureTop + 24, 120, 24);
    // With the label as buddy, the label's mnemonic moves focus to the date field.
    lblDate->setBuddy(dtpDate);
    connect(dtpDate, &QDateEdit::dateChanged, this, &TPreviewPage::dtpDateChange);

    // Must come after every control exists, because it sets texts on the legend lines, the date
    // label and field, and the legend picture.
    ApplyTexts();
    // The page never gets smaller than its contents and a margin, so the tabs
    // grow instead of cutting off the legend picture.
    setMinimumSize(q3BPreview->geometry().right() + 1 + kPageMargin,
                   imgRelDescr->geometry().bottom() + 1 + kPageMargin);
}

TPreviewPage::~TPreviewPage() {
    // Unsubscribes the observer lambda, which captures this, so the document never calls it after
    // the page is gone.
    if (FDocument) FDocument->Forget(FObserver);
}

void TPreviewPage::showEvent(QShowEvent* event) {
    // Drawn when the page is first seen, not while the window starts.
    if (imgLogo->pixmap().isNull()) imgLogo->setPixmap(LogoPicture(kLogoSize));
    QWidget::showEvent(event);
}

void TPreviewPage::changeEvent(QEvent* event) {
    // The readable colours depend on the Window and Base colours, so any palette change recomputes
    // them.
    if (event->type() == QEvent::PaletteChange) ColourLegendLines();
    QWidget::changeEvent(event);
}

void TPreviewPage::ColourLegendLines() {
    // Alpha is masked off so only the 24-bit RGB is compared with the kRelayRgb tables.
    const uint32_t window = palette().color(QPalette::Window).rgb() & 0xFFFFFF;
    const uint32_t base = palette().color(QPalette::Base).rgb() & 0xFFFFFF;
    for (int r = 0; r < kRelayCount; ++r) {
        // Each relay colour goes through ReadableTextRgb against both the Window and the Base
        // colour of the page.
        SetTextColour(lblRelay[r], ReadableTextRgb(kRelayRgb[r], {window, base}));
        SetTextColour(lblPartRelay[r], ReadableTextRgb(kRelayPartialRgb[r], {window, base}));
    }
}

void TPreviewPage::ApplyTexts() {
    for (int r = 0; r < kRelayCount; ++r) {
        // The caption takes the 1-based relay number. adjustSize refits the label to the new text,
        // because the label is placed by move and not by a layout.
        lblRelay[r]->setText(TxF(sRelayClosed, r + 1));
        lblRelay[r]->adjustSize();
        lblPartRelay[r]->setText(TxF(sRelayPartial, r + 1));
        lblPartRelay[r]->adjustSize();
    }
    lblDate->setText(Tx(sDate));
    // The accessible name combines the page's tab name with the date wording.
    NameControl(dtpDate, {Tx(sPreviewTab), Tx(sAccDate)});
    lblDate->adjustSize();
    // The date display format follows the interface language, not the system locale.
    UseDateLocale(*dtpDate, InterfaceLocale(CurrentLanguage()));
    imgRelDescr->SetLanguage(CurrentLanguage());
}

QDate TPreviewPage::Date() const {
    return dtpDate->date();
}

void TPreviewPage::SetDate(const QDate& date) {
    // Blocking dateChanged means the refusal check and the recompute in dtpDateChange do not run
    // here.
    const QSignalBlocker blocker(dtpDate);
    dtpDate->setDate(date);
}

void TPreviewPage::Recompute() {
    TBusyCursor busy;
    // Setting FComputed before computing lets later date changes and document changes recompute on
    // their own.
    FComputed = true;
    RecomputeForDate();
}

void TPreviewPage::Follow(TConfigDocument& document) {
    FDocument = &document;
    // The returned id is kept for Forget in the destructor. The lambda does nothing unless a
    // timeline part changed, the page has been entered once, it is not hidden, and the document
    // reports no broken rule.
    FObserver = document.Observe([this](unsigned parts) {
        if (!(parts & kTimelineParts) || !FComputed || isHidden() || FDocument->BrokenRule()) return;
        Recompute();
    });
}

void TPreviewPage::RecomputeForDate() {
    if (!FDocument) return;
    // Does nothing without a followed document. FState is overwritten with the result for the
    // document's settings, firmware version and the picked day.
    RecomputePreview(FDocument->Settings(), FDocument->Version(), ToDateTime(dtpDate->date()), FState);
    // FState.Ring is 0-based while bands are 1-based, hence band - 1. Every segment of every band
    // is set before one Changed call redraws the dial.
    for (int band = 1; band <= kBandCount; ++band) {
        for (int s = 0; s < kPreviewSegmentCount; ++s)
            q3CPreview->SetState(band, s, ToSegmentState(FState.Ring[band - 1][s]));
    }
    q3CPreview->Changed();
    // The bar held an hour of the previous result, so its segments are cleared until the next
    // click.
    q3BPreview->ClearSegments();
}

void TPreviewPage::dtpDateChange() {
    TBusyCursor busy;
    // A refused date sends the field back to the fallback through SetDate. That blocks signals, so
    // this handler is not entered a second time and nothing is recomputed for the fallback.
    if (RefusePreviewDate(this, dtpDate->date())) return SetDate(PreviewFallbackDate());
    // Before the page was first entered there is nothing to recompute.
    if (FComputed) RecomputeForDate();
}

void TPreviewPage::q3CPreviewSegmentClick(QObject*, int button, unsigned, int, int, int, int segment,
                                          TSegmentState, TSegmentState) {
    // Only left and right clicks fill the bar; other buttons are ignored.
    if (button != mbLeft && button != mbRight) return;
    // Each hour has kQuartersPerHour segments. For example, with 4 per hour, segment 37 gives hour
    // 9, and the bar is labelled "9" to "10".
    const int hour = segment / kQuartersPerHour;
    q3BPreview->SetLabelLeft(QString::number(hour));
    q3BPreview->SetLabelRight(QString::number(hour + 1));
    // The bar is derived from the same FState the ring shows, so it always matches the last
    // computed date.
    const TPreviewBar bar = PreviewBar(FState, hour);
    for (int band = 1; band <= kBandCount; ++band) {
        for (int m = 0; m < kMinutesPerHour; ++m)
            q3BPreview->SetState(band, m, ToSegmentState(bar[band - 1][m]));
    }
    q3BPreview->Changed();
}

}  // namespace velor
