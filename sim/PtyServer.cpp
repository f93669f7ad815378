/*
 * Serves a TZK400Device on a pseudo-terminal: Open creates the pair and makes the slave raw at
 * 115200, and Run loops on ppoll over the master. What the client writes is queued in FIn with a
 * due time and handed to the device once due; its answer parts go to FOut and are written back.
 * With a positive CharsPerSecond both directions are paced, FRxLine and FTxLine marking when each
 * is next free, and FBlocked makes poll wait for POLLOUT.
 */
#include "sim/PtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace velor {

namespace {

using namespace std::chrono;

constexpr std::size_t kReadSize = 65536;
constexpr std::size_t kPacedSlice = 32;  // characters written at once when pacing
constexpr int kHangupWaitMs = 20;        // no client and no slave: look again after this

// Time the line needs for count characters; at 11520 per second, 32 characters take about 2.78 ms.
TPtyServer::Clock::duration CharTime(double charsPerSecond, std::size_t count) {
    return duration_cast<TPtyServer::Clock::duration>(duration<double>(double(count) / charsPerSecond));
}

}  // namespace

TPtyServer::~TPtyServer() {
    if (FSlave >= 0) ::close(FSlave);
    if (FMaster >= 0) ::close(FMaster);
}

bool TPtyServer::Open(std::string& error) {
    FMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (FMaster < 0 || ::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char* name = ::ptsname(FMaster);
    if (!name) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    FSlavePath = name;
    FSlave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (FSlave < 0) {
        error = std::string("cannot open ") + name + ": " + std::strerror(errno);
        return false;
    }
    termios tio{};
    if (::tcgetattr(FSlave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(FSlave, TCSANOW, &tio);
    }
    ::fcntl(FMaster, F_SETFL, ::fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    ::fcntl(FMaster, F_SETFD, FD_CLOEXEC);
    return true;
}

void TPtyServer::LogBytes(const char* direction, std::string_view bytes) {
    if (!FOptions.Log) return;
    std::string line;
    for (unsigned char c : bytes) {
        // Printable ASCII passes as it is; the backslash and every other byte become \xHH, so
        // "A\r" logs as "A\x0D" and a backslash as "\x5C", which keeps the log unambiguous.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            line += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            line += hex;
        }
    }
    std::fprintf(FOptions.Log, "%s %s\n", direction, line.c_str());
    std::fflush(FOptions.Log);
}

void TPtyServer::Receive(const Bytes& bytes, Clock::time_point now) {
    LogBytes("<<", bytes);
    if (FOptions.CharsPerSecond <= 0) {
        FIn.push_back({bytes, now});
        return;
    }
    // The device has a request only once the line has carried all of it.
    FRxLine = std::max(FRxLine, now) + CharTime(FOptions.CharsPerSecond, bytes.size());
    // At 11520 per second a 10-character request arriving on an idle line is due 0.87 ms later; a
    // second one arriving before then is due 0.87 ms after the first.
    FIn.push_back({bytes, FRxLine});
}

void TPtyServer::FeedDue(TZK400Device& device, Clock::time_point now) {
    // Chunks are fed in arrival order, and feeding stops at the first one not yet due.
    while (!FIn.empty() && FIn.front().Due <= now) {
        for (TAnswerPart& part : device.Receive(FIn.front().Data))
            FOut.push_back({std::move(part.Data), now, part.Delayed, !part.Delayed});
        FIn.pop_front();
    }
}

bool TPtyServer::Transmit(Clock::time_point now) {
    while (!FOut.empty()) {
        TPending& head = FOut.front();
        // A part without a set due time waits SplitPause after the previous part finished sending.
        if (!head.DueSet) {
            head.Due = FLastSent + FOptions.SplitPause;
            head.DueSet = true;
        }
        if (head.Due > now) return true;
        std::size_t count = head.Data.size();
        if (FOptions.CharsPerSecond > 0) {
            // A character reaches the other end one character time after the line took it.
            FTxLine = std::max(FTxLine, head.Due);
            // Characters the line could have taken since it was last free; 1 ms at 11520 per
            // second gives 11.52, so 11.
            const double ready = duration<double>(now - FTxLine).count() * FOptions.CharsPerSecond;
            count = std::min<std::size_t>(count, std::size_t(std::max(0.0, std::floor(ready))));
            if (count == 0) return true;
        }
        const ssize_t written = ::write(FMaster, head.Data.data(), count);
        if (written < 0) {
            if (errno == EINTR) return true;
            // Full, or no slave open (EIO): keep the answer until the pty takes it.
            FBlocked = errno == EAGAIN || errno == EIO;
            // Any other write error returns false, and Run then exits with 1.
            return FBlocked;
        }
        // A short write means the master is full, so Run waits for POLLOUT before trying again.
        FBlocked = std::size_t(written) < count;
        LogBytes(">>", std::string_view(head.Data).substr(0, std::size_t(written)));
        if (FOptions.CharsPerSecond > 0) FTxLine += CharTime(FOptions.CharsPerSecond, std::size_t(written));
        head.Data.erase(0, std::size_t(written));
        if (!head.Data.empty()) return true;
        // Set only once a part has gone entirely, so SplitPause counts from its last character; a
        // remainder stays at the head with its due time already set.
        FLastSent = now;
        FOut.pop_front();
    }
    return true;
}

std::optional<TPtyServer::Clock::duration> TPtyServer::Timeout(Clock::time_point now) const {
    Clock::time_point next = Clock::time_point::max();
    if (!FIn.empty()) next = FIn.front().Due;
    // A blocked queue is left out, since POLLOUT wakes the loop instead.
    if (!FOut.empty() && !FBlocked) {
        const TPending& head = FOut.front();
        Clock::time_point due = head.DueSet ? head.Due : FLastSent + FOptions.SplitPause;
        // When paced, the wait lasts until the line can take a slice of up to kPacedSlice
        // characters rather than waking for every character.
        if (FOptions.CharsPerSecond > 0)
            due = std::max(
                due, FTxLine + CharTime(FOptions.CharsPerSecond, std::min(kPacedSlice, head.Data.size())));
        next = std::min(next, due);
    }
    if (next == Clock::time_point::max()) return std::nullopt;
    return std::max(next - now, Clock::duration::zero());
}

int TPtyServer::Run(TZK400Device& device) {
    std::string buffer(kReadSize, '\0');
    for (;;) {
        Clock::time_point now = Clock::now();
        pollfd fd{FMaster, short(POLLIN | (FBlocked ? POLLOUT : 0)), 0};
        // Nanosecond wake-ups: a millisecond lost per exchange adds up over a transfer.
        const std::optional<Clock::duration> timeout = Timeout(now);
        timespec wait{};
        if (timeout) {
            const auto ns = duration_cast<nanoseconds>(*timeout).count();
            wait = {time_t(ns / 1000000000), long(ns % 1000000000)};
        }
        const int ready = ::ppoll(&fd, 1, timeout ? &wait : nullptr, nullptr);
        // EINTR just goes round again; any other poll error ends the server.
        if (ready < 0 && errno != EINTR) return 1;
        now = Clock::now();
        if (fd.revents & POLLOUT) FBlocked = false;
        if (fd.revents & POLLIN) {
            // The master is non-blocking; EAGAIN, EINTR and EIO (no slave open) are not fatal.
            const ssize_t n = ::read(FMaster, buffer.data(), buffer.size());
            if (n > 0) {
                Receive(buffer.substr(0, std::size_t(n)), now);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
                return 1;
            }
        } else if (fd.revents & (POLLHUP | POLLERR)) {
            // Every slave descriptor is closed (ours included): wait for a client.
            ::poll(nullptr, 0, kHangupWaitMs);
        }
        // Taken again after the read or the hang-up wait, so due times are judged against the
        // present.
        now = Clock::now();
        FeedDue(device, now);
        if (!Transmit(now)) return 1;
    }
}

}  // namespace velor
