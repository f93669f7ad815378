// Serves a TZK400Device on a pseudo-terminal: requests read from the master
// side are fed to the device, its answers written back, optionally paced at a
// serial line's character rate. POSIX only.
#pragma once

#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "sim/ZK400Device.h"

namespace velor {

class TPtyServer {
public:
    using Clock = std::chrono::steady_clock;

    struct TOptions {
        double CharsPerSecond = 0;  // 0: as fast as the pty takes them
        std::chrono::milliseconds SplitPause{300};
        std::FILE* Log = nullptr;
    };

    explicit TPtyServer(TOptions options) : FOptions(options) {}
    ~TPtyServer();

    // Creates the pseudo-terminal in raw mode; false and `error` on failure.
    bool Open(std::string& error);
    const std::string& SlavePath() const { return FSlavePath; }
    // Serves until the process is ended; returns only on a fatal error.
    int Run(TZK400Device& device);

private:
    struct TPending {
        Bytes Data;
        Clock::time_point Due;  // received bytes: when the line has delivered them
        bool Delayed = false;   // answer part sent a pause after the one before it
        bool DueSet = false;
    };

    void Receive(const Bytes& bytes, Clock::time_point now);
    void FeedDue(TZK400Device& device, Clock::time_point now);
    bool Transmit(Clock::time_point now);  // false on a fatal write error
    std::optional<Clock::duration> Timeout(Clock::time_point now) const;
    void LogBytes(const char* direction, std::string_view bytes);

    TOptions FOptions;
    int FMaster = -1;
    int FSlave = -1;  // kept open so that clients may close and reopen the port
    std::string FSlavePath;
    std::deque<TPending> FIn;
    std::deque<TPending> FOut;
    Clock::time_point FRxLine{};    // when the line has delivered everything received
    Clock::time_point FTxLine{};    // when the line has carried everything written
    Clock::time_point FLastSent{};  // when the last answer part was completely written
    bool FBlocked = false;          // the pty took no more; wait until writable
};

}  // namespace velor
