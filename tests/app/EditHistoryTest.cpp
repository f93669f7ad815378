/*
 * Tests TEditHistory, which keeps byte snapshots of a state. Reset sets the first snapshot and
 * clears the steps, Record adds a step only when the bytes differ, and Undo and Redo move between
 * steps. A mark set by Reset or MarkUnmodified decides IsModified, and the oldest steps are
 * dropped once a step count or a byte budget is passed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/EditHistory.h"

namespace velor {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies the current state into a vector so it compares with the expected bytes.
Bytes Current(const TEditHistory& history) {
    return {history.Current().begin(), history.Current().end()};
}

TEST(EditHistory, UndoAndRedoWalkTheRecordedStates) {
    // States of changing length, both shorter and longer than the first, are walked both ways.
    const Bytes states[] = {{1, 2, 3, 4, 5}, {1, 9, 3, 4, 5}, {1, 9, 3, 7, 7}, {1, 9}, {0, 9, 8, 8, 8, 8}};
    TEditHistory history;
    history.Reset(states[0]);
    for (size_t i = 1; i < std::size(states); ++i) EXPECT_TRUE(history.Record(states[i]));
    for (size_t i = std::size(states) - 1; i > 0; --i) {
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(Current(history), states[i - 1]) << i;
    }
    EXPECT_FALSE(history.Undo());
    for (size_t i = 1; i < std::size(states); ++i) {
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(Current(history), states[i]) << i;
    }
    EXPECT_FALSE(history.Redo());
}

TEST(EditHistory, AnUnchangedStateIsNoStepAndANewOneEndsRedo) {
    TEditHistory history;
    history.Reset(Bytes{1, 1});
    EXPECT_FALSE(history.Record(Bytes{1, 1}));
    EXPECT_FALSE(history.CanUndo());
    history.Record(Bytes{2, 1});
    history.Record(Bytes{3, 1});
    history.Undo();
    // A new state after an undo drops the redo step, so undoing returns to {2, 1}, not {3, 1}.
    EXPECT_TRUE(history.Record(Bytes{4, 1}));
    EXPECT_FALSE(history.CanRedo());
    history.Undo();
    EXPECT_EQ(Current(history), (Bytes{2, 1}));
}

TEST(EditHistory, ModifiedUntilBackAtTheUnmodifiedState) {
    TEditHistory history;
    history.Reset(Bytes{5});
    EXPECT_FALSE(history.IsModified());
    history.Record(Bytes{6});
    EXPECT_TRUE(history.IsModified());
    history.Undo();
    EXPECT_FALSE(history.IsModified());
    history.Redo();
    // The mark moves to the redone state, so undoing away from it counts as modified.
    history.MarkUnmodified();
    EXPECT_FALSE(history.IsModified());
    history.Undo();
    EXPECT_TRUE(history.IsModified());
    history.Reset(Bytes{6});
    EXPECT_FALSE(history.IsModified());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST(EditHistory, KeepsTheNewestStepsUpToTheLimit) {
    TEditHistory history;
    Bytes state(400000, 0);
    history.Reset(state);
    const size_t edits = TEditHistory::kStepLimit + 50;
    for (size_t i = 1; i <= edits; ++i) {
        // Each edit sets one more byte, at 1000, 2000 and so on. With 50 edits over the limit, the
        // oldest 50 steps are dropped, so the earliest state left has bytes 1000 to 50000 set.
        state[i * 1000] = 1;
        history.Record(state);
    }
    EXPECT_EQ(history.StepCount(), TEditHistory::kStepLimit);
    size_t undone = 0;
    while (history.Undo()) ++undone;
    EXPECT_EQ(undone, TEditHistory::kStepLimit);
    Bytes expected(400000, 0);
    for (size_t i = 1; i <= edits - TEditHistory::kStepLimit; ++i) expected[i * 1000] = 1;
    EXPECT_EQ(Current(history), expected);
}

TEST(EditHistory, LargeStepsStayWithinTheByteLimit) {
    TEditHistory history;
    Bytes state(TEditHistory::kByteLimit / 4, 0);
    history.Reset(state);
    for (uint8_t value = 1; value <= 4; ++value) {
        std::fill(state.begin(), state.end(), value);
        history.Record(state);
    }
    // Each step holds twice the state's size; two of them fill the budget.
    EXPECT_EQ(history.StepCount(), 2u);
}

}  // namespace
}  // namespace velor
