// What every fuzz target shares: reading the input as a script, stopping on a
// broken rule with a readable reason, and a scratch file for the loaders that
// only take a path.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace velor::fuzz {

// A broken rule is a finding like a sanitizer report: say which and abort.
[[noreturn]] inline void Fail(const char* rule) {
    std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
    std::abort();
}

#define FUZZ_CHECK(condition)                              \
    do {                                                   \
        if (!(condition)) ::velor::fuzz::Fail(#condition); \
    } while (0)

// The input read front to back; past its end every read gives zeros, so any
// input is a complete script.
class TFuzzInput {
public:
    TFuzzInput(const uint8_t* data, size_t size) : FText(reinterpret_cast<const char*>(data), size) {}
    explicit TFuzzInput(std::string_view text) : FText(text) {}

    bool Empty() const { return FText.empty(); }
    uint8_t Byte() {
        if (FText.empty()) return 0;
        const auto b = static_cast<uint8_t>(FText.front());
        FText.remove_prefix(1);
        return b;
    }
    // The last byte, for decisions kept apart from the script at the front.
    uint8_t Back() {
        if (FText.empty()) return 0;
        const auto b = static_cast<uint8_t>(FText.back());
        FText.remove_suffix(1);
        return b;
    }
    // A number in first..last (a range of at most 65536 values).
    int Int(int first, int last) {
        const unsigned span = static_cast<unsigned>(last - first) + 1;
        unsigned raw = Byte();
        if (span > 256) raw |= static_cast<unsigned>(Byte()) << 8;
        return first + static_cast<int>(raw % span);
    }
    // Up to `count` bytes, fewer at the end of the input.
    std::string_view Bytes(size_t count) {
        const std::string_view taken = FText.substr(0, count);
        FText.remove_prefix(taken.size());
        return taken;
    }
    std::string_view Rest() { return Bytes(FText.size()); }

private:
    std::string_view FText;
};

// One file per process for the loaders that read a path; removed at exit.
class TScratchFile {
public:
    explicit TScratchFile(std::string_view name)
        : FPath(std::filesystem::temp_directory_path() /
                ("velor-fuzz-" + std::to_string(::getpid()) + "-" + std::string(name))) {}
    ~TScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(FPath, ignored);
    }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    // Writes `bytes` as the whole file and returns its path.
    std::string Write(std::string_view bytes) {
        std::ofstream(FPath, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return FPath.string();
    }

private:
    std::filesystem::path FPath;
};

}  // namespace velor::fuzz
