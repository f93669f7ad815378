// The rules of the day and month schedule editor without its window: the working
// arrays (year, week, displayed day, clipboards), selection changes with their
// write-backs, Copy/Paste/Clear, the dial and bar edits and OK. The window
// (DayEditFrm) passes list selections and control events in and shows View().
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Common.h"
#include "schedule/TimerCore.h"

namespace velor {

// Cell codes of the working arrays.
constexpr uint8_t kCellOn = 1;
constexpr uint8_t kCellOff = 0xFF;
constexpr uint8_t kCellBlank = 0;

// What the window shows besides the two controls.
struct TDayEditView {
    bool DaysGroupVisible = false;
    bool MonthsGroupVisible = false;
    bool DayGroupEnabled = false;
    bool HourGroupEnabled = false;
    bool DaysGroupEnabled = false;
    bool MonthsGroupEnabled = true;
    bool ResetDayEnabled = false;
    bool CopyDayEnabled = false;
    bool PasteDayEnabled = false;
    bool ResetMonthEnabled = false;
    bool CopyMonthEnabled = false;
    bool PasteMonthEnabled = false;
    std::string DayCaption;   // gbDay
    std::string DaysCaption;  // gbDays
};

class TDayEditModel {
public:
    using TDayBitmaps = std::array<TDayArray, kRelayCount>;
    using TWeekBitmap = std::array<std::array<TDayArray, kDayKindCount>, kRelayCount>;
    using TSelection = std::vector<int>;

    // `modes` are the mode list positions of relays 1..3, `editedRelay` the index
    // (0..2) of the relay whose page opened the editor. Sets up the controls'
    // enabled bands; texts come from the loaded language.
    TDayEditModel(TCircleTimerCore& dial, TBarTimerCore& bar, const std::array<int, kRelayCount>& modes,
                  int editedRelay);

    // Loads the working arrays from the configuration.
    void Load(const TSettings& settings);

    const TDayEditView& View() const { return FView; }
    int EditedMode() const { return FModes[FEditedRelay]; }
    // Relay index 0..2 may be edited.
    bool RelayEnabled(int relay) const { return FEnabled[relay]; }

    // Lists.
    void DaySelectionChanged(const TSelection& days);                              // lvDaysSelectItem
    void DaysExit();                                                               // lvDaysExit
    void MonthSelectionChanged(const TSelection& months, const TSelection& days);  // lvMonthsSelectItem

    // Buttons; each checks its own precondition.
    void ApplyDay();    // btnApplyDayClick: day write-back
    void ApplyMonth();  // btnApplyMonthClick: week write-back
    void CopyDay();
    void PasteDay(const TSelection& days);
    void ResetDay(const TSelection& days);
    void CopyMonth();
    void PasteMonth(const TSelection& months, const TSelection& days);
    void ResetMonth(const TSelection& months, const TSelection& days);

    // Control events (after the control applied its own changes).
    void DialClick(int button, TShiftState shift, int ring, int segment);
    void DialMouseMove(TShiftState shift, int ring, int segment, TSegmentState state,
                       TSegmentState prevState);
    void BarClick(int button, TShiftState shift, int bar, int segment);
    void BarMouseMove(TShiftState shift, int bar, int segment, TSegmentState state, TSegmentState prevState);

    // What a screen reader says of a dial or bar segment: the relay and its minutes.
    std::string DialSegmentPlace(int ring, int segment) const;
    std::string BarSegmentPlace(int bar, int segment) const;

    // Writes the edited relays into the configuration (btnOKClick).
    void Ok(TSettings& settings);

    // Working state, for the window and for tests.
    const TDayBitmaps& DayBitMap() const { return FDayBitMap; }
    const TWeekBitmap& WeekBitmap() const { return FWeekBitmap; }
    const TRelaysArray& RelaysBitmap() const { return *FRelaysBitmap; }
    int SelectedHour() const { return FSelectedHour; }
    // The hour the bar shows; -1 while it is blank (a day change blanks it).
    int ShownHour() const { return FBar.LabelLeft().empty() ? -1 : FSelectedHour; }
    int CurrentDay() const { return FCurrentDay; }
    bool WeekEdit() const { return FWeekEdit; }
    bool MonthEdit() const { return FMonthEdit; }
    const TSelection& PrevSelDays() const { return FPrevSelDays; }

    // Quarter state of minutes first..first+14 of one day.
    static TSegmentState QuarterState(const std::array<uint8_t, kMinutesPerHour>& hour, int first, int count);

private:
    bool IsScheduleMode(int relay) const;
    int QuartersPerHour() const { return FDial.MinorCount() + 1; }
    int MinutesPerQuarter() const { return FBar.MinorCount() + 1; }
    int MinutesOnBar() const { return std::min(FBar.ItemCount(), kMinutesPerHour); }
    static int RingOf(int relay) { return kRelayCount - relay; }
    // Hour and quarter of a dial segment; false when the segment is not in the day.
    bool DialQuarter(int segment, int& hour, int& quarter) const;

    void WriteDayBack(bool forget);
    void DialRefresh();
    void DialRefresh(int relay);
    void BarLoad(int hour);
    void BarLoad(int relay, int hour);
    TSegmentState BarQuarterState(int bar, int quarter) const;
    void SetQuarter(int relay, int hour, int quarter, uint8_t value);
    void SetMinute(int relay, int hour, int minute, uint8_t value);
    void MarkEdited() { FWeekEdit = FMonthEdit = true; }
    // Caption, day bitmap and dial for FCurrentDay (none: the empty group); the bar starts empty.
    void ShowCurrentDay();

    TCircleTimerCore& FDial;  // q3CTTimerSegment
    TBarTimerCore& FBar;      // q3BTTimerSegment
    std::array<int, kRelayCount> FModes;
    int FEditedRelay;
    std::array<bool, kRelayCount> FEnabled{};
    TDayEditView FView;

    TDayBitmaps FDayBitMap{};
    TDayBitmaps FTmpDayBitmap{};
    TWeekBitmap FWeekBitmap{};
    TWeekBitmap FTmpWeekBitmap{};
    std::unique_ptr<TRelaysArray> FRelaysBitmap;

    int FStartSegment = -1;
    int FEndSegment = -1;
    int FStartHourSegment = -1;
    int FEndHourSegment = -1;
    int FRing = -1;
    int FPrevRing = -1;
    int FBarIndex = -1;  // FBar
    int FPrevBar = -1;
    int FMouseBtn = -1;
    int FPrevMouseBtn = -1;
    int FCurrentDay = -1;
    int FCurrentMonth = -1;
    int FSourceDay = -1;
    int FSourceMonth = -1;
    TSelection FPrevSelDays;
    TSelection FPrevSelMonths;
    bool FReset = false;
    bool FPaste = false;
    bool FWeekEdit = false;
    bool FMonthEdit = false;

    int FSelectedHour = -1;
    int FRangeStartHour = -1;
    int FSelectedQuarter = -1;
    int FRangeStartQuarter = -1;
};

}  // namespace velor
