// The day and month schedule editor: a 24-hour dial of quarter-hours, a bar of
// the minutes of one hour, the day-kind and month lists with Copy/Paste/Clear,
// and the legend. The rules are in TDayEditModel; this window wires the widgets
// to it and shows its view. OK writes TSettings.Relays, Cancel writes nothing.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "core/Common.h"
#include "schedule/DayEditModel.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace velor {

class Tqel3BarTimer;
class Tqel3CircleTimer;

class TDayEditForm : public QDialog {
    Q_OBJECT
public:
    // `editedRelay` is the relay index (0..2) of the page in front, `modes` the
    // mode list positions of rgMode1..rgMode3. The window edits `settings` on OK.
    TDayEditForm(TSettings& settings, int editedRelay, const std::array<int, kRelayCount>& modes,
                 QWidget* parent = nullptr);
    ~TDayEditForm() override;

    const TDayEditModel& Model() const { return *FModel; }
    Tqel3CircleTimer* Dial() const { return q3CTTimerSegment; }
    Tqel3BarTimer* Bar() const { return q3BTTimerSegment; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void FormCreate();
    void CreateControls();
    void SyncView();

    void lvDaysSelectItem();
    void lvDaysExit();
    void lvMonthsSelectItem();
    void btnApplyDayClick();
    void btnCopyDayClick();
    void btnPasteDayClick();
    void btnResetDayClick();
    void btnApplyMonthClick();
    void btnCopyMonthClick();
    void btnPasteMonthClick();
    void btnResetMonthClick();
    void btnOKClick();
    void q3CTTimerSegmentClick(QObject* sender, int button, unsigned shift, int x, int y, int ring,
                               int segment, TSegmentState state, TSegmentState prevState);
    void q3CTTimerSegmentMouseMove(QObject* sender, unsigned shift, int x, int y, int ring, int segment,
                                   TSegmentState state, TSegmentState prevState);
    void q3BTTimerSegmentClick(QObject* sender, int button, unsigned shift, int x, int y, int bar,
                               int segment, TSegmentState state, TSegmentState prevState);
    void q3BTTimerSegmentMouseMove(QObject* sender, unsigned shift, int x, int y, int bar, int segment,
                                   TSegmentState state, TSegmentState prevState);

    TDayEditModel::TSelection SelectedDays() const;
    TDayEditModel::TSelection SelectedMonths() const;

    TSettings& FSettings;
    int FEditedRelay;
    std::array<int, kRelayCount> FModes;
    std::unique_ptr<TDayEditModel> FModel;

    QGroupBox* gbDay = nullptr;
    QGroupBox* gbHour = nullptr;
    QGroupBox* gbDays = nullptr;
    QGroupBox* gbMonths = nullptr;
    QGroupBox* gbLegend = nullptr;
    Tqel3CircleTimer* q3CTTimerSegment = nullptr;
    Tqel3BarTimer* q3BTTimerSegment = nullptr;
    QLabel* imgLogo = nullptr;
    QTreeWidget* lvDays = nullptr;
    QTreeWidget* lvMonths = nullptr;
    QPushButton* btnApplyDay = nullptr;
    QPushButton* btnResetDay = nullptr;
    QPushButton* btnCopyDay = nullptr;
    QPushButton* btnPasteDay = nullptr;
    QPushButton* btnApplyMonth = nullptr;
    QPushButton* btnResetMonth = nullptr;
    QPushButton* btnCopyMonth = nullptr;
    QPushButton* btnPasteMonth = nullptr;
    std::array<QLabel*, kRelayCount> lblRelay{};
    std::array<QLabel*, kRelayCount> lblPartRelay{};
    QLabel* lblCtrlLMB = nullptr;
    QLabel* lblCtrlRMB = nullptr;
    QLabel* lblShiftLMB = nullptr;
    QLabel* lblShiftRMB = nullptr;
    QLabel* imgRelDescr = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace velor
