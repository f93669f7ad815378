// Undo and redo over snapshots of the working configuration. A snapshot is the
// configuration's bytes; each step keeps only the runs of bytes that differ from
// the step before, so a hundred steps of a mostly unchanged configuration cost
// little. The history also knows whether the configuration differs from the
// one last loaded, read or saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace velor {

class TEditHistory {
public:
    static constexpr std::size_t kStepLimit = 200;
    // Bytes of changed runs kept over all steps; the oldest steps go first.
    static constexpr std::size_t kByteLimit = std::size_t(32) << 20;

    // A new history starting at `state`, which counts as unmodified.
    void Reset(std::vector<uint8_t> state);
    // Records `state` as a new step when it differs from the current one (and
    // forgets what could be redone); false when nothing changed. With `merge` the
    // last step, when nothing was undone since, grows to end at `state` instead
    // (and goes when `state` is where it started).
    bool Record(std::vector<uint8_t> state, bool merge = false);
    // The state after stepping back or forward; false when there is no step.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return FPosition > 0; }
    bool CanRedo() const { return FPosition < FSteps.size(); }
    std::span<const uint8_t> Current() const { return FCurrent; }

    // The current state becomes the unmodified one (after a save).
    void MarkUnmodified() { FUnmodified = FCurrent; }
    bool IsModified() const { return FCurrent != FUnmodified; }

    std::size_t StepCount() const { return FSteps.size(); }

private:
    struct TRun {
        std::size_t Offset = 0;
        std::vector<uint8_t> Before, After;
    };
    using TStep = std::vector<TRun>;

    static TStep Difference(std::span<const uint8_t> before, std::span<const uint8_t> after);
    static std::size_t StepBytes(const TStep& step);
    void Apply(const TStep& step, bool forward);
    void DropOldSteps();

    std::vector<uint8_t> FCurrent, FUnmodified;
    std::deque<TStep> FSteps;
    std::size_t FPosition = 0;  // steps before it are undoable, from it redoable
    std::size_t FBytes = 0;
};

}  // namespace velor
