// The day and month schedule editor fed random gestures: list selections
// (including indices no list has), the buttons, mouse presses, drags and
// releases on the dial and the bar near their segments or anywhere, and the
// model's control events called directly with any values. OK must then leave
// every relay outside the edited mode as it was.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "DayEditScript.h"
#include "FuzzSupport.h"
#include "core/DefaultSettings.h"
#include "core/DeviceImage.h"
#include "i18n/Languages.h"
#include "schedule/DayEditModel.h"

using namespace velor;
using namespace velor::fuzz;

namespace {

// Holds the dial and bar cores and the model built on them; the model is created only after both
// cores are sized, inside the constructor.
struct TEditor {
    TCircleTimerCore Dial;
    TBarTimerCore Bar;
    std::unique_ptr<TDayEditModel> Model;

    // As the window lays the controls out.
    TEditor(const std::array<int, kRelayCount>& modes, int editedRelay) {
        Dial.SetSize(536, 512);
        Bar.SetBarLeft(16);
        Bar.SetBarLength(504);
        for (int b = 1; b <= kBandCount; ++b) Bar.SetBandWidth(b, 25);
        Model = std::make_unique<TDayEditModel>(Dial, Bar, modes, editedRelay);
    }
};

// Up to three list indices, some outside the lists.
TDayEditModel::TSelection Selection(TFuzzInput& in, int count) {
    // 0..3 entries, each -1..count, so an empty selection and indices one past either end of a
    // list of count items can occur.
    TDayEditModel::TSelection selection(in.Byte() % 4);
    for (int& i : selection) i = in.Int(-1, count);
    return selection;
}

TShiftState Shift(TFuzzInput& in) {
    // Masking keeps only the six shift and button flags, so any byte gives a combination of those
    // flags alone.
    return in.Byte() & (ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle);
}

TSegmentState State(TFuzzInput& in) {
    // Raw values -1..1 cast to the state type; callers use them for both the state and the
    // previous state.
    return static_cast<TSegmentState>(in.Int(-1, 1));
}

// A point near a segment's anchor, or (rarely) anywhere.
TPoint Point(TFuzzInput& in, const TSegmentTimerCore& control) {
    const uint8_t how = in.Byte();
    if (how >= kAnywhere) return {in.Int(-20, 600), in.Int(-20, 600)};
    // Otherwise the same byte picks the band (how % kBandCount + 1) and an offset of -2..2 pixels
    // on each axis; how = 17 gives offsets -2 and -1.
    const int band = how % kBandCount + 1;
    const auto& times = control.Times(band);
    // A band with no segments falls back to a default-constructed point.
    TPoint p = times.empty() ? TPoint{} : times[in.Int(0, static_cast<int>(times.size()) - 1)].FPoint;
    p.X += how / 3 % 5 - 2;
    p.Y += how / 15 % 5 - 2;
    return p;
}

void Press(TFuzzInput& in, TEditor& e, bool onDial) {
    TSegmentTimerCore& control = onDial ? static_cast<TSegmentTimerCore&>(e.Dial) : e.Bar;
    const int button = in.Int(mbLeft, mbMiddle);
    const TShiftState shift = Shift(in);
    const TPoint p = Point(in, control);
    const TSegmentEvent ev = control.MouseDown(button, shift, p.X, p.Y);
    // The model is told only when the core raised an event, and gets the button, shift, band and
    // segment the core reports.
    if (!ev.Raised) return;
    if (onDial)
        e.Model->DialClick(ev.Button, ev.Shift, ev.Band, ev.Segment);
    else
        e.Model->BarClick(ev.Button, ev.Shift, ev.Band, ev.Segment);
}

void Drag(TFuzzInput& in, TEditor& e, bool onDial) {
    TSegmentTimerCore& control = onDial ? static_cast<TSegmentTimerCore&>(e.Dial) : e.Bar;
    const TShiftState shift = Shift(in);
    const TPoint p = Point(in, control);
    const TSegmentEvent ev = control.MouseMove(shift, p.X, p.Y);
    if (!ev.Raised) return;
    if (onDial)
        e.Model->DialMouseMove(ev.Shift, ev.Band, ev.Segment, ev.State, ev.PrevState);
    else
        e.Model->BarMouseMove(ev.Shift, ev.Band, ev.Segment, ev.State, ev.PrevState);
}

void Gesture(TFuzzInput& in, TEditor& e) {
    TDayEditModel& m = *e.Model;
    // One byte picks the gesture; the following bytes, read in a fixed order, give its arguments.
    switch (in.Byte() % gCount) {
        case gDays: m.DaySelectionChanged(Selection(in, kDayKindCount)); break;
        case gDaysExit: m.DaysExit(); break;
        case gMonths: {
            // The months are read into a local first because the evaluation order of function
            // arguments is unspecified; reading both selections inside one call could consume the
            // input in a different order, so the same input would not replay the same gestures.
            const auto months = Selection(in, kMonthCount);
            m.MonthSelectionChanged(months, Selection(in, kDayKindCount));
            break;
        }
        case gApplyDay: m.ApplyDay(); break;
        case gApplyMonth: m.ApplyMonth(); break;
        case gCopyDay: m.CopyDay(); break;
        case gPasteDay: m.PasteDay(Selection(in, kDayKindCount)); break;
        case gResetDay: m.ResetDay(Selection(in, kDayKindCount)); break;
        case gCopyMonth: m.CopyMonth(); break;
        case gPasteMonth: {
            const auto months = Selection(in, kMonthCount);
            m.PasteMonth(months, Selection(in, kDayKindCount));
            break;
        }
        case gResetMonth: {
            const auto months = Selection(in, kMonthCount);
            m.ResetMonth(months, Selection(in, kDayKindCount));
            break;
        }
        // A further byte's low bit picks the dial (1) or the bar (0).
        case gPress: Press(in, e, in.Byte() & 1); break;
        case gDrag: Drag(in, e, in.Byte() & 1); break;
        case gRelease:
            // Both cores are released, ending a drag on either.
            e.Dial.MouseUp();
            e.Bar.MouseUp();
            break;
        // The model's own guards, with values no control raises.
        case gDialClick: {
            const int button = in.Int(-1, 3);
            const TShiftState shift = Shift(in);
            const int ring = in.Int(-1, 4);
            m.DialClick(button, shift, ring, in.Int(-2, 200));
            break;
        }
        case gDialMove: {
            const TShiftState shift = Shift(in);
            const int ring = in.Int(-1, 4);
            const int segment = in.Int(-2, 200);
            const TSegmentState state = State(in);
            m.DialMouseMove(shift, ring, segment, state, State(in));
            break;
        }
        case gBarClick: {
            const int button = in.Int(-1, 3);
            const TShiftState shift = Shift(in);
            const int bar = in.Int(-1, 4);
            m.BarClick(button, shift, bar, in.Int(-2, 70));
            break;
        }
        case gBarMove: {
            const TShiftState shift = Shift(in);
            const int bar = in.Int(-1, 4);
            const int segment = in.Int(-2, 70);
            const TSegmentState state = State(in);
            m.BarMouseMove(shift, bar, segment, state, State(in));
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto defaults = MakeDefaultSettings(kLastVersion);
    // Loads the language once, on the first call, through the static's initializer.
    static const bool language = (LoadLanguage(kPolish), true);
    (void)language;

    TFuzzInput in(data, size);
    std::array<int, kRelayCount> modes{};
    for (int& mode : modes) mode = kScriptModes[in.Byte() % std::size(kScriptModes)];
    // May lie outside the relays (-1 or kRelayCount).
    const int editedRelay = in.Int(-1, kRelayCount);
    // Kept between runs: allocating these each time costs more than the run.
    static const auto settings = std::make_unique<TSettings>();
    static const auto before = std::make_unique<TSettings>();
    *settings = *defaults;
    // Cells that are neither 0 nor 1: every n-th minute of relay 1 holds the value n.
    if (const uint8_t junk = in.Byte(); junk > 1) {
        // Every junk-th byte from the start of relay 1's days is set to junk, e.g. junk = 3 sets
        // bytes 0, 3, 6, ... to 3; the bound sizeof(TRelayDays) keeps it within relay 1, and a
        // junk of 0 or 1 leaves the defaults.
        uint8_t* cells = &settings->Relays[0][0][0][0][0];
        for (size_t i = 0; i < sizeof(TRelayDays); i += junk) cells[i] = junk;
    }
    *before = *settings;

    TEditor editor(modes, editedRelay);
    // The model loads the settings, every remaining byte is spent on gestures, then Ok writes the
    // edited days back into settings.
    editor.Model->Load(*settings);
    while (!in.Empty()) Gesture(in, editor);
    editor.Model->Ok(*settings);

    const int edited = editor.Model->EditedMode();
    for (int r = 0; r < kRelayCount; ++r) {
        // Only relays in the edited mode that the model enables may change; every other relay must
        // match, byte for byte, the copy taken after the junk was written.
        if (modes[r] == edited && editor.Model->RelayEnabled(r)) continue;
        FUZZ_CHECK(std::memcmp(&settings->Relays[r], &before->Relays[r], sizeof(TRelayDays)) == 0);
    }
    return 0;
}
