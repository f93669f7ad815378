/*
 * Exercises TDayEditModel through the two controls it drives, a circular dial of quarter-hour
 * segments per relay and a bar of the selected hour's 60 minutes. Editor builds both controls with
 * fixed geometry, creates the model and loads it from a TSettings. Each simulated press goes to
 * the control's own mouse handling, and only a raised TSegmentEvent is forwarded to the model. The
 * model edits its own bitmaps (DayBitMap, WeekBitmap, RelaysBitmap) and writes them into the
 * settings only on Ok. Day and month selection changes write pending edits back before switching,
 * and the tests rely on that order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "i18n/Languages.h"
#include "schedule/DayEditModel.h"

namespace velor {
namespace {

using Modes = std::array<int, kRelayCount>;

// The editor's two controls and its rules, driven through the controls' own
// mouse handling at the segments' anchors, as the window wires them.
struct Editor {
    TCircleTimerCore dial;
    TBarTimerCore bar;
    std::unique_ptr<TDayEditModel> model;

    // Polish is loaded because the captions are checked in Polish. Geometry is set before the
    // model exists, so every segment's anchor point is fixed. The bar's labels start empty, so the
    // tests can see the model fill them in.
    Editor(const Modes& modes, int editedRelay, const TSettings& settings) {
        LoadLanguage(kPolish);
        dial.SetSize(536, 512);
        bar.SetBarLeft(16);
        bar.SetBarLength(504);
        for (int b = 1; b <= 3; ++b) bar.SetBandWidth(b, 25);
        bar.SetLabelLeft("");
        bar.SetLabelRight("");
        model = std::make_unique<TDayEditModel>(dial, bar, modes, editedRelay);
        model->Load(settings);
    }

    // The held-button flag is added to the shift state, as a real press would report, so the
    // controls treat the point as pressed.
    static TShiftState Held(int button) { return button == mbLeft ? ssLeft : ssRight; }

    // Presses at the segment's anchor point. Only a raised event reaches the model, and MouseUp
    // ends the press so the next click starts fresh.
    void ClickDial(int button, TShiftState shift, int ring, int segment) {
        const TPoint p = dial.Times(ring)[segment].FPoint;
        const TSegmentEvent ev = dial.MouseDown(button, shift | Held(button), p.X, p.Y);
        if (ev.Raised) model->DialClick(ev.Button, ev.Shift, ev.Band, ev.Segment);
        dial.MouseUp();
    }
    // A move with no MouseDown before it stands for a drag that began outside the rings. The
    // event's State and PrevState go to the model.
    void DragDial(int button, TShiftState shift, int ring, int segment) {
        const TPoint p = dial.Times(ring)[segment].FPoint;
        const TSegmentEvent ev = dial.MouseMove(shift | Held(button), p.X, p.Y);
        if (ev.Raised) model->DialMouseMove(ev.Shift, ev.Band, ev.Segment, ev.State, ev.PrevState);
    }
    void ClickBar(int button, TShiftState shift, int band, int segment) {
        const TPoint p = bar.Times(band)[segment].FPoint;
        const TSegmentEvent ev = bar.MouseDown(button, shift | Held(button), p.X, p.Y);
        if (ev.Raised) model->BarClick(ev.Button, ev.Shift, ev.Band, ev.Segment);
        bar.MouseUp();
    }
};

std::unique_ptr<TSettings> NewSettings() {
    return std::make_unique<TSettings>();
}

// Sets every minute of every day type of every month of one relay.
void FillRelay(TSettings& s, int relay, uint8_t value) {
    for (auto& month : s.Relays[relay])
        for (auto& day : month)
            for (auto& hour : day) hour.fill(value);
}

// Minutes of the day (0..1439) that are on in a day of cell codes.
std::vector<int> OnMinutes(const TDayArray& day, uint8_t on = kCellOn) {
    // Minute i is cell [i / 60][i % 60], so 555 is day[9][15]. Passing kCellOff counts off minutes
    // instead.
    std::vector<int> result;
    for (int i = 0; i < kMinutesPerDay; ++i)
        if (day[i / 60][i % 60] == on) result.push_back(i);
    return result;
}

// Both ends are inclusive.
std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
}

// A relay is editable only when its mode equals the edited relay's mode; the raw mode 8 is never
// editable. Dial ring 3 - r and bar band r + 1 belong to relay r. Weekly shows and enables the
// days list, daily enables the single-day group, and yearly shows days and months but enables
// neither group until a month is chosen.
TEST(DayEditModel, CreationEnablesBandsAndGroupsByMode) {
    struct Case {
        Modes modes;
        int edited;
        std::array<bool, 3> enabled;
        bool daysVisible, monthsVisible, dayGroup, daysGroup;
    };
    const Case cases[] = {
        {{rmWeekly, rmDaily, rmWeekly}, 0, {true, false, true}, true, false, false, true},
        {{rmTariff, rmDaily, rmDaily}, 1, {false, true, true}, false, false, true, false},
        {{rmYearly, rmYearly, rmYearly}, 2, {true, true, true}, true, true, false, false},
        {{rmDaily, rmSun, 8}, 0, {true, false, false}, false, false, true, false},
    };
    auto settings = NewSettings();
    for (const Case& c : cases) {
        Editor e(c.modes, c.edited, *settings);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(e.model->RelayEnabled(r), c.enabled[r]) << r;
            EXPECT_EQ(e.dial.Enabled(3 - r), c.enabled[r]) << r;
            EXPECT_EQ(e.bar.Enabled(r + 1), c.enabled[r]) << r;
        }
        const TDayEditView& v = e.model->View();
        EXPECT_EQ(v.DaysGroupVisible, c.daysVisible);
        EXPECT_EQ(v.MonthsGroupVisible, c.monthsVisible);
        EXPECT_EQ(v.DayGroupEnabled, c.dayGroup);
        EXPECT_EQ(v.DaysGroupEnabled, c.daysGroup);
        EXPECT_FALSE(v.HourGroupEnabled);
        EXPECT_TRUE(v.MonthsGroupEnabled);
        EXPECT_EQ(v.DayCaption, "Doba:");
        EXPECT_EQ(v.DaysCaption, "Doby:");
        EXPECT_FALSE(v.CopyDayEnabled || v.PasteDayEnabled || v.ResetDayEnabled || v.CopyMonthEnabled ||
                     v.PasteMonthEnabled || v.ResetMonthEnabled);
    }
}

TEST(DayEditModel, DailyCtrlClickOnSegment37SetsAQuarterOfHour9AndOkSpreadsIt) {
    auto settings = NewSettings();
    FillRelay(*settings, 2, 1);           // relay 3 weekly: not edited here
    // Ok writes the edited day into all 12 months and 8 day types. The odd value 7 is expected
    // only at its original month 0, day 0, and 0 everywhere else.
    settings->Relays[0][0][0][0][0] = 7;  // neither 0 nor 1: kept as it is
    Editor e({rmDaily, rmDaily, rmWeekly}, 0, *settings);
    EXPECT_EQ(e.dial.State(3, 0), segPartial);  // the blank minute

    // Segment 37 × 15 = minute 555, so the quarter is 09:15–09:29. The bar switches to hour 9 and
    // shows minutes 15–29 on.
    e.ClickDial(mbLeft, ssCtrl, 3, 37);
    EXPECT_EQ(OnMinutes(e.model->DayBitMap()[0]), Range(555, 569));
    EXPECT_EQ(e.model->SelectedHour(), 9);
    EXPECT_EQ(e.bar.LabelLeft(), "9");
    EXPECT_EQ(e.bar.LabelRight(), "10");
    for (int m = 0; m < 60; ++m) EXPECT_EQ(e.bar.State(1, m), m >= 15 && m < 30 ? segOn : segOff) << m;
    EXPECT_TRUE(e.model->View().HourGroupEnabled);
    EXPECT_TRUE(e.model->WeekEdit() && e.model->MonthEdit());

    // A snapshot taken before Ok, used to show that untouched relays keep their tables.
    const auto before = std::make_unique<TSettings>(*settings);
    e.model->Ok(*settings);
    for (int m = 0; m < 12; ++m)
        for (int d = 0; d < 8; ++d) {
            const TDayArray& day = settings->Relays[0][m][d];
            EXPECT_EQ(day[9][14], 0);
            EXPECT_EQ(day[9][15], 1);
            EXPECT_EQ(day[9][29], 1);
            EXPECT_EQ(day[9][30], 0);
            EXPECT_EQ(day[0][0], m == 0 && d == 0 ? 7 : 0);
        }
    EXPECT_EQ(settings->Relays[1], before->Relays[1]);  // daily too, unchanged day written back
    EXPECT_EQ(settings->Relays[2], before->Relays[2]);
}

TEST(DayEditModel, ShiftRangeFrom94BackTo2CoversHalfPastMidnightTo2344) {
    auto settings = NewSettings();
    Editor e({rmDaily, rmAlternating, rmAlternating}, 0, *settings);
    // A Shift pair marks segments 2 to 94 whatever the click order: minutes 2×15 = 30 through
    // 94×15+14 = 1424. The last click selects hour 0, so the bar shows minutes 30–59 on.
    e.ClickDial(mbLeft, ssShift, 3, 94);
    e.ClickDial(mbLeft, ssShift, 3, 2);
    EXPECT_EQ(OnMinutes(e.model->DayBitMap()[0]), Range(30, 1424));
    for (int s = 0; s < 96; ++s) EXPECT_EQ(e.dial.State(3, s), s >= 2 && s <= 94 ? segOn : segOff) << s;
    EXPECT_EQ(e.model->SelectedHour(), 0);
    for (int m = 0; m < 60; ++m) EXPECT_EQ(e.bar.State(1, m), m >= 30 ? segOn : segOff) << m;

    // Right button: a range that clears, opened and closed on the same ring.
    e.ClickDial(mbRight, ssShift, 3, 40);
    e.ClickDial(mbRight, ssShift, 3, 43);
    // Off minutes: 0–29 before the range, 1425–1439 after it and the 60 minutes of segments 40–43.
    EXPECT_EQ(OnMinutes(e.model->DayBitMap()[0], kCellOff).size(), 30u + 15u + 60u);
}

// Only relay 1 is weekly, so relays 2 and 3 are read-only. Right-button clears on ring 2 and on
// bar band 2 leave relay 2 on, no edit is recorded, and Ok keeps both relays as they were.
TEST(DayEditModel, ReadOnlyRelaysInOtherModes) {
    auto settings = NewSettings();
    FillRelay(*settings, 1, 1);
    FillRelay(*settings, 2, 1);  // relay 3 in tariff mode: never shown
    Editor e({rmWeekly, rmDaily, rmTariff}, 0, *settings);
    // In weekly mode nothing is shown until a day is selected.
    e.model->DaySelectionChanged({0});
    EXPECT_EQ(e.dial.State(2, 10), segOn);   // relay 2 shown
    EXPECT_EQ(e.dial.State(1, 10), segOff);  // relay 3 blank
    e.ClickDial(mbRight, ssCtrl, 2, 10);
    e.ClickDial(mbRight, ssShift, 2, 10);
    e.ClickDial(mbRight, ssShift, 2, 20);
    EXPECT_EQ(e.dial.State(2, 15), segOn);
    EXPECT_EQ(e.bar.State(3, 0), segOff);
    e.ClickBar(mbRight, ssCtrl, 2, 5);
    EXPECT_EQ(e.model->DayBitMap()[1][5][5], kCellOn);
    EXPECT_FALSE(e.model->WeekEdit());

    const auto before = std::make_unique<TSettings>(*settings);
    e.model->Ok(*settings);
    EXPECT_EQ(settings->Relays[1], before->Relays[1]);
    EXPECT_EQ(settings->Relays[2], before->Relays[2]);
}

// With two days selected, the caption names the first and Copy is disabled. The Ctrl click marks
// minutes 60–74, and the next selection writes them into both Monday and Wednesday.
TEST(DayEditModel, WeeklyMultiSelectionIsWrittenBackOnTheNextSelectionAndOnLeavingTheList) {
    auto settings = NewSettings();
    settings->Relays[0][0][2][1][0] = 1;  // Wednesday 01:00 on
    Editor e({rmWeekly, rmWeekly, rmWeekly}, 0, *settings);
    e.model->DaySelectionChanged({0, 2});
    EXPECT_EQ(e.model->View().DayCaption, "Doba - Poniedziałek:");
    EXPECT_FALSE(e.model->View().CopyDayEnabled);  // two days selected
    e.ClickDial(mbLeft, ssCtrl, 3, 4);             // 01:00-01:14
    e.model->DaySelectionChanged({4});
    EXPECT_FALSE(e.model->WeekEdit());
    const auto& week = e.model->WeekBitmap()[0];
    EXPECT_EQ(OnMinutes(week[0]), Range(60, 74));
    EXPECT_EQ(OnMinutes(week[2]), Range(60, 74));
    EXPECT_TRUE(OnMinutes(week[4]).empty());

    // Without an edit, leaving the list copies the displayed Monday onto Wednesday.
    Editor f({rmWeekly, rmWeekly, rmWeekly}, 0, *settings);
    f.model->DaySelectionChanged({0, 2});
    f.model->DaysExit();
    EXPECT_TRUE(OnMinutes(f.model->WeekBitmap()[0][2]).empty());
}

// Copy needs exactly one selected day, and Paste needs a copied day. Pasting puts Monday's 06:00
// (minute 360) on Tuesday and Thursday of relay 1, while read-only relay 2 keeps its own Tuesday
// 07:00 (minute 420). Segment 24 is 06:00–06:14, partial because one minute is on.
TEST(DayEditModel, CopyAndPasteDayEnabling) {
    auto settings = NewSettings();
    settings->Relays[0][0][0][6][0] = 1;
    settings->Relays[1][0][1][7][0] = 1;  // relay 2 (daily, read-only) keeps its Tuesday
    Editor e({rmWeekly, rmDaily, rmWeekly}, 0, *settings);
    e.model->DaySelectionChanged({0});
    const TDayEditView& v = e.model->View();
    EXPECT_TRUE(v.CopyDayEnabled);
    EXPECT_FALSE(v.PasteDayEnabled);
    e.model->CopyDay();
    e.model->DaySelectionChanged({1, 3});
    EXPECT_TRUE(v.PasteDayEnabled);
    EXPECT_FALSE(v.CopyDayEnabled);
    e.model->PasteDay({1, 3});
    EXPECT_EQ(OnMinutes(e.model->WeekBitmap()[0][1]), std::vector<int>{360});
    EXPECT_EQ(OnMinutes(e.model->WeekBitmap()[0][3]), std::vector<int>{360});
    EXPECT_EQ(OnMinutes(e.model->WeekBitmap()[1][1]), std::vector<int>{420});
    EXPECT_EQ(e.dial.State(3, 24), segPartial);  // the pasted day is shown
    EXPECT_TRUE(e.model->MonthEdit());
}

// Ring 2 is relay index 1, and segment 95 is 23:45–23:59. The edit must land in day 5 of every
// month even after focus left the list, and not in day 4.
TEST(DayEditModel, EditsAfterLeavingTheListForCopyStillReachTheDay) {
    auto settings = NewSettings();
    Editor e({rmWeekly, rmWeekly, rmWeekly}, 1, *settings);
    e.model->DaySelectionChanged({5});
    e.model->DaysExit();  // the focus goes to Copy
    e.model->CopyDay();
    e.ClickDial(mbLeft, ssCtrl, 2, 95);
    e.model->Ok(*settings);
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(settings->Relays[1][m][5][23][59], 1);
        EXPECT_EQ(settings->Relays[1][m][4][23][59], 0);
    }
}

// Relays 1 and 2 are yearly and editable; relay 3 is weekly and not. Two months selected: the
// caption names the first, Copy is disabled and Reset is enabled. ResetMonth clears only months 0
// and 1 of the editable relays, and month 2 shows the rest survive.
TEST(DayEditModel, ClearDayAndClearMonthTouchEnabledRelaysOnly) {
    auto settings = NewSettings();
    for (int r = 0; r < 3; ++r) FillRelay(*settings, r, 1);
    Editor e({rmYearly, rmYearly, rmWeekly}, 0, *settings);
    e.model->MonthSelectionChanged({0, 1}, {});
    EXPECT_EQ(e.model->View().DaysCaption, "Doby - Styczeń:");
    EXPECT_FALSE(e.model->View().CopyMonthEnabled);
    EXPECT_TRUE(e.model->View().ResetMonthEnabled);
    e.model->ResetMonth({0, 1}, {});
    for (int m = 0; m < 3; ++m)
        for (int r = 0; r < 3; ++r) {
            const bool cleared = m < 2 && r < 2;
            EXPECT_EQ(e.model->RelaysBitmap()[r][m][7][12][30], cleared ? kCellOff : kCellOn) << r << m;
        }
    e.model->DaySelectionChanged({6});
    e.model->ResetDay({6});                 // nothing left to clear in the enabled relays
    // Ring 1 is relay 3, still on. Ring 3 (relay 1) is off after the month reset.
    EXPECT_EQ(e.dial.State(1, 50), segOn);  // relay 3 shown, untouched
    EXPECT_EQ(e.dial.State(3, 50), segOff);

    e.model->Ok(*settings);
    // After Ok the cleared months read 0 and the untouched month and relay still read 1.
    EXPECT_EQ(settings->Relays[0][0][3][5][5], 0);
    EXPECT_EQ(settings->Relays[1][1][7][5][5], 0);
    EXPECT_EQ(settings->Relays[0][2][3][5][5], 1);
    EXPECT_EQ(settings->Relays[2][0][3][5][5], 1);
}

TEST(DayEditModel, CopyAndPasteMonth) {
    auto settings = NewSettings();
    settings->Relays[2][3][7][20][0] = 1;  // relay 3, April holiday 20:00
    // Relay 3 is edited. Relays 1 and 3 share the yearly mode, so both are editable.
    Editor e({rmYearly, rmDaily, rmYearly}, 2, *settings);
    e.model->MonthSelectionChanged({3}, {});
    EXPECT_TRUE(e.model->View().CopyMonthEnabled);
    EXPECT_FALSE(e.model->View().PasteMonthEnabled);
    e.model->CopyMonth();
    // Day 7 selected in the target month; its caption is the holiday one.
    e.model->MonthSelectionChanged({10}, {7});
    EXPECT_TRUE(e.model->View().PasteMonthEnabled);
    EXPECT_EQ(e.model->View().DayCaption, "Doba - Święto:");
    e.model->PasteMonth({10}, {7});
    // Segment 80 is 20:00–20:14, partial because only minute 0 is on. Month 9 is checked to show
    // that the paste reached only month 10.
    EXPECT_EQ(e.dial.State(1, 80), segPartial);
    e.model->Ok(*settings);
    EXPECT_EQ(settings->Relays[2][10][7][20][0], 1);
    EXPECT_EQ(settings->Relays[2][9][7][20][0], 0);
}

TEST(DayEditModel, MonthChangeWritesBackAndKeepsTheDaySelection) {
    auto settings = NewSettings();
    Editor e({rmYearly, rmYearly, rmYearly}, 0, *settings);
    e.model->MonthSelectionChanged({0}, {});
    e.model->DaySelectionChanged({2});
    // Ring 1 is relay index 2, which is editable since all relays are yearly. This marks
    // 00:00–00:14 of January's day 2.
    e.ClickDial(mbLeft, ssCtrl, 1, 0);
    // Changing the month writes January back, keeps day 2 selected, shows June's empty day and
    // clears the month-edit flag.
    e.model->MonthSelectionChanged({5}, {2});
    EXPECT_EQ(e.model->CurrentDay(), 2);
    EXPECT_EQ(e.model->View().DaysCaption, "Doby - Czerwiec:");
    EXPECT_EQ(e.dial.State(1, 0), segOff);  // June's Wednesday shown
    EXPECT_EQ(e.model->RelaysBitmap()[2][0][2][0][0], kCellOn);
    EXPECT_EQ(e.model->RelaysBitmap()[2][0][3][0][0], kCellOff);
    EXPECT_FALSE(e.model->MonthEdit());
}

TEST(DayEditModel, PartialQuarterTurnsWhiteWhenItsMinutesAreSwitchedOff) {
    auto settings = NewSettings();
    for (int m = 0; m < 7; ++m) settings->Relays[0][0][0][8][m] = 1;
    Editor e({rmDaily, rmDaily, rmDaily}, 0, *settings);
    // Seven on minutes in hour 8 make segment 8×4 = 32 partial. A plain click then selects hour 8
    // without changing any minute.
    EXPECT_EQ(e.dial.State(3, 32), segPartial);
    e.ClickDial(mbLeft, 0, 3, 32);  // choose hour 8 without editing
    EXPECT_FALSE(e.model->WeekEdit());
    // Right Ctrl clicks on bar minutes 0–6 clear them, and the quarter turns off.
    for (int m = 0; m < 7; ++m) e.ClickBar(mbRight, ssCtrl, 1, m);
    EXPECT_EQ(e.dial.State(3, 32), segOff);
    EXPECT_TRUE(OnMinutes(e.model->DayBitMap()[0]).empty());
}

TEST(DayEditModel, BarShiftRangeUpdatesTheQuarters) {
    auto settings = NewSettings();
    Editor e({rmDaily, rmDaily, rmDaily}, 1, *settings);
    // A plain click on segment 36 only selects hour 9. Ring 2 and band 2 are relay index 1.
    e.ClickDial(mbLeft, 0, 2, 36);  // hour 9
    e.ClickBar(mbLeft, ssShift, 2, 5);
    e.ClickBar(mbLeft, ssShift, 2, 40);
    // The bar range 5–40 of hour 9 is minutes 545–580. Quarter 36 (540–554) and quarter 38
    // (570–584) are partial, 37 (555–569) is fully on and 39 is off.
    EXPECT_EQ(OnMinutes(e.model->DayBitMap()[1]), Range(545, 580));
    EXPECT_EQ(e.dial.State(2, 36), segPartial);
    EXPECT_EQ(e.dial.State(2, 37), segOn);
    EXPECT_EQ(e.dial.State(2, 38), segPartial);
    EXPECT_EQ(e.dial.State(2, 39), segOff);
}

// A selected weekly day enables the hour group, but until the dial picks an hour, Ctrl clicks on
// the bar change nothing and record no edit.
TEST(DayEditModel, BarEditsWaitForAnHourFromTheDial) {
    auto settings = NewSettings();
    Editor e({rmWeekly, rmWeekly, rmWeekly}, 0, *settings);
    e.model->DaySelectionChanged({0});
    EXPECT_TRUE(e.model->View().HourGroupEnabled);
    e.ClickBar(mbLeft, ssCtrl, 1, 10);
    EXPECT_TRUE(OnMinutes(e.model->DayBitMap()[0]).empty());
    EXPECT_FALSE(e.model->WeekEdit());
}

TEST(DayEditModel, ACtrlDragStartedOutsideTheRingsIsNotLost) {
    auto settings = NewSettings();
    Editor e({rmWeekly, rmWeekly, rmWeekly}, 0, *settings);
    e.model->DaySelectionChanged({0});
    // Drags over segments 10 and 11 with no press first still mark minutes 150–179 and select hour
    // 2. The next day selection writes them to Monday.
    e.DragDial(mbLeft, ssCtrl, 3, 10);
    e.DragDial(mbLeft, ssCtrl, 3, 11);
    EXPECT_EQ(OnMinutes(e.model->DayBitMap()[0]), Range(150, 179));
    EXPECT_EQ(e.model->SelectedHour(), 2);
    e.model->DaySelectionChanged({1});
    EXPECT_EQ(OnMinutes(e.model->WeekBitmap()[0][0]), Range(150, 179));
}

TEST(DayEditModel, EnglishCaptions) {
    auto settings = NewSettings();
    Editor e({rmYearly, rmYearly, rmYearly}, 0, *settings);
    // The language changes after the model is built, and the captions follow at the next month
    // selection. An empty month selection gives the plain caption and disables the days group.
    // Polish is restored for later tests.
    LoadLanguage(kEnglish);
    e.model->MonthSelectionChanged({0}, {0});
    EXPECT_EQ(e.model->View().DaysCaption, "Days - January:");
    EXPECT_EQ(e.model->View().DayCaption, "Day - Monday:");
    e.model->MonthSelectionChanged({}, {0});
    EXPECT_EQ(e.model->View().DaysCaption, "Days:");
    EXPECT_FALSE(e.model->View().DaysGroupEnabled);
    LoadLanguage(kPolish);
}

}  // namespace
}  // namespace velor
