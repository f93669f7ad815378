// State of the time-segment controls without a display: three bands of segment
// states, the click and Ctrl-drag rules and the two-click Shift range. The widgets
// of qel3Timers own one of these, feed it mouse events in control pixels and
// raise the returned events as signals.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "schedule/TimerGeometry.h"

namespace velor {

using TTimeRangeArray = std::vector<TTimeRange>;

// A segment event to raise (OnSegmentClick or OnSegmentMouseMove).
struct TSegmentEvent {
    bool Raised = false;
    int Button = -1;  // TMouseButton; mouse down only
    TShiftState Shift = 0;
    int X = 0;
    int Y = 0;
    int Band = -1;
    int Segment = -1;
    TSegmentState State = segOff;
    TSegmentState PrevState = segOff;
};

class TSegmentTimerCore {
public:
    // Largest segment count a control accepts; keeps memory bounded.
    static constexpr int kMaxItemCount = 10080;

    TSegmentTimerCore(int majorCount, int minorCount);
    virtual ~TSegmentTimerCore() = default;

    int ItemCount() const { return FItemCount; }
    int MajorCount() const { return FMajorCount; }
    int MinorCount() const { return FMinorCount; }
    // Counts giving no segment, or more than kMaxItemCount, are refused (false).
    bool SetMajorCount(int value);
    bool SetMinorCount(int value);

    bool Enabled(int band) const { return FEnabled[band - 1]; }
    void SetEnabled(int band, bool value) { FEnabled[band - 1] = value; }

    // Band 1..3, segment 0..ItemCount-1; out-of-range reads give segOff, writes are ignored.
    TSegmentState State(int band, int segment) const;
    void SetState(int band, int segment, TSegmentState state);
    const TTimeRangeArray& Times(int band) const { return FTimes[band - 1]; }

    // Every state of all three bands off.
    virtual void ClearSegments();

    // Changes with every state or layout change; painters cache on it.
    uint64_t Version() const { return FVersion; }

    // Mouse down and move in control pixels; each control does its own hit test.
    virtual TSegmentEvent MouseDown(int button, TShiftState shift, int x, int y) = 0;
    virtual TSegmentEvent MouseMove(TShiftState shift, int x, int y) = 0;
    // A press and a drag step on a known segment, at its anchor: the keyboard's
    // way to the same rules, without a hit test.
    TSegmentEvent SegmentDown(int button, TShiftState shift, int band, int segment);
    TSegmentEvent SegmentMove(TShiftState shift, int band, int segment);
    // Mouse up: the next click or drag treats every segment as new.
    void MouseUp() { FPrevSegment = -1; }

    int StartSegment() const { return FStartSegment; }
    int MouseButton() const { return FMouseButton; }

protected:
    // Brings the arrays to ItemCount elements and gives each its anchor.
    void Layout();
    virtual TPoint AnchorOf(int band, int segment) const = 0;
    void Touch() { ++FVersion; }

    // The shared click and drag rules, once the control has done its hit test.
    TSegmentEvent DoMouseDown(int button, TShiftState shift, int x, int y, bool inArea,
                              const TSegmentHit& hit);
    TSegmentEvent DoMouseMove(TShiftState shift, int x, int y, bool inArea, const TSegmentHit& hit);

    int FItemCount = 0;
    int FMajorCount = 0;
    int FMinorCount = 0;
    int FMouseButton = -1;
    int FPrevMouseButton = -1;
    int FBand = -1;  // FBar / FRing
    int FPrevBand = -1;
    int FSegment = -1;
    int FPrevSegment = -1;
    int FStartSegment = -1;  // first click's segment + 1; -1 = no range pending
    int FEndSegment = -1;
    std::array<bool, kBandCount> FEnabled{true, true, true};
    std::array<TTimeRangeArray, kBandCount> FTimes;

private:
    bool SetCounts(int major, int minor);
    bool HasSegment(int band, int segment) const;
    uint64_t FVersion = 0;
};

// Geometry, layout and anchors of a control whose hit test reads `TGeometry`.
template <class TGeometry>
class TGeometryTimerCore : public TSegmentTimerCore {
public:
    const TGeometry& Geometry() const { return FGeometry; }

    void Relayout() {
        FGeometry.ItemCount = FItemCount;
        Layout();
    }

protected:
    TGeometryTimerCore(int majorCount, int minorCount) : TSegmentTimerCore(majorCount, minorCount) {
        Relayout();
    }

    TPoint AnchorOf(int band, int segment) const override {
        TGeometry g = FGeometry;
        g.ItemCount = FItemCount;
        return g.Anchor(band, segment);
    }

    TGeometry FGeometry;
};

class TBarTimerCore : public TGeometryTimerCore<TBarGeometry> {
public:
    TBarTimerCore();

    void SetBarLeft(int value);
    void SetBarTop(int value);
    void SetBarLength(int value);
    void SetBandWidth(int band, int value);  // Width1..Width3

    const std::string& LabelLeft() const { return FLabelLeft; }
    const std::string& LabelRight() const { return FLabelRight; }
    void SetLabelLeft(const std::string& value);
    void SetLabelRight(const std::string& value);

    // Also empties both labels.
    void ClearSegments() override;

    TSegmentEvent MouseDown(int button, TShiftState shift, int x, int y) override;
    TSegmentEvent MouseMove(TShiftState shift, int x, int y) override;

private:
    std::string FLabelLeft = "LabelLeft";
    std::string FLabelRight = "LabelRight";
};

class TCircleTimerCore : public TGeometryTimerCore<TCircleGeometry> {
public:
    TCircleTimerCore();

    void SetSize(int width, int height);
    void SetRadius(int k, int value);  // Radius0..Radius3

    TSegmentEvent MouseDown(int button, TShiftState shift, int x, int y) override;
    TSegmentEvent MouseMove(TShiftState shift, int x, int y) override;
};

// Quarter state of a run of states or cell codes: +1 on, -1 off, anything else 0;
// all on gives segOn, all off segOff, any mixture segPartial.
TSegmentState SumState(int sum, int count);

}  // namespace velor
