/*
 * Exercises TConfigDocument, which holds a configuration with its firmware version, tariff name,
 * file name and relay link masks. After an edit, the document derives the schedules that depend on
 * mode and tariff, records an undo step and passes each observer a mask of the parts that changed.
 * Undo and Redo restore whole states and report their parts the same way, and runs of changes to
 * one field merge into a single step. MarkSaved sets the state IsModified compares against, and
 * Pack writes the image for the document's version, keeping bytes that no setting holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ConfigDocument.h"
#include "core/DefaultSettings.h"
#include "core/TariffDays.h"
#include "support/TestSettings.h"

namespace velor {
namespace {

// True when every minute of every hour of the day holds `value`.
bool AllMinutes(const TDayArray& day, uint8_t value) {
    for (const auto& hour : day)
        for (uint8_t minute : hour)
            if (minute != value) return false;
    return true;
}

// Registers an observer that appends each call's part mask, so a test can compare the exact
// sequence of notifications. Changes made before it exists are not recorded.
struct TRecorder {
    explicit TRecorder(TConfigDocument& document) {
        document.Observe([this](unsigned parts) { Calls.push_back(parts); });
    }
    std::vector<unsigned> Calls;
};

TEST(ConfigDocument, StartsAsTheDefaultConfigurationUnmodified) {
    // Each of three firmware versions starts from that version's default settings, byte for byte.
    for (int version : {100, 101, 104}) {
        SCOPED_TRACE(version);
        const TConfigDocument document(version);
        EXPECT_TRUE(test::SameBytes(document.Settings(), *MakeDefaultSettings(version)));
        EXPECT_EQ(document.Version(), version);
        EXPECT_EQ(document.TariffName(), TariffName(document.Settings().TariffDef.Id));
        EXPECT_FALSE(document.IsModified());
        EXPECT_FALSE(document.CanUndo());
        EXPECT_EQ(document.BrokenRule(), std::nullopt);
    }
}

// A tariff changed by any path gives the tariff relays their days; others keep theirs.
TEST(ConfigDocument, TariffRelaysFollowTheTariff) {
    // Relay 3 is made yearly with one closed hour before the tariff change, to show that only
    // tariff relays are recomputed.
    TConfigDocument document;
    document.Change([](TSettings& s) {
        s.Mode[2] = rmYearly;
        s.Relays[2][5][3][10].fill(1);
    });
    const TDayArray yearlyDay = document.Settings().Relays[2][5][3];
    TRecorder recorder(document);

    TTariff tariff = document.Tariff();
    for (auto& table : tariff.Tables)
        for (auto& month : table) month.fill('B');
    // The mask names the tariff and relays 1 and 2, the relays in tariff mode, and the observer
    // receives that same mask once.
    EXPECT_EQ(document.SetTariff(tariff, "B24"), dpTariff | RelayPart(0) | RelayPart(1));
    EXPECT_EQ(recorder.Calls, std::vector<unsigned>{dpTariff | RelayPart(0) | RelayPart(1)});
    EXPECT_EQ(document.TariffName(), "B24");
    // Relay 1 is on zone A, relay 2 on zone B.
    EXPECT_TRUE(AllMinutes(document.Settings().Relays[0][6][2], 0));
    EXPECT_TRUE(AllMinutes(document.Settings().Relays[1][6][2], 1));
    EXPECT_EQ(document.Settings().Relays[2][5][3], yearlyDay);

    // The same through a plain change of the tables, as an import makes it.
    document.Change([](TSettings& s) {
        // Table 1 becomes all A while table 2 stays B, so the two day kinds checked below differ.
        for (auto& month : s.TariffDef.Tables[0]) month.fill('A');
    });
    EXPECT_TRUE(AllMinutes(document.Settings().Relays[0][6][2], 1));  // working days use table 1
    EXPECT_TRUE(AllMinutes(document.Settings().Relays[0][6][5], 0));  // Saturdays use table 2
}

TEST(ConfigDocument, DailyAndWeeklySchedulesSpreadOverTheYear) {
    TConfigDocument document;
    document.Change([](TSettings& s) {
        // Each day is cleared before one hour is closed: 7:00 for the daily relay and 20:00 on
        // kind 6 for the weekly one.
        s.Mode[0] = rmDaily;
        s.Relays[0][0][0] = {};
        s.Relays[0][0][0][7].fill(1);
        s.Mode[1] = rmWeekly;
        s.Relays[1][0][6] = {};
        s.Relays[1][0][6][20].fill(1);
    });
    const TSettings& s = document.Settings();
    // The daily relay repeats month 0, kind 0 in every month and kind. The weekly one repeats
    // month 0's day of the same kind in every month.
    for (int month = 0; month < kMonthCount; ++month) {
        for (int kind = 0; kind < kDayKindCount; ++kind) {
            EXPECT_EQ(s.Relays[0][month][kind], s.Relays[0][0][0]);
            EXPECT_EQ(s.Relays[1][month][kind], s.Relays[1][0][kind]);
        }
    }
    // December's kind 6 holds the closed 20:00 hour, so the spread did not just compare two empty
    // days.
    EXPECT_EQ(s.Relays[1][11][6][20][0], 1);
}

TEST(ConfigDocument, UndoAndRedoRestoreTheConfigurationAndTellWhatChanged) {
    TConfigDocument document;
    TRecorder recorder(document);
    // Two changes, two undos, a failed undo and a redo make five notifications. Each undo and redo
    // reports the parts of the step it moves over.
    document.Change([](TSettings& s) { s.Holidays[0].Day = 2; });
    document.Change([](TSettings& s) { s.Locale.TimeZone.Hour = 2; });
    EXPECT_TRUE(document.IsModified());

    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(int(document.Settings().Locale.TimeZone.Hour), 1);
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(document.Settings().Holidays[0].Day, 1);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.Undo());
    EXPECT_TRUE(document.Redo());
    EXPECT_EQ(document.Settings().Holidays[0].Day, 2);
    EXPECT_EQ(recorder.Calls, (std::vector<unsigned>{dpHolidays | dpFile, dpLocale, dpLocale,
                                                     dpHolidays | dpFile, dpHolidays | dpFile}));

    // A change that changes nothing is no step and tells no one.
    EXPECT_EQ(document.Change([](TSettings& s) { s.Holidays[0].Day = 2; }), 0u);
    // Day is already 2 after the redo, so Change returns 0 and the count stays at five.
    EXPECT_EQ(recorder.Calls.size(), 5u);
}

TEST(ConfigDocument, UndoGivesTheTariffNameBackWithItsTables) {
    TConfigDocument document;
    const std::string name = document.TariffName();
    TTariff tariff = document.Tariff();
    // Table 4 changes through SetTariff under a new name, and the undo must restore name and table
    // together.
    tariff.Tables[3][0][0] = 'D';
    document.SetTariff(tariff, "G12");
    document.Undo();
    EXPECT_EQ(document.TariffName(), name);
    EXPECT_EQ(document.Settings().TariffDef.Tables[3][0][0], document.Tariff().Tables[3][0][0]);
    EXPECT_NE(document.Settings().TariffDef.Tables[3][0][0], 'D');
    document.Redo();
    EXPECT_EQ(document.TariffName(), "G12");
}

TEST(ConfigDocument, ResetAndSaveSetTheFileAndTheUnmodifiedState) {
    TConfigDocument document;
    auto loaded = MakeDefaultSettings(101);
    loaded->Mode[0] = rmDaily;
    loaded->Relays[0][3][4][0][0] = 1;  // not spread in the file
    TRecorder recorder(document);
    document.Reset(*loaded, "biuro.ksc");
    EXPECT_EQ(document.FileName(), "biuro.ksc");
    EXPECT_EQ(document.Version(), 101);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.CanUndo());
    // Reset spreads the daily day over the year, records no step and notifies the whole timeline
    // plus the file part.
    EXPECT_EQ(document.Settings().Relays[0][3][4], document.Settings().Relays[0][0][0]);
    EXPECT_EQ(recorder.Calls, std::vector<unsigned>{kTimelineParts | dpFile});

    document.Change([](TSettings& s) { s.AutoTimeChange = 0; });
    EXPECT_TRUE(document.IsModified());
    // MarkSaved makes this state the unmodified one, so undoing away from it makes the document
    // modified again.
    document.MarkSaved("nowy.ksc");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.FileName(), "nowy.ksc");
    document.Undo();
    EXPECT_TRUE(document.IsModified());
}

TEST(ConfigDocument, BrokenRulesAreTheChecksOfEveryPath) {
    TConfigDocument document;
    document.Change([](TSettings& s) {
        s.Mode[1] = rmRandom;
        s.Random[1] = {50, 10, 1, 2};
    });
    // The broken rule is read after the change, with its text field, number and the control to
    // point at.
    ASSERT_TRUE(document.BrokenRule());
    EXPECT_EQ(document.BrokenRule()->Field, sOnMaxNotGreater);
    EXPECT_EQ(document.BrokenRule()->Number, 2);
    EXPECT_EQ(document.BrokenRule()->Control, TSettingsControl::PeriodOnMax);
}

TEST(ConfigDocument, PackGivesTheImageOfItsFirmware) {
    TConfigDocument document(101);
    auto image = std::make_unique<TDeviceSettings>();
    document.Pack(*image);
    auto expected = std::make_unique<TDeviceSettings>();
    PackSettings(document.Settings(), 101, *expected);
    EXPECT_TRUE(test::SameBytes(*image, *expected));
    const uint32_t size = image->Header.Size;  // unaligned in the packed record
    // 53179 bytes is the image size for version 101.
    EXPECT_EQ(size, 53179u);
}

TEST(ConfigDocument, EditsOfOneFieldInARowAreOneStep) {
    TConfigDocument document;
    constexpr int kOnField = 1, kOffField = 2;
    // Typing 1, 12, 120 into one box.
    for (int value : {1, 12, 120})
        document.Change([value](TSettings& s) { s.Cyclic[0].PeriodOn = static_cast<uint16_t>(value); },
                        kOnField);
    // Three changes tagged with one field id made a single step, as the undos below show.
    EXPECT_EQ(int(document.Settings().Cyclic[0].PeriodOn), 120);
    // Another field, then the first again: new steps.
    document.Change([](TSettings& s) { s.Cyclic[0].PeriodOff = 7; }, kOffField);
    document.Change([](TSettings& s) { s.Cyclic[0].PeriodOn = 5; }, kOnField);
    // Undo walks back PeriodOn 5, then PeriodOff 7 to its default 1, then the whole 1, 12, 120 run
    // to the start.
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(int(document.Settings().Cyclic[0].PeriodOn), 120);
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(int(document.Settings().Cyclic[0].PeriodOff), 1);
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(int(document.Settings().Cyclic[0].PeriodOn), 1);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.CanUndo());

    // The end of a number, an undo or a save ends the run as well.
    document.Change([](TSettings& s) { s.Cyclic[0].PeriodOn = 3; }, kOnField);
    // EndMerge closes the run after 3 and MarkSaved closes the one holding 4, so 6 is its own step
    // and undoing it lands on the saved state.
    document.EndMerge();
    document.Change([](TSettings& s) { s.Cyclic[0].PeriodOn = 4; }, kOnField);
    document.MarkSaved("a.ksc");
    document.Change([](TSettings& s) { s.Cyclic[0].PeriodOn = 6; }, kOnField);
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(int(document.Settings().Cyclic[0].PeriodOn), 4);
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(int(document.Settings().Cyclic[0].PeriodOn), 3);

    // Typing back to where the run started leaves no step.
    TConfigDocument fresh;
    fresh.Change([](TSettings& s) { s.Cyclic[0].PeriodOn = 9; }, kOnField);
    // The run went from 1 to 9 and back to 1, the default, so it leaves no step.
    fresh.Change([](TSettings& s) { s.Cyclic[0].PeriodOn = 1; }, kOnField);
    EXPECT_FALSE(fresh.CanUndo());
    EXPECT_FALSE(fresh.IsModified());
}

TEST(ConfigDocument, LinkedRelaysTakeTheModeSetOnOne) {
    TConfigDocument document;
    // Every relay's default mask is 7, all three linked, so a mode set on one reaches all three in
    // a single undo step.
    for (int r = 0; r < kRelayCount; ++r) EXPECT_EQ(document.LinkMask(r), 7);
    document.SetRelayMode(0, rmSun);
    EXPECT_EQ(document.Settings().Mode, (std::array<uint8_t, 3>{rmSun, rmSun, rmSun}));
    EXPECT_TRUE(document.Undo());  // one step for all three
    EXPECT_EQ(document.Settings().Mode, (std::array<uint8_t, 3>{rmTariff, rmTariff, rmTariff}));

    // Relays 1 and 3 linked, 2 alone.
    EXPECT_EQ(document.SetLinks(0b101), 0u);
    EXPECT_EQ(document.LinkMask(0), 0b101);
    EXPECT_EQ(document.LinkMask(1), 0b010);
    document.SetRelayMode(2, rmRandom);
    EXPECT_EQ(document.Settings().Mode, (std::array<uint8_t, 3>{rmRandom, rmTariff, rmRandom}));
    document.SetRelayMode(1, rmDaily);
    EXPECT_EQ(document.Settings().Mode, (std::array<uint8_t, 3>{rmRandom, rmDaily, rmRandom}));
    // Relay 2 checked while relay 1 is in front takes relay 1's mode.
    document.SetLinks(0b111, 1, 0);
    EXPECT_EQ(document.Settings().Mode, (std::array<uint8_t, 3>{rmRandom, rmRandom, rmRandom}));
}

TEST(ConfigDocument, AVersionWithoutTheControlPulseMakesPulseRelaysInactive) {
    TConfigDocument document;
    // With links off, only relay 2 becomes a pulse relay.
    document.SetLinks(0);
    document.SetRelayMode(1, rmPulse);
    // Version 100 shrinks the record to 53122 bytes and makes the pulse relay inactive.
    document.SetVersion(100);
    EXPECT_EQ(document.Version(), 100);
    EXPECT_EQ(int(document.Settings().Header.Size), 53122);
    EXPECT_EQ(document.Settings().Mode, (std::array<uint8_t, 3>{rmTariff, rmInactive, rmTariff}));
    // Back to a version with a locale: the locale starts from the defaults.
    document.Change([](TSettings& s) { s.Locale = {}; });
    document.SetVersion(104);
    EXPECT_EQ(int(document.Settings().Header.Size), 53184);
    EXPECT_EQ(int(document.Settings().Locale.TimeZone.Hour), kDefaultLocale.TimeZone.Hour);
    EXPECT_EQ(int(document.Settings().Locale.Coordinates.Latitude.Degree),
              int(kDefaultLocale.Coordinates.Latitude.Degree));
    // One step each.
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(document.Version(), 100);
}

TEST(ConfigDocument, BytesNoSettingHoldsGoOutAsTheyCame) {
    auto image = std::make_unique<TDeviceSettings>();
    {
        TConfigDocument made(104);
        // A packed version 104 image of the defaults, made by a document that is gone before the
        // reset.
        made.Pack(*image);
    }
    // A byte past every value: the name's tail after its terminator.
    image->Header.Name[15] = 'x';
    TConfigDocument document;
    // Reset keeps the image's bytes, so after one change Pack returns that change together with
    // the untouched tail byte.
    document.Reset(*image, 104, "device.ksc", "");
    document.Change([](TSettings& s) { s.Cyclic[0].PeriodOn = 30; });
    const auto packed = document.Pack();
    EXPECT_EQ(packed->Header.Name[15], 'x');
    EXPECT_EQ(int(packed->Cyclic[0].PeriodOn), 30);

    // A 01.00 image has no header: its version comes from the reset.
    TConfigDocument old;
    // Here the version is taken from the Reset argument.
    old.Reset(*image, 100, "", "");
    EXPECT_EQ(old.Version(), 100);
}

}  // namespace
}  // namespace velor
