// The page "Podgląd ustawień": a dial of the 24 hours with one ring per relay, a
// bar with the minutes of the clicked hour, the legend and the date picker.
//
// The page shows the configuration document. The owner (the main window)
// validates when the page comes to the front and then calls Recompute; from then
// on a change of the document or of the date recomputes.
#pragma once

#include <QDate>
#include <QWidget>
#include <array>
#include <memory>

#include "schedule/Preview.h"
#include "schedule/TimerGeometry.h"

class QDateEdit;
class QLabel;

namespace velor {

class TConfigDocument;
class Tqel3BarTimer;
class Tqel3CircleTimer;
class TRelayLegend;

class TPreviewPage : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewPage(QWidget* parent = nullptr);
    ~TPreviewPage() override;

    // The page shows `document`, which outlives it; while the page is in front a
    // change of a part the preview depends on recomputes it.
    void Follow(TConfigDocument& document);
    // Entering the page, after validation: recomputes for the picked date.
    void Recompute();

    // The picked date; setting it by program recomputes nothing.
    QDate Date() const;
    void SetDate(const QDate& date);

    // Captions of the current language and its legend picture.
    void ApplyTexts();

    const TPreviewState& State() const { return FState; }
    Tqel3CircleTimer* Ring() const { return q3CPreview; }
    Tqel3BarTimer* Bar() const { return q3BPreview; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The legend lines in the relays' colours, made readable on the page's palette.
    void ColourLegendLines();
    void dtpDateChange();
    void q3CPreviewSegmentClick(QObject* sender, int button, unsigned shift, int x, int y, int ring,
                                int segment, TSegmentState state, TSegmentState prevState);
    void RecomputeForDate();

    TConfigDocument* FDocument = nullptr;
    int FObserver = -1;
    bool FComputed = false;  // entered once: a date change recomputes
    TPreviewState FState;

    Tqel3CircleTimer* q3CPreview;
    Tqel3BarTimer* q3BPreview;
    QLabel* imgLogo;
    std::array<QLabel*, kRelayCount> lblRelay{};
    std::array<QLabel*, kRelayCount> lblPartRelay{};
    TRelayLegend* imgRelDescr;
    QLabel* lblDate;
    QDateEdit* dtpDate;
};

}  // namespace velor
