/*
 * Renders the overview pictures (week, year and single-relay strip) from a timeline computed over
 * fixed relay settings. It then checks single pixels against the colours each relay mode and mark
 * must use. Pixels are located through the layout types' coordinates and OverviewColumnOfMinute,
 * so the checks follow any layout change. The texts for modes that cannot be drawn and for a point
 * under the pointer are checked in both languages.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>

#include "core/CalendarRules.h"
#include "i18n/Languages.h"
#include "overview/OverviewPictures.h"
#include "schedule/OverviewLayout.h"

namespace velor {
namespace {

// kRedPartial marks a column whose minutes are only partly closed.
const QRgb kRed = 0xFFFF0000, kRedPartial = 0xFFFF9637, kGreen = 0xFF007000, kBlue = 0xFF0000FF;
const QRgb kHolidayMark = 0xFFB00000, kTimeChangeMark = 0xFFC06000;

// Relay 1 daily, closed 08:00..08:59 and at 09:01; relay 2 random; relay 3 yearly,
// closed 12:00..12:59 on the Mondays of July.
class OverviewPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded in every SetUp, so a test that switches to English does not affect the next one.
        LoadLanguage(kPolish);
        settings->Mode = {rmDaily, rmRandom, rmYearly};
        SetDefaultHolidays(*settings);
        settings->Relays[0][0][0][8].fill(1);
        settings->Relays[0][0][0][9][1] = 1;
        settings->Relays[2][6][0][12].fill(1);
    }
    std::vector<TTimelineDay> Days(TDateTime first, int count) const {
        // 104 is the device version the timeline is computed for.
        return ComputeTimeline(*settings, 104, first, count);
    }
    std::unique_ptr<TSettings> settings = std::make_unique<TSettings>();
};

int WeekX(int hour, int minute) {
    // Chart x for a time of day in the week picture.
    return TWeekLayout::ChartLeft + OverviewColumnOfMinute(hour * 60 + minute);
}

TEST_F(OverviewPicturesTest, WeekLanesShowEachRelaysClosedMinutes) {
    const TDateTime monday = EncodeDate(2019, 7, 15);
    const QImage week = RenderWeekPicture(Days(monday, 7), settings->Holidays);
    ASSERT_EQ(week.size(), QSize(TWeekLayout::Width, TWeekLayout::Height));
    using L = TWeekLayout;
    struct Case {
        int day, relay, x;
        QRgb colour;
        bool equal;
    } const cases[] = {
        {0, 0, WeekX(8, 0), kRed, true},        {0, 0, WeekX(8, 58), kRed, true},
        {4, 0, WeekX(8, 30), kRed, true},  // daily: every day
        {0, 0, WeekX(7, 58), kRed, false},      {0, 0, WeekX(9, 2), kRed, false},
        {0, 0, WeekX(9, 0), kRedPartial, true},  // 09:00 open, 09:01 closed
        {0, 1, WeekX(8, 30), kGreen, false},     // random: never drawn closed
        {0, 2, WeekX(12, 0), kBlue, true},      {0, 2, WeekX(12, 58), kBlue, true},
        {0, 2, WeekX(13, 0), kBlue, false},     {1, 2, WeekX(12, 30), kBlue, false},  // a Tuesday
    };
    for (const Case& c : cases) {
        // Checks the top row of the lane and the row two pixels above its bottom, so the whole
        // lane height is filled, not one line.
        for (const int y : {L::LaneTop(c.day, c.relay), L::LaneTop(c.day, c.relay) + L::LaneHeight - 2}) {
            EXPECT_EQ(week.pixel(c.x, y) == c.colour, c.equal)
                << "day " << c.day << " relay " << c.relay << " x " << c.x << ": " << std::hex
                << week.pixel(c.x, y);
        }
    }
}

// The first week of the range starts in 1999: its Saturday and Sunday are drawn on
// their own rows, the days before the range stay empty.
TEST_F(OverviewPicturesTest, TheWeekOfTheFirstDayOfTheRangeShowsItsDays) {
    using L = TWeekLayout;
    const QImage week = RenderWeekPicture(Days(EncodeDate(1999, 12, 27), 7), settings->Holidays);
    // An empty timeline gives the bare week frame to compare against.
    const QImage empty = RenderWeekPicture({}, settings->Holidays);
    ASSERT_EQ(week.size(), empty.size());
    // The label column: the day's name and date, its holiday or clock change.
    const auto rowDiffers = [&](int day) {
        // Only the label column is compared, minus its last 12 pixels, where the holiday and
        // clock-change marks sit.
        for (int y = L::DayTop(day); y < L::DayTop(day + 1); ++y)
            for (int x = 0; x < L::LabelWidth - 12; ++x)
                if (week.pixel(x, y) != empty.pixel(x, y)) return true;
        return false;
    };
    for (int day = 0; day < 5; ++day) EXPECT_FALSE(rowDiffers(day)) << day;
    EXPECT_TRUE(rowDiffers(5));
    EXPECT_TRUE(rowDiffers(6));
    EXPECT_EQ(week.pixel(WeekX(8, 30), L::LaneTop(6, 0)), kRed);  // Sunday 2 January
}

TEST_F(OverviewPicturesTest, WeekMarksHolidaysAndTheClockChange) {
    using L = TWeekLayout;
    // The mark column just left of the chart.
    const int x = L::ChartLeft - 4;
    // Corpus Christi 2019 on Thursday 20 June.
    const QImage june = RenderWeekPicture(Days(EncodeDate(2019, 6, 17), 7), settings->Holidays);
    // Day 3 of the week starting 17 June is 20 June. The mark is looked for in relay 2's lane.
    EXPECT_EQ(june.pixel(x, L::LaneTop(3, 1)), kHolidayMark);
    EXPECT_NE(june.pixel(x, L::LaneTop(2, 1)), kHolidayMark);
    // Summer time from Sunday 31 March 2019.
    const QImage march = RenderWeekPicture(Days(EncodeDate(2019, 3, 25), 7), settings->Holidays);
    // Day 6 of the week starting 25 March is Sunday 31 March.
    EXPECT_EQ(march.pixel(x, L::LaneTop(6, 1)), kTimeChangeMark);
    EXPECT_NE(march.pixel(x, L::LaneTop(5, 1)), kTimeChangeMark);
}

// Easter Monday 2019: the longest weekday name in bold still ends inside its column.
TEST_F(OverviewPicturesTest, AHolidaysStripLabelIsNotCut) {
    using L = TStripLayout;
    const QImage strip = RenderRelayStrip(Days(EncodeDate(2019, 4, 22), 7), 0, rmDaily);
    const int clipRight = 4 + L::LabelWidth - 12;  // the label's own rectangle
    int inkRight = -1;
    // Scans one pixel above and below day 0's row for the rightmost non-white pixel in the label
    // area.
    for (int y = L::RowTop(0) - 1; y < L::RowTop(0) + L::DayHeight + 1; ++y)
        for (int x = 0; x < L::ChartLeft; ++x)
            if (strip.pixel(x, y) != 0xFFFFFFFF) inkRight = std::max(inkRight, x);
    EXPECT_GT(inkRight, 4 + 60);                     // "Poniedziałek 22.04.2019" is written
    EXPECT_LT(inkRight, clipRight - 2) << inkRight;  // and not cut at the column's edge
}

TEST_F(OverviewPicturesTest, YearShowsTheRelayOnItsDaysOnly) {
    const std::vector<TTimelineDay> year = Days(EncodeDate(2019, 1, 1), 365);
    const QImage picture = RenderYearPicture(year, 2, rmYearly);
    // The year picture's height depends on the year.
    ASSERT_EQ(picture.size(), QSize(TYearLayout::Width, TYearLayout::Height(2019)));
    const int noon = TYearLayout::ChartLeft + OverviewColumnOfMinute(12 * 60 + 30);
    for (int d = 0; d < 365; ++d) {
        const TDateTime date = EncodeDate(2019, 1, 1) + d;
        const bool julyMonday = DecodeDate(date).Month == 7 && DayOfTheWeek(date) == 1;
        // 12:30 falls inside relay 3's closed hour 12:00..12:59, so blue appears on July Mondays
        // only.
        EXPECT_EQ(picture.pixel(noon, TYearLayout::RowTop(date)) == kBlue, julyMonday) << d;
    }
    const int mark = TYearLayout::ChartLeft - 4;
    EXPECT_EQ(picture.pixel(mark, TYearLayout::RowTop(EncodeDate(2019, 6, 20))), kHolidayMark);
    // 27 October 2019 is the autumn clock change; 21 June has no holiday.
    EXPECT_EQ(picture.pixel(mark, TYearLayout::RowTop(EncodeDate(2019, 10, 27))), kTimeChangeMark);
    EXPECT_NE(picture.pixel(mark, TYearLayout::RowTop(EncodeDate(2019, 6, 21))), kHolidayMark);
}

TEST_F(OverviewPicturesTest, StripShowsOneRelaysDays) {
    const TDateTime first = EncodeDate(2019, 7, 14);  // a Sunday, then the Monday
    const QImage strip = RenderRelayStrip(Days(first, 7), 2, rmYearly);
    ASSERT_EQ(strip.size(), QSize(TStripLayout::Width, TStripLayout::Height));
    const int noon = TStripLayout::ChartLeft + OverviewColumnOfMinute(12 * 60);
    // Row 0 is Sunday 14 July, row 1 Monday 15 July and row 2 Tuesday 16 July. Only the Monday is
    // closed at noon, down to its last pixel row.
    EXPECT_NE(strip.pixel(noon, TStripLayout::RowTop(0)), kBlue);
    EXPECT_EQ(strip.pixel(noon, TStripLayout::RowTop(1)), kBlue);
    EXPECT_EQ(strip.pixel(noon, TStripLayout::RowTop(1) + TStripLayout::DayHeight - 1), kBlue);
    EXPECT_NE(strip.pixel(noon, TStripLayout::RowTop(2)), kBlue);
}

TEST_F(OverviewPicturesTest, TextsOfTheRelaysThatCannotBeDrawn) {
    struct Case {
        int language;
        uint8_t mode;
        const char* text;
    } const cases[] = {
        {kPolish, rmRandom, "Przekaźnik 2: Losowy - przebieg nie do przewidzenia"},
        {kPolish, rmInactive, "Przekaźnik 2: nieaktywny"},
        {kEnglish, rmAlternating, "Relay 2: Periodic - not predictable"},
        {kEnglish, rmPulse, "Relay 2: Control pulse - not predictable"},
        {kEnglish, rmInactive, "Relay 2: inactive"},
    };
    for (const Case& c : cases) {
        LoadLanguage(c.language);
        // The relay index is counted from 0, so 1 gives "Relay 2".
        EXPECT_EQ(RelayNoticeText(1, c.mode), QString::fromUtf8(c.text));
    }
}

TEST_F(OverviewPicturesTest, PointTextGivesTheDateTimeAndEveryRelay) {
    const TTimelineDay day = ComputeTimelineDay(*settings, 104, EncodeDate(2019, 7, 15));
    const std::array<uint8_t, kRelayCount> modes{rmDaily, rmRandom, rmYearly};
    EXPECT_EQ(
        OverviewPointText(day, 8 * 60 + 5, modes),
        QString::fromUtf8("15.07.2019 (Poniedziałek) 08:05\nPrzekaźnik 1: załączony\n"
                          "Przekaźnik 2: Losowy - przebieg nie do przewidzenia\nPrzekaźnik 3: wyłączony"));
    LoadLanguage(kEnglish);
    EXPECT_EQ(
        OverviewPointText(day, 12 * 60, modes),
        QString::fromUtf8("15.07.2019 (Monday) 12:00\nRelay 1: open\nRelay 2: Random - not predictable\n"
                          "Relay 3: closed"));
}

}  // namespace
}  // namespace velor
