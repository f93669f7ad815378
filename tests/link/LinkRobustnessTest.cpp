// Randomized: garbage, truncated, oversized and well-framed but wrong answers in every
// state of every operation, with ticks and questions in between. Fixed seeds.
// The engine must not crash, must keep its buffer bounded and must end every
// operation with the port closed and the controls unlocked.
#include <gtest/gtest.h>

#include <random>

#include "support/LinkTestHost.h"

namespace velor::test {
namespace {

// Drives one engine and one simulated device from a single seed, mixing real device answers with
// damaged, random and garbage input. The same seed always gives the same run.
class TChaos {
public:
    // The device's version is 100 plus seed modulo 5, so seed 7 gives 102. The device reads the
    // host's clock, so clock answers follow the test's time. FHost and FEngine are declared first,
    // so they are built before FRandom and FDevice.
    explicit TChaos(unsigned seed)
        : FRandom(seed),
          FDevice("ZK400", 100 + static_cast<int>(seed % 5), "11.07.2019",
                  TestImage(100 + int(seed % 5), seed), [this] { return FHost.Clock; }) {
        FHost.Engine = &FEngine;
        // Each request the engine writes goes to the device. The device's answer parts are queued
        // rather than delivered at once, so Run decides when, and how damaged, they arrive.
        FHost.OnWrite = [this](std::string_view bytes) {
            for (TAnswerPart& part : FDevice.Receive(bytes)) FQueue.push_back(std::move(part.Data));
        };
        // Answers yes at most FYesLeft times per operation, each with a 50% chance. The trailing
        // decrement is always true here; Chance draws a number only while yeses are left.
        FHost.Answer = [this] { return FYesLeft > 0 && Chance(50) && FYesLeft-- > 0; };
        // Runs in the constructor body, where FRandom is already seeded, so debug output is on for
        // about half the seeds.
        FEngine.SetWithDebug(Chance(50));
    }

    void Run(int steps) {
        for (int step = 0; step < steps; ++step) {
            // r below 45 with a queued answer delivers it; below 45 with an empty queue falls
            // through to a tick. 60..71 sends garbage, 72..91 sends a mangled random answer, and
            // 92..99 starts an operation when the engine is idle.
            const unsigned r = Below(100);
            if (r < 45 && !FQueue.empty()) {
                DeliverMangled();
            } else if (r < 60) {
                Tick();
            } else if (r < 72) {
                Deliver(Garbage());
            } else if (r < 92) {
                Deliver(Mangle(RandomAnswer()));
            } else if (!FEngine.IsBusy()) {
                Start();
            }
        }
        // Calm: the device alone, until the operation has ended.
        FYesLeft = 0;
        // The calm phase has no random input and no yes answers. It is capped at 100000 rounds so
        // that an engine that never finishes fails the checks rather than hanging.
        for (int i = 0; i < 100000 && FEngine.IsBusy(); ++i) {
            while (!FQueue.empty()) {
                const Bytes chunk = std::move(FQueue.front());
                FQueue.pop_front();
                Deliver(chunk);
            }
            Tick();
        }
    }

    TRecordingHost FHost;
    TLinkEngine FEngine{FHost};
    // Counts only the operations the engine accepted. The test compares this with the host's
    // unlock count.
    int Started = 0;

private:
    // n must be at least 1: with 0, n - 1 wraps and the range becomes the whole unsigned range.
    unsigned Below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(FRandom); }
    bool Chance(unsigned percent) { return Below(100) < percent; }

    void Start() {
        // Only Calls is cleared. Unlocks and the other host counters keep adding up over the whole
        // run.
        FHost.Calls.clear();  // keep memory flat over long runs
        // One start in ten uses any of the first five open results, which may also be Opened.
        FHost.OpenResult = Chance(90) ? TPortOpenResult::Opened : static_cast<TPortOpenResult>(Below(5));
        FYesLeft = static_cast<int>(Below(3));
        bool started = false;
        switch (Below(5)) {
            case 0: started = FEngine.StartIdentification(); break;
            case 1: started = FEngine.StartReadConfiguration(); break;
            case 2: {
                // 70% of writes use the device's own version. The rest pick from 99..105, which
                // may or may not match the device.
                const int version = Chance(70) ? FDevice.Version() : 99 + static_cast<int>(Below(7));
                TDeviceSettings image{};
                const Bytes bytes = TestImage(version, Below(1000));
                const auto extent = ImageBytes(image, version);
                // Copies a test image into the part of a default settings block that belongs to
                // that version.
                std::copy(bytes.begin(), bytes.end(), extent.begin());
                started = FEngine.StartWriteConfiguration(version, image);
                break;
            }
            case 3: started = FEngine.StartReadClock(); break;
            default: started = FEngine.StartWriteClock(); break;
        }
        if (started) ++Started;
    }

    void Tick() {
        // The engine's timer handler is called only while the host's timer is armed, as a real
        // host timer would behave.
        if (FHost.TimerArmed) FEngine.tmMainTimer();
    }

    void Deliver(std::string_view bytes) {
        // In pieces of random size.
        size_t at = 0;
        while (at < bytes.size()) {
            // Pieces are one byte 30% of the time, otherwise 1..remaining bytes. For 10 bytes
            // left, Below(10) gives 0..9, so the piece is 1..10 and never runs past the end.
            const size_t piece = Chance(30) ? 1 : 1 + Below(static_cast<unsigned>(bytes.size() - at));
            FEngine.acpCOMPortTriggerAvail(bytes.substr(at, piece));
            at += piece;
            // Checked after every piece, so the buffer limit must hold even in the middle of a
            // frame. On failure the ASSERT returns only from Deliver.
            ASSERT_LE(FEngine.Buffer().size(), TLinkEngine::kMaxBufferLength);
        }
    }

