/*
 * Keeps undo history as byte differences between successive snapshots rather than whole copies.
 * Record turns each new state into a step of runs, and Undo and Redo apply a step backward or
 * forward onto FCurrent. FPosition separates the steps that can be undone from those that can be
 * redone. DropOldSteps removes steps from the front past a step count or byte limit.
 */
#include "app/EditHistory.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace velor {

void TEditHistory::Reset(std::vector<uint8_t> state) {
    FCurrent = std::move(state);
    FUnmodified = FCurrent;
    FSteps.clear();
    FPosition = 0;
    FBytes = 0;
}

TEditHistory::TStep TEditHistory::Difference(std::span<const uint8_t> before,
                                             std::span<const uint8_t> after) {
    TStep step;
    const std::size_t common = std::min(before.size(), after.size());
    const auto b = before.begin(), a = after.begin();
    std::size_t i = 0;
    while (i < common) {
        // Finds the next differing byte, then the end of that differing stretch. Before 1 2 3 4
        // and after 1 9 9 4 give one run at offset 1, holding 2 3 before and 9 9 after.
        i = static_cast<std::size_t>(std::mismatch(b + i, b + common, a + i).first - b);
        if (i == common) break;
        const auto end = static_cast<std::size_t>(
            std::mismatch(b + i, b + common, a + i, std::not_equal_to<>()).first - b);
        step.push_back({i, {b + i, b + end}, {a + i, a + end}});
        i = end;
    }
    // A size change is a run over the tail.
    if (before.size() != after.size())
        step.push_back(
            {common, {before.begin() + common, before.end()}, {after.begin() + common, after.end()}});
    return step;
}

std::size_t TEditHistory::StepBytes(const TStep& step) {
    std::size_t bytes = 0;
    for (const TRun& run : step) bytes += run.Before.size() + run.After.size();
    return bytes;
}

bool TEditHistory::Record(std::vector<uint8_t> state, bool merge) {
    if (std::ranges::equal(state, FCurrent)) return false;
    // A new state first discards every redo step.
    while (FSteps.size() > FPosition) {
        FBytes -= StepBytes(FSteps.back());
        FSteps.pop_back();
    }
    // Merging undoes the last step and records one step from the state before it. If the merged
    // edits lead back to that state, no step remains.
    if (merge && FPosition > 0) {
        Apply(FSteps.back(), false);
        FBytes -= StepBytes(FSteps.back());
        FSteps.pop_back();
        --FPosition;
        if (std::ranges::equal(state, FCurrent)) return true;
    }
    FSteps.push_back(Difference(FCurrent, state));
    FBytes += StepBytes(FSteps.back());
    FPosition = FSteps.size();
    FCurrent = std::move(state);
    DropOldSteps();
    return true;
}

void TEditHistory::DropOldSteps() {
    // The newest step stays even when it alone is over the byte limit.
    while (FSteps.size() > kStepLimit || (FBytes > kByteLimit && FSteps.size() > 1)) {
        FBytes -= StepBytes(FSteps.front());
        FSteps.pop_front();
        --FPosition;
    }
}

void TEditHistory::Apply(const TStep& step, bool forward) {
    // Runs are applied in reverse going back, so a tail run resizes last on the way out.
    auto put = [this](const TRun& run, const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& other) {
        // Only a tail run has sides of unequal size. Resizing to its offset plus the new bytes
        // grows or shrinks the state.
        if (bytes.size() != other.size()) FCurrent.resize(run.Offset + bytes.size());
        std::ranges::copy(bytes, FCurrent.begin() + static_cast<std::ptrdiff_t>(run.Offset));
    };
    if (forward)
        for (const TRun& run : step) put(run, run.After, run.Before);
    else
        for (auto run = step.rbegin(); run != step.rend(); ++run) put(*run, run->Before, run->After);
}

bool TEditHistory::Undo() {
    if (!CanUndo()) return false;
    Apply(FSteps[--FPosition], false);
    return true;
}

bool TEditHistory::Redo() {
    if (!CanRedo()) return false;
    Apply(FSteps[FPosition++], true);
    return true;
}

}  // namespace velor
