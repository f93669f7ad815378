/*
 * Edits relay schedules minute by minute for a dialog with a dial and a bar. Settings values
 * become cells (0 off, 1 on, anything else blank) held at three levels: a year of months by day
 * kinds (FRelaysBitmap), the week of the selected month (FWeekBitmap) and the day being edited
 * (FDayBitMap). Choosing months and days copies data down these levels; before a selection
 * changes, pending edits are copied back up to every previously selected day and month, and Ok
 * does this once more before writing the cells into the settings. The dial shows quarters of all
 * 24 hours per relay, the bar the minutes of the hour last picked on the dial. FPaste and FReset
 * mark selection changes that only reload data already changed in place.
 */
#include "schedule/DayEditModel.h"

#include <algorithm>

#include "i18n/Languages.h"
#include "schedule/SegmentNames.h"

namespace velor {
namespace {

// Any value besides 0 and 1 is shown as blank; CellToSetting leaves the setting alone for blank
// cells, so such values survive a load and save.
uint8_t CellFromSetting(uint8_t value) {
    if (value == 0) return kCellOff;
    if (value == 1) return kCellOn;
    return kCellBlank;  // shown as neither, written back unchanged
}

void CellToSetting(uint8_t cell, uint8_t& target) {
    if (cell == kCellOn)
        target = 1;
    else if (cell == kCellOff)
        target = 0;
}

// toSettings picks the direction: true writes cells into a settings day, false reads a settings
// day into cells.
void ConvertDay(const TDayArray& source, TDayArray& target, bool toSettings) {
    for (int h = 0; h < kHoursPerDay; ++h)
        for (int m = 0; m < kMinutesPerHour; ++m) {
            if (toSettings)
                CellToSetting(source[h][m], target[h][m]);
            else
                target[h][m] = CellFromSetting(source[h][m]);
        }
}

// Blank cells show as partial.
TSegmentState StateOfCell(uint8_t cell) {
    if (cell == kCellOn) return segOn;
    if (cell == kCellOff) return segOff;
    return segPartial;
}

void FillDay(TDayArray& day, uint8_t value) {
    for (auto& hour : day) hour.fill(value);
}

// Text ids indexed by day kind, the eighth being holidays; used in the day captions.
constexpr int kDayNames[kDayKindCount] = {sMonday, sTuesday,  sWednesday, sThursday,
                                          sFriday, sSaturday, sSunday,    sHoliday};
constexpr int kMonthNames[kMonthCount] = {sJanuary, sFebruary, sMarch,     sApril,   sMay,      sJune,
                                          sJuly,    sAugust,   sSeptember, sOctober, sNovember, sDecember};

bool ValidDay(int d) {
    return d >= 0 && d < kDayKindCount;
}
bool ValidMonth(int m) {
    return m >= 0 && m < kMonthCount;
}

// Selections from the window hold valid indices only; anything else is dropped.
TDayEditModel::TSelection Valid(const TDayEditModel::TSelection& selection, bool (*valid)(int)) {
    TDayEditModel::TSelection result;
    for (int i : selection)
        if (valid(i)) result.push_back(i);
    return result;
}

}  // namespace

TDayEditModel::TDayEditModel(TCircleTimerCore& dial, TBarTimerCore& bar,
                             const std::array<int, kRelayCount>& modes, int editedRelay)
    : FDial(dial),
      FBar(bar),
      FModes(modes),
      FEditedRelay(std::clamp(editedRelay, 0, kRelayCount - 1)),
      FRelaysBitmap(std::make_unique<TRelaysArray>()) {
    const int mode = EditedMode();
    for (int r = 0; r < kRelayCount; ++r) {
        // Relays sharing the edited mode are enabled on both controls; the edited relay itself
        // only when its mode is a schedule.
        FEnabled[r] = r == FEditedRelay ? IsScheduleMode(r) : FModes[r] == mode;
        // One relay has different numbers on the two controls: RingOf(r) on the dial, r + 1 on the
        // bar.
        FDial.SetEnabled(RingOf(r), FEnabled[r]);
        FBar.SetEnabled(r + 1, FEnabled[r]);
    }
    // Weekly shows the day list, yearly the month list as well; only daily edits its single day at
    // once.
    FView.DaysGroupVisible = mode == rmWeekly || mode == rmYearly;
    FView.MonthsGroupVisible = mode == rmYearly;
    FView.DayGroupEnabled = mode == rmDaily;
    FView.DaysGroupEnabled = mode == rmWeekly;
    // The hour group stays off until a dial click picks an hour.
    FView.HourGroupEnabled = false;
    FView.MonthsGroupEnabled = true;
    FView.DayCaption = Text(sDayGroup);
    FView.DaysCaption = Text(sDaysGroup);
}

bool TDayEditModel::IsScheduleMode(int relay) const {
    const int m = FModes[relay];
    return m == rmDaily || m == rmWeekly || m == rmYearly;
}

TSegmentState TDayEditModel::QuarterState(const std::array<uint8_t, kMinutesPerHour>& hour, int first,
                                          int count) {
    int sum = 0;
    // Cells are summed as signed bytes and SumState turns the sum into a state for `count`
    // minutes; minutes past the end of the hour are not read.
    for (int m = first; m < first + count && m < kMinutesPerHour; ++m) sum += static_cast<int8_t>(hour[m]);
    return SumState(sum, count);
}

bool TDayEditModel::DialQuarter(int segment, int& hour, int& quarter) const {
    const int q = QuartersPerHour();
    if (segment < 0 || q <= 0) return false;
    // With 4 quarters per hour, segment 37 gives hour 9 and quarter 1; false for a negative
    // segment, no quarters, an hour past 23, or a quarter ending after minute 60.
    hour = segment / q;
    quarter = segment % q;
    return hour < kHoursPerDay && (quarter + 1) * MinutesPerQuarter() <= kMinutesPerHour;
}

void TDayEditModel::Load(const TSettings& settings) {
    const int mode = EditedMode();
    // Only the bitmap of the edited mode is filled, for every relay: daily reads month 0 and day
    // kind 0, weekly month 0 with every day kind.
    for (int r = 0; r < kRelayCount; ++r) {
        const auto& relay = settings.Relays[r];
        if (mode == rmDaily) {
            ConvertDay(relay[0][0], FDayBitMap[r], false);
        } else if (mode == rmWeekly) {
            for (int d = 0; d < kDayKindCount; ++d) ConvertDay(relay[0][d], FWeekBitmap[r][d], false);
        } else if (mode == rmYearly) {
            for (int m = 0; m < kMonthCount; ++m)
                for (int d = 0; d < kDayKindCount; ++d)
                    ConvertDay(relay[m][d], (*FRelaysBitmap)[r][m][d], false);
        }
    }
    // Daily has its day at once; the other modes show a day only once one is selected.
    if (mode == rmDaily) DialRefresh();
}

// ---- display ----

void TDayEditModel::DialRefresh(int relay) {
    // A relay without a schedule mode keeps whatever its ring shows.
    if (!IsScheduleMode(relay)) return;
    const int perHour = QuartersPerHour();
    const int perQuarter = MinutesPerQuarter();
    // A quarter is drawn only if it ends within the hour, the same rule DialQuarter applies.
    for (int h = 0; h < kHoursPerDay; ++h)
        for (int q = 0; q < perHour && (q + 1) * perQuarter <= kMinutesPerHour; ++q)
            FDial.SetState(RingOf(relay), perHour * h + q,
                           QuarterState(FDayBitMap[relay][h], perQuarter * q, perQuarter));
}

void TDayEditModel::DialRefresh() {
    for (int r = 0; r < kRelayCount; ++r) DialRefresh(r);
}

void TDayEditModel::BarLoad(int relay, int hour) {
    if (!IsScheduleMode(relay) || hour < 0 || hour >= kHoursPerDay) return;
    // The bar holds the minutes of one hour, up to MinutesOnBar.
    for (int m = 0; m < MinutesOnBar(); ++m)
        FBar.SetState(relay + 1, m, StateOfCell(FDayBitMap[relay][hour][m]));
}

void TDayEditModel::BarLoad(int hour) {
    if (hour < 0 || hour >= kHoursPerDay) return;
    for (int r = 0; r < kRelayCount; ++r) BarLoad(r, hour);
    // The bar is labelled with the hour it shows and the next one.
    FBar.SetLabelLeft(std::to_string(hour));
    FBar.SetLabelRight(std::to_string(hour + 1));
}

TSegmentState TDayEditModel::BarQuarterState(int bar, int quarter) const {
    const int perQuarter = MinutesPerQuarter();
    int sum = 0;
    // Reads the bar's own segment states, not the stored cells, so the bar must already show the
    // hour in question.
    for (int m = perQuarter * quarter; m < perQuarter * (quarter + 1); ++m) sum += FBar.State(bar, m);
    return SumState(sum, perQuarter);
}

void TDayEditModel::SetMinute(int relay, int hour, int minute, uint8_t value) {
    // Writes the cell and its bar segment together, which is right only for the hour the bar
    // shows; DialClick writes other hours directly.
    FDayBitMap[relay][hour][minute] = value;
    FBar.SetState(relay + 1, minute, StateOfCell(value));
}

void TDayEditModel::SetQuarter(int relay, int hour, int quarter, uint8_t value) {
    const int perQuarter = MinutesPerQuarter();
    for (int m = perQuarter * quarter; m < perQuarter * (quarter + 1); ++m) SetMinute(relay, hour, m, value);
}

void TDayEditModel::ShowCurrentDay() {
    // With no day selected only the caption resets; the day bitmap keeps its content.
    if (FCurrentDay < 0) {
        FView.DayCaption = Text(sDayGroup);
    } else {
        FView.DayCaption = Text(sDayColumn) + " - " + Text(TextId(kDayNames[FCurrentDay])) + ":";
        // Loads the selected day of the current week into the day bitmap of every relay.
        for (int r = 0; r < kRelayCount; ++r) FDayBitMap[r] = FWeekBitmap[r][FCurrentDay];
        DialRefresh();
    }
    // The bar is cleared because the hour it showed belongs to the previous day.
    FBar.ClearSegments();
}

// ---- write-backs ----

void TDayEditModel::WriteDayBack(bool forget) {
    // The one edited day goes to every day of the last selection, so editing with several days
    // selected changes them all.
    for (int d : FPrevSelDays)
        for (int r = 0; r < kRelayCount; ++r) FWeekBitmap[r][d] = FDayBitMap[r];
    // forget drops the selection, so a later write-back cannot copy the day there again.
    if (forget) FPrevSelDays.clear();
}

void TDayEditModel::ApplyDay() {
    WriteDayBack(true);
}

void TDayEditModel::ApplyMonth() {
    // The week goes into every month of the last month selection, which is then forgotten.
    for (int m : FPrevSelMonths)
        for (int r = 0; r < kRelayCount; ++r) (*FRelaysBitmap)[r][m] = FWeekBitmap[r];
    FPrevSelMonths.clear();
}

// ---- lists ----

void TDayEditModel::DaySelectionChanged(const TSelection& selected) {
    const TSelection days = Valid(selected, ValidDay);
    // Pending edits go to the previously selected days, but not when a paste or reset caused this
    // call: those changed the stored week directly, and copying the old day back would undo them.
    if (!FPrevSelDays.empty() && !FPaste && !FReset && FWeekEdit) {
        ApplyDay();
        FWeekEdit = false;
    }
    // Only the first selected day is shown and edited; the other selected days receive it through
    // WriteDayBack.
    FCurrentDay = days.empty() ? -1 : days.front();
    if (FCurrentDay < 0) FDial.ClearSegments();
    ShowCurrentDay();
    FPrevSelDays = days;

    const bool d = FCurrentDay >= 0;
    FView.ResetDayEnabled = d;
    FView.DayGroupEnabled = d;
    FView.HourGroupEnabled = d;
    // Copy needs exactly one day selected; Paste needs a day copied before.
    FView.CopyDayEnabled = d && days.size() == 1;
    FView.PasteDayEnabled = d && FSourceDay >= 0;
}

void TDayEditModel::DaysExit() {
    // The remembered selection is kept, so edits made after leaving the list
    // (say after pressing Copy) still reach those days.
    if (!FReset) WriteDayBack(false);
}

void TDayEditModel::MonthSelectionChanged(const TSelection& selectedMonths, const TSelection& selectedDays) {
    const TSelection months = Valid(selectedMonths, ValidMonth);
    const TSelection days = Valid(selectedDays, ValidDay);
    const bool reloading = FPaste || FReset;
    // Edits flow up in order: the day into the selected days of the week first, then the week into
    // the selected months.
    if (!FPrevSelDays.empty() && !reloading && FMonthEdit) ApplyDay();
    if (!FPrevSelMonths.empty() && !reloading && FMonthEdit) {
        ApplyMonth();
        FMonthEdit = false;
    }
    FCurrentMonth = months.empty() ? -1 : months.front();
    if (FCurrentMonth < 0) {
        FView.DaysCaption = Text(sDaysGroup);
    } else {
        FView.DaysCaption = Text(sDaysPrefix) + " - " + Text(TextId(kMonthNames[FCurrentMonth])) + ":";
        // The first selected month's week is loaded, then the first selected day within it.
        for (int r = 0; r < kRelayCount; ++r) FWeekBitmap[r] = (*FRelaysBitmap)[r][FCurrentMonth];
        FDial.ClearSegments();
        FCurrentDay = days.empty() ? -1 : days.front();
        ShowCurrentDay();
    }
    // Remembered even with no month selected, so the next change writes to these days.
    FPrevSelDays = days;
    FPrevSelMonths = months;

    const bool m = FCurrentMonth >= 0;
    FView.ResetMonthEnabled = m;
    FView.DaysGroupEnabled = m;
    FView.DayGroupEnabled = m;
    // Copy needs exactly one month selected; Paste needs a month copied before.
    FView.CopyMonthEnabled = m && months.size() == 1;
    FView.PasteMonthEnabled = m && FSourceMonth >= 0;
}

// ---- Copy, Paste, Clear (enabled relays only) ----

void TDayEditModel::CopyDay() {
    // Only enabled relays are copied; the others keep their earlier copy.
    FSourceDay = FCurrentDay;
    for (int r = 0; r < kRelayCount; ++r)
        if (FEnabled[r]) FTmpDayBitmap[r] = FDayBitMap[r];
}

void TDayEditModel::PasteDay(const TSelection& selected) {
    const TSelection days = Valid(selected, ValidDay);
    // Nothing happens before a Copy or when no selected day is valid.
    if (FSourceDay < 0 || days.empty()) return;
    for (int r = 0; r < kRelayCount; ++r)
        if (FEnabled[r])
            for (int d : days) FWeekBitmap[r][d] = FTmpDayBitmap[r];
    // Marks the week as edited, so the pasted days reach the selected months on the next month
    // change.
    FMonthEdit = true;
    FPaste = true;
    // Reselecting with FPaste set reloads the day bitmap from the pasted week instead of writing
    // the old day back over it.
    DaySelectionChanged(days);
    FPaste = false;
}

void TDayEditModel::ResetDay(const TSelection& selected) {
    const TSelection days = Valid(selected, ValidDay);
    if (days.empty()) return;
    for (int r = 0; r < kRelayCount; ++r)
        if (FEnabled[r])
            for (int d : days) FillDay(FWeekBitmap[r][d], kCellOff);
    MarkEdited();
    FReset = true;
    DaySelectionChanged(days);
    FReset = false;
}

void TDayEditModel::CopyMonth() {
    FSourceMonth = FCurrentMonth;
    for (int r = 0; r < kRelayCount; ++r)
        if (FEnabled[r]) FTmpWeekBitmap[r] = FWeekBitmap[r];
}

void TDayEditModel::PasteMonth(const TSelection& selectedMonths, const TSelection& days) {
    const TSelection months = Valid(selectedMonths, ValidMonth);
    // Nothing happens before a month Copy or when no selected month is valid.
    if (FSourceMonth < 0 || months.empty()) return;
    for (int r = 0; r < kRelayCount; ++r)
        if (FEnabled[r])
            for (int m : months) (*FRelaysBitmap)[r][m] = FTmpWeekBitmap[r];
    FMonthEdit = true;
    FPaste = true;
    // Reselecting with FPaste set loads the pasted months instead of applying the old week over
    // them.
    MonthSelectionChanged(months, days);
    FPaste = false;
}

void TDayEditModel::ResetMonth(const TSelection& selectedMonths, const TSelection& days) {
    const TSelection months = Valid(selectedMonths, ValidMonth);
    if (months.empty()) return;
    for (int r = 0; r < kRelayCount; ++r)
        if (FEnabled[r])
            for (int m : months)
                for (auto& day : (*FRelaysBitmap)[r][m]) FillDay(day, kCellOff);
    MarkEdited();
    FReset = true;
    MonthSelectionChanged(months, days);
    FReset = false;
}

// ---- dial ----

void TDayEditModel::DialClick(int button, TShiftState shift, int ring, int segment) {
    // Only left and right buttons act; left sets cells on, right sets them off.
    if (button != mbLeft && button != mbRight) return;
    int hour = 0, quarter = 0;
    // An invalid ring or segment does nothing at all, not even pick an hour.
    if (ring < 1 || ring > kRelayCount || !DialQuarter(segment, hour, quarter)) return;
    FView.HourGroupEnabled = true;
    FMouseBtn = button;
    FRing = ring;
    FSelectedHour = hour;
    // A click without Ctrl or Shift stops here, having only picked the hour shown on the bar.
    BarLoad(FSelectedHour);

    if (shift & (ssCtrl | ssShift)) {
        const uint8_t v = button == mbLeft ? kCellOn : kCellOff;
        MarkEdited();
        // Rings count from the other side: ring 1 is relay kRelayCount - 1.
        const int relay = kRelayCount - ring;
        if (!(shift & ssShift)) {
            SetQuarter(relay, hour, quarter, v);
        } else {
            // A range takes two Shift clicks on the same ring with the same button; a change of
            // either starts a new range.
            if (FRing != FPrevRing || FMouseBtn != FPrevMouseBtn) FStartSegment = -1;
            if (FStartSegment < 0) {
                FStartSegment = segment;
                SetQuarter(relay, hour, quarter, v);
                FRangeStartHour = FSelectedHour;
            } else {
                FEndSegment = segment;
                const int perQuarter = MinutesPerQuarter();
                // Both ends' quarters are covered, in either order: with 15-minute quarters,
                // segments 5 then 2 give minutes 30 to 89.
                const int first = std::min(FStartSegment, segment) * perQuarter;
                const int last = (std::max(FStartSegment, segment) + 1) * perQuarter - 1;
                // Minutes are counted across the whole day, so a range may span several hours.
                for (int i = first; i <= last && i < kMinutesPerDay; ++i) {
                    const int h = i / kMinutesPerHour, m = i % kMinutesPerHour;
                    // Minutes in the hour the bar shows also update the bar; other hours change
                    // only the stored cells.
                    if (h == FSelectedHour)
                        SetMinute(relay, h, m, v);
                    else
                        FDayBitMap[relay][h][m] = v;
                }
                FStartSegment = -1;
            }
            FPrevRing = FRing;
        }
        // The dial shows what is stored, even where its own range rule saw it otherwise.
        DialRefresh(relay);
    }
    // Remembered on every click, so the next Shift click can tell whether the button changed.
    FPrevMouseBtn = FMouseBtn;
}

void TDayEditModel::DialMouseMove(TShiftState shift, int ring, int segment, TSegmentState state,
                                  TSegmentState prevState) {
    // Only drags with a button held count.
    if (!(shift & (ssLeft | ssRight))) return;
    int hour = 0, quarter = 0;
    if (ring < 1 || ring > kRelayCount || !DialQuarter(segment, hour, quarter)) return;
    FSelectedHour = hour;
    BarLoad(FSelectedHour);
    // Acts only where the segment's state changed under the pointer and Ctrl or Shift is held; the
    // held button chooses on or off.
    if (state != prevState && (shift & (ssCtrl | ssShift))) {
        const uint8_t v = (shift & ssLeft) ? kCellOn : kCellOff;
        SetQuarter(kRelayCount - ring, hour, quarter, v);
        // A drag that began outside the rings raised no click; the edit still counts.
        MarkEdited();
    }
}

// ---- bar ----

void TDayEditModel::BarClick(int button, TShiftState shift, int bar, int segment) {
    if (button != mbLeft && button != mbRight) return;
    // Without Ctrl or Shift a bar click changes nothing.
    if (!(shift & (ssCtrl | ssShift))) return;
    // Until the dial has chosen an hour there is no hour to edit.
    if (FSelectedHour < 0 || bar < 1 || bar > kRelayCount || segment < 0 || segment >= MinutesOnBar()) return;
    const int perQuarter = MinutesPerQuarter();
    FMouseBtn = button;
    FBarIndex = bar;
    // The quarter of the selected hour that this minute falls in.
    FSelectedQuarter = segment / perQuarter;
    const uint8_t v = button == mbLeft ? kCellOn : kCellOff;
    const TSegmentState vs = StateOfCell(v);
    MarkEdited();
    const int relay = bar - 1;
    const int ring = RingOf(relay);
    const int quarterBase = QuartersPerHour() * FSelectedHour;

    if (!(shift & ssShift)) {
        FDayBitMap[relay][FSelectedHour][segment] = v;
        // The dial quarter is recomputed only when it does not already show the new value's state.
        if (FDial.State(ring, quarterBase + FSelectedQuarter) != vs)
            FDial.SetState(ring, quarterBase + FSelectedQuarter, BarQuarterState(bar, FSelectedQuarter));
    } else {
        // A range on the bar takes two Shift clicks on the same bar with the same button.
        if (FBarIndex != FPrevBar || FMouseBtn != FPrevMouseBtn) FStartHourSegment = -1;
        if (FStartHourSegment < 0) {
            FDayBitMap[relay][FSelectedHour][segment] = v;
            const TSegmentState s = BarQuarterState(bar, FSelectedQuarter);
            FDial.SetState(ring, quarterBase + FSelectedQuarter, s);
            // A first click does not become a range start when it leaves its quarter wholly on or
            // off and that quarter is the previous range start's; the next Shift click then starts
            // again.
            if (!((s == segOn || s == segOff) && FSelectedQuarter == FRangeStartQuarter)) {
                FStartHourSegment = segment;
                FRangeStartQuarter = FSelectedQuarter;
            }
        } else {
            FEndHourSegment = segment;
            const int lo = std::min(FStartHourSegment, FEndHourSegment);
            const int hi = std::max(FStartHourSegment, FEndHourSegment);
            const int k0 = std::min(FRangeStartQuarter, FSelectedQuarter);
            const int k1 = std::max(FRangeStartQuarter, FSelectedQuarter);
            // Walks the quarters from the start's to this one, filling only the minutes between
            // the two clicks, then sets each of those quarters on the dial.
            for (int k = k0; k <= k1; ++k) {
                for (int m = k * perQuarter; m < (k + 1) * perQuarter; ++m)
                    if (lo <= m && m <= hi) FDayBitMap[relay][FSelectedHour][m] = v;
                FDial.SetState(ring, quarterBase + k, BarQuarterState(bar, k));
            }
            FStartHourSegment = -1;
        }
        FPrevBar = FBarIndex;
    }
    // Both controls show what is stored, even where the bar's own range rule
    // saw the gesture otherwise.
    BarLoad(relay, FSelectedHour);
    DialRefresh(relay);
    FPrevMouseBtn = FMouseBtn;
}

void TDayEditModel::BarMouseMove(TShiftState shift, int bar, int segment, TSegmentState state,
                                 TSegmentState prevState) {
    if (!(shift & (ssLeft | ssRight))) return;
    if (FSelectedHour < 0 || bar < 1 || bar > kRelayCount || segment < 0 || segment >= MinutesOnBar()) return;
    if (state != prevState && (shift & (ssCtrl | ssShift))) {
        const uint8_t v = (shift & ssLeft) ? kCellOn : kCellOff;
        const int relay = bar - 1;
        const int quarter = segment / MinutesPerQuarter();
        const int dialSegment = QuartersPerHour() * FSelectedHour + quarter;
        // The same single-minute edit as a Ctrl click, repeated while dragging.
        FDayBitMap[relay][FSelectedHour][segment] = v;
        if (FDial.State(RingOf(relay), dialSegment) != StateOfCell(v))
            FDial.SetState(RingOf(relay), dialSegment, BarQuarterState(bar, quarter));
        MarkEdited();
    }
}

// ---- what a screen reader says ----

std::string TDayEditModel::DialSegmentPlace(int ring, int segment) const {
    int hour = 0, quarter = 0;
    if (ring < 1 || ring > kRelayCount || !DialQuarter(segment, hour, quarter)) return {};
    const int perQuarter = MinutesPerQuarter();
    // The ring maps to a relay as in DialClick; the place is the quarter's first minute counted
    // from midnight and its length in minutes.
    return SegmentPlace(kRelayCount - ring, hour * kMinutesPerHour + quarter * perQuarter, perQuarter);
}

std::string TDayEditModel::BarSegmentPlace(int bar, int segment) const {
    if (bar < 1 || bar > kRelayCount || segment < 0 || segment >= MinutesOnBar()) return {};
    const int hour = ShownHour();
    if (hour < 0) return MinuteOfNoHour(bar - 1, segment);
    // One bar segment is one minute of the shown hour.
    return SegmentPlace(bar - 1, hour * kMinutesPerHour + segment, 1);
}

// ---- OK ----

void TDayEditModel::Ok(TSettings& settings) {
    // Pending day and month edits reach the bitmaps before anything is written to the settings.
    WriteDayBack(true);
    ApplyMonth();
    const int mode = EditedMode();
    // When the edited relay has no schedule mode, nothing is written back.
    if (!IsScheduleMode(FEditedRelay)) return;
    for (int r = 0; r < kRelayCount; ++r) {
        // Only relays sharing the edited mode are written; the others keep their settings.
        if (FModes[r] != mode) continue;
        auto& relay = settings.Relays[r];
        for (int m = 0; m < kMonthCount; ++m)
            for (int d = 0; d < kDayKindCount; ++d) {
                // Every month and day kind is written: a daily day goes to all of them, a weekly
                // day kind to that kind in every month.
                const TDayArray& source = mode == rmDaily    ? FDayBitMap[r]
                                          : mode == rmWeekly ? FWeekBitmap[r][d]
                                                             : (*FRelaysBitmap)[r][m][d];
                // Blank cells leave the setting's value as it was.
                ConvertDay(source, relay[m][d], true);
            }
    }
}

}  // namespace velor
