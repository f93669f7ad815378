// The script the link engine target reads, shared with the corpus generator.
//
// Byte 0: the device's firmware (100 + b % 5), debug mode when bit 7 is set.
// Then commands, each an opcode (b % kOpCount) with its operands. The host's
// own decisions (how the port opens, Yes or No, a nested event loop) are read
// from the end of the input, so a script without them runs with the defaults:
// the port opens, every question is answered No.
#pragma once

#include <cstdint>

namespace velor::fuzz {

enum TLinkOp : uint8_t {
    opStart,       // operand: operation (b % 5), for a write also the chosen version (100 + b / 5 % 5)
    opDevice,      // the device's pending answer arrives whole
    opDeviceRun,   // operand n: answers arrive until the device is quiet, at most n + 1 times
    opDevicePart,  // operand n: the first n bytes of the pending answer arrive
    opCorrupt,     // operands k, v: byte k (of the pending answer) becomes v
    opRaw,         // operand n, then n bytes that arrive as they are
    opTick,        // the supervision timer fires (when armed)
    opPortLost,    // the port closes by itself
    opLateOpen,    // the port opens late and reports it
    opCloseQuery,  // the main window is asked to close
    opClosePort,   // the user ends the operation
    opCount
};

// Host decisions read from the end of the input, one byte each.
enum TOpenChoice : uint8_t {
    ocOpenedAfter,   // Opened; the event follows the return
    ocOpenedInside,  // Opened; the event comes before the return
    ocNoSuchPort,
    ocOpenError,
    ocNotOpened,
    ocNoPort,
    ocChoiceCount
};
constexpr uint8_t kAnswerYes = 1;    // bit 0 of a question's byte
constexpr uint8_t kNestedEvent = 2;  // bit 1 of a box's byte: one command runs while it is open
constexpr uint8_t kCloseAtOnce = 1;  // bit 0 of ClosePort's byte: the closed event comes before the return

}  // namespace velor::fuzz
