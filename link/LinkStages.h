// The stages of the link engine and the only ways from one to the next.
#pragma once

#include <optional>

namespace velor {

enum class TLinkStage { Idle, Opening, Identifying, Running, Closing };

enum class TLinkEvent {
    Start,       // an operation starts and the port is asked to open
    Refused,     // the port did not open, or there was nothing to open: the operation ends at once
    PortOpened,  // the port opened: the identification request goes out
    Identified,  // the identification was right: the operation's own requests go out
    Close,       // the engine closes the port (done, failed, No, time-out, window closing)
    GaveUp,      // the time-out struck and no port is open to close
    PortClosed,  // the port reports it has closed
};

struct TStageTransition {
    TLinkStage From;
    TLinkEvent Event;
    TLinkStage To;
};

// Closing the window closes a port that opened late, after its operation gave up; that
// port is closed from Idle.
inline constexpr TStageTransition kStageTransitions[] = {
    {TLinkStage::Idle, TLinkEvent::Start, TLinkStage::Opening},
    {TLinkStage::Opening, TLinkEvent::Refused, TLinkStage::Idle},
    {TLinkStage::Opening, TLinkEvent::PortOpened, TLinkStage::Identifying},
    {TLinkStage::Identifying, TLinkEvent::Identified, TLinkStage::Running},
    {TLinkStage::Idle, TLinkEvent::Close, TLinkStage::Closing},
    {TLinkStage::Opening, TLinkEvent::Close, TLinkStage::Closing},
    {TLinkStage::Identifying, TLinkEvent::Close, TLinkStage::Closing},
    {TLinkStage::Running, TLinkEvent::Close, TLinkStage::Closing},
    {TLinkStage::Closing, TLinkEvent::Close, TLinkStage::Closing},
    {TLinkStage::Opening, TLinkEvent::GaveUp, TLinkStage::Idle},
    {TLinkStage::Identifying, TLinkEvent::GaveUp, TLinkStage::Idle},
    {TLinkStage::Running, TLinkEvent::GaveUp, TLinkStage::Idle},
    {TLinkStage::Opening, TLinkEvent::PortClosed, TLinkStage::Idle},
    {TLinkStage::Identifying, TLinkEvent::PortClosed, TLinkStage::Idle},
    {TLinkStage::Running, TLinkEvent::PortClosed, TLinkStage::Idle},
    {TLinkStage::Closing, TLinkEvent::PortClosed, TLinkStage::Idle},
};

// The stage `event` leads to from `stage`; none when the event may not happen there.
constexpr std::optional<TLinkStage> NextStage(TLinkStage stage, TLinkEvent event) {
    for (const TStageTransition& t : kStageTransitions)
        if (t.From == stage && t.Event == event) return t.To;
    return std::nullopt;
}

}  // namespace velor