    void DeliverMangled() {
        Bytes chunk = std::move(FQueue.front());
        FQueue.pop_front();
        // Four fifths of the device's answers arrive intact, so operations can still finish during
        // the chaos phase.
        Deliver(Chance(80) ? chunk : Mangle(chunk));
    }

    Bytes Garbage() {
        static const std::string_view kPieces[] = {"\x01RID\x02",
                                                   "\x01RCF\x02",
                                                   "\x01WCF\x02",
                                                   "\x01RDT\x02",
                                                   "\x01"
                                                   "EDT\x02",
                                                   "\x01WDT\x02",
                                                   "\x04",
                                                   "\x01",
                                                   "0102",
                                                   "FFFF"};
        Bytes bytes;
        // Usually fewer than 40 bytes; one time in ten up to 3999, long enough to push against the
        // buffer limit.
        const unsigned count = Below(Chance(10) ? 4000 : 40);
        for (unsigned i = 0; i < count; ++i) {
            // About one byte in ten is replaced by a frame start, a terminator or a hex fragment,
            // so the garbage can look like the beginning of a frame.
            if (Chance(10))
                bytes += kPieces[Below(std::size(kPieces))];
            else
                bytes += static_cast<char>(Below(256));
        }
        return bytes;
    }

    // Truncated, oversized, a byte changed, or a tail of garbage.
    Bytes Mangle(Bytes frame) {
        switch (Below(5)) {
            // Cuts the frame to any length from 0 to its full size.
            case 0: return frame.substr(0, Below(static_cast<unsigned>(frame.size()) + 1));
            case 1: {
                const size_t at = frame.find(EOT);
                // Inserts up to 1499 filler characters before EOT, inside the data. A frame
                // without EOT is returned unchanged.
                if (at != Bytes::npos) frame.insert(at, Bytes(Below(1500), Chance(50) ? 'A' : '0'));
                return frame;
            }
            case 2:
                if (!frame.empty())
                    frame[Below(static_cast<unsigned>(frame.size()))] = static_cast<char>(Below(256));
                return frame;
            case 3: return frame + Garbage();
            // One time in five the frame is passed through whole.
            default: return frame;
        }
    }

    std::string Hex(unsigned value, int width) { return ToHex(value, width); }

    // A well-framed answer of any kind with random contents and a good checksum.
    Bytes RandomAnswer() {
        // Eight two-digit hex statuses plus one that is not hex at all.
        const std::string statuses[] = {"00", "01", "02", "03", "04", "05", "06", "07", "zz"};
        switch (Below(6)) {
            case 0: {
                const std::string texts[] = {"ZK400 v1.0" + std::to_string(Below(10)) + " 11.07.2019",
                                             "ZK400 v9.99 31.12.2099",
                                             "ZK400 v 11.07.2019",
                                             "",
                                             "x v1.00 1.1.2019",
                                             "ZK400 v1.04 11.07.2019 extra"};
                return BuildAnswer("RID", texts[Below(std::size(texts))]);
            }
            case 1: {
                // 60% of the time the packet number matches the engine's current one, so some
                // random reads pass the number check and reach the later checks.
                const unsigned no =
                    Chance(60) ? static_cast<unsigned>(FEngine.RWPacketNo()) & 0xFF : Below(256);
                const unsigned count = Chance(50) ? 208 : Below(256);
                Bytes data;
                // Data length is usually under 300 characters and one time in ten up to 699.
                // Digits are 95% of the time hex only; otherwise they may include 'x'.
                const unsigned length = Below(Chance(10) ? 700 : 300);
                for (unsigned i = 0; i < length; ++i)
                    data += "0123456789ABCDEFx"[Below(Chance(95) ? 16 : 17)];
                return BuildAnswer("RCF", Hex(no, 2) + Hex(count, 2) + Hex(Below(0x10000), 4) + ETX + data);
            }
            case 2:
                return BuildAnswer("WCF",
                                   statuses[Below(std::size(statuses))] + ETX +
                                       Hex(Chance(50) ? Below(3) + FEngine.RWPacketNo() : Below(256), 2));
            case 3:
                return BuildAnswer("RDT", Hex(Below(40), 2) + Hex(Below(15), 2) + Hex(Below(0x10000), 4) +
                                              Hex(Below(30), 2) + Hex(Below(70), 2) + Hex(Below(70), 2));
            // One or two hex digits of a random byte.
            case 4: return BuildAnswer("EDT", Hex(Below(256), 2).substr(0, 1 + Below(2)));
            default: return BuildAnswer("WDT", statuses[Below(std::size(statuses))] + ETX);
        }
    }

    std::mt19937 FRandom;
    TZK400Device FDevice;
    std::deque<Bytes> FQueue;
    int FYesLeft = 0;
};

TEST(LinkRobustnessTest, AnyInputInAnyStateEndsCleanly) {
    LoadLanguage(kPolish);
    // 24 fixed seeds of 2500 steps each. SCOPED_TRACE names the seed in any failure.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TChaos chaos(seed);
        chaos.Run(2500);
        EXPECT_FALSE(chaos.FEngine.IsBusy());
        EXPECT_FALSE(chaos.FHost.PortOpen);
        EXPECT_FALSE(chaos.FHost.TimerArmed);
        EXPECT_FALSE(chaos.FEngine.IsAsking());
        // Each accepted operation must unlock the controls at least once.
        EXPECT_GE(chaos.FHost.Unlocks, chaos.Started);
        EXPECT_GT(chaos.Started, 0);
        // Stops at the first failing seed so the output shows only one run.
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace velor::test
