#include <gtest/gtest.h>

#include "link/LinkStages.h"

namespace velor {
namespace {

// Every stage against every event: where the engine may go, and what may not happen.
TEST(LinkStages, EveryStageAndEvent) {
    using S = TLinkStage;
    using E = TLinkEvent;
    constexpr S kStages[] = {S::Idle, S::Opening, S::Identifying, S::Running, S::Closing};
    constexpr E kEvents[] = {E::Start, E::Refused, E::PortOpened, E::Identified,
                             E::Close, E::GaveUp,  E::PortClosed};
    constexpr std::optional<S> no;
    // Rows: stages as above; columns: events as above.
    const std::optional<S> expected[5][7] = {
        /* Idle        */ {S::Opening, no, no, no, S::Closing, no, no},
        /* Opening     */ {no, S::Idle, S::Identifying, no, S::Closing, S::Idle, S::Idle},
        /* Identifying */ {no, no, no, S::Running, S::Closing, S::Idle, S::Idle},
        /* Running     */ {no, no, no, no, S::Closing, S::Idle, S::Idle},
        /* Closing     */ {no, no, no, no, S::Closing, no, S::Idle},
    };
    for (int s = 0; s < 5; ++s)
        for (int e = 0; e < 7; ++e)
            EXPECT_EQ(NextStage(kStages[s], kEvents[e]), expected[s][e]) << "stage " << s << ", event " << e;
}

}  // namespace
}  // namespace velor
