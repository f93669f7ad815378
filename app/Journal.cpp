/*
 * Keeps the transfer journal in a folder: an index file of lines plus one image file per entry.
 * Reload reads the whole index into FEntries and records how much of it is good; Add refreshes
 * that view, writes the image, trims any damaged tail and appends one line, keeping FGoodLength,
 * FFileLength and FImageBytes in step with the file. DropBeyondLimits then rewrites the index
 * without the oldest entries and deletes their images, and Image reads an image back and checks it
 * against the index.
 */
#include "app/Journal.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/JournalFormat.h"
#include "core/AppendFile.h"
#include "core/AtomicFile.h"
#include "core/Utf8Path.h"
#include "i18n/Languages.h"

namespace velor {
namespace {

namespace fs = std::filesystem;

// A bigger index is not read (nor changed): ten times what the largest limit makes.
constexpr uint64_t kIndexReadLimit = 64ull * 1024 * 1024;

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string WriteProblem(const std::string& path, const std::string& reason) {
    return FormatText(Text(sJournalWriteFailed), {path, reason});
}

}  // namespace

TJournal::TJournal(std::string folder, TJournalLimits limits) : FFolder(std::move(folder)), FLimits(limits) {
    Reload();
}

std::string TJournal::IndexPath() const {
    return Utf8Text(Utf8Path(FFolder) / kJournalIndexName);
}

std::string TJournal::ImagePath(uint64_t number) const {
    return Utf8Text(Utf8Path(FFolder) / JournalImageName(number));
}

// All state is reset first, so an absent index leaves a known, empty journal that Add may start.
void TJournal::Reload() {
    FEntries.clear();
    FReadProblem.clear();
    FKnown = true;
    FGoodLength = FFileLength = FImageBytes = 0;
    const fs::path path = Utf8Path(IndexPath());
    std::error_code code;
    if (!fs::exists(path, code)) return;
    const uintmax_t size = fs::file_size(path, code);
    // An index whose size cannot be read, or that exceeds the read limit, counts as not a journal,
    // and Add then refuses to touch it.
    if (code || size > kIndexReadLimit) {
        FKnown = false;
        FReadProblem = FormatText(Text(sJournalNotOurs), {IndexPath()});
        return;
    }
    std::string text(size, '\0');
    std::ifstream file(path, std::ios::binary);
    file.read(text.data(), std::streamsize(size));
    text.resize(size_t(file.gcount()));
    TJournalIndex index = ParseJournalIndex(text);
    FEntries = std::move(index.Entries);
    FKnown = index.Known;
    FGoodLength = index.GoodLength;
    // The length actually read is what RefreshIfChanged compares against.
    FFileLength = text.size();
    for (const TJournalEntry& entry : FEntries) FImageBytes += entry.ImageSize;
    if (!FKnown)
        FReadProblem = FormatText(Text(sJournalNotOurs), {IndexPath()});
    else if (index.Damaged)
        FReadProblem = FormatText(Text(sJournalDamaged), {IndexPath(), std::to_string(FGoodLength)});
}

void TJournal::RefreshIfChanged() {
    std::error_code code;
    const uintmax_t size = fs::file_size(Utf8Path(IndexPath()), code);
    // Only the size is compared; a missing index counts as size 0, so one deleted after a load
    // also triggers a reload.
    if ((code ? 0 : size) != FFileLength) Reload();
}

const TJournalEntry* TJournal::Find(uint64_t number) const {
    const auto found =
        std::lower_bound(FEntries.begin(), FEntries.end(), number,
                         [](const TJournalEntry& entry, uint64_t n) { return entry.Number < n; });
    return found != FEntries.end() && found->Number == number ? &*found : nullptr;
}

uint64_t TJournal::StoredBytes() const {
    return FImageBytes + FGoodLength;
}

TJournalAddResult TJournal::Add(TJournalEntry entry, std::span<const uint8_t> image) {
    TJournalAddResult result;
    std::error_code code;
    fs::create_directories(Utf8Path(FFolder), code);
    if (code) {
        result.Problem = WriteProblem(FFolder, code.message());
        return result;
    }
    // Picks up lines another program appended, so the new number follows theirs.
    RefreshIfChanged();
    if (!FKnown) {
        result.Problem = FReadProblem;
        return result;
    }
    if (image.size() > kJournalImageLimit) {
        result.Problem = WriteProblem(IndexPath(), std::to_string(image.size()));
        return result;
    }
    // Example: with entries ending at 41 the new one is 42; an empty journal starts at 1.
    entry.Number = FEntries.empty() ? 1 : FEntries.back().Number + 1;
    entry.ImageSize = static_cast<uint32_t>(image.size());
    entry.ImageCrc = image.empty() ? 0 : JournalCrc(image);
    const std::string imagePath = ImagePath(entry.Number);
    std::string error;
    // The image is written first, so an index line is only appended for an image already on disk.
    if (!image.empty() && !WriteFileAtomically(imagePath, image, &error)) {
        result.Problem = WriteProblem(imagePath, error);
        return result;
    }
    const auto fail = [&](const std::string& reason) {
        // On a failed index update the fresh image is removed again, keeping images and lines
        // matched.
        if (!image.empty()) fs::remove(Utf8Path(imagePath), code);
        result.Problem = WriteProblem(IndexPath(), reason);
        return result;
    };
    // A damaged tail is cut off first so the new line follows the last good one.
    if (FGoodLength < FFileLength) {
        fs::resize_file(Utf8Path(IndexPath()), FGoodLength, code);
        if (code) return fail(code.message());
        FFileLength = FGoodLength;
    }
    std::string bytes = FGoodLength == 0 ? std::string(kJournalHeader) : std::string();
    bytes += JournalLine(entry);
    if (!AppendToFile(IndexPath(), Bytes(bytes), &error)) return fail(error);
    FGoodLength += bytes.size();
    FFileLength = FGoodLength;
    FImageBytes += entry.ImageSize;
    FEntries.push_back(std::move(entry));
    FReadProblem.clear();
    result.Ok = true;
    result.Number = FEntries.back().Number;
    // Dropping runs after the entry is committed; its problem is reported while Ok stays true.
    DropBeyondLimits(result.Dropped, result.Problem);
    return result;
}

// Over a limit, the oldest go until one percent is free below it, so that the index is
// not rewritten on every add; the newest entry always stays.
bool TJournal::DropBeyondLimits(size_t& dropped, std::string& problem) {
    if (FEntries.size() <= FLimits.MaxEntries && StoredBytes() <= FLimits.MaxBytes) return true;
    // Targets are 99 percent of each limit: with MaxEntries 10000, the 10001st entry drops 101 and
    // leaves 9900, so the next 100 adds need no rewrite.
    const size_t keepEntries = FLimits.MaxEntries - FLimits.MaxEntries / 100;
    const uint64_t keepBytes = FLimits.MaxBytes - FLimits.MaxBytes / 100;
    uint64_t images = FImageBytes;
    uint64_t lines = FGoodLength;
    size_t count = 0;
    // count + 1 < size keeps the newest entry whatever the limits.
    while (count + 1 < FEntries.size() &&
           (FEntries.size() - count > keepEntries || images + lines > keepBytes)) {
        images -= FEntries[count].ImageSize;
        lines -= JournalLine(FEntries[count]).size();
        ++count;
    }
    if (count == 0) return true;
    std::string text(kJournalHeader);
    for (size_t i = count; i < FEntries.size(); ++i) text += JournalLine(FEntries[i]);
    std::string error;
    // The index is rewritten before images are deleted, so a failed rewrite drops nothing and
    // leaves every entry with its image.
    if (!WriteFileAtomically(IndexPath(), Bytes(text), &error)) {
        problem = WriteProblem(IndexPath(), error);
        return false;
    }
    std::error_code code;
    for (size_t i = 0; i < count; ++i)
        if (FEntries[i].ImageSize > 0) fs::remove(Utf8Path(ImagePath(FEntries[i].Number)), code);
    FEntries.erase(FEntries.begin(), FEntries.begin() + std::ptrdiff_t(count));
    FImageBytes = images;
    FGoodLength = FFileLength = text.size();
    dropped = count;
    return true;
}

TJournalImage TJournal::Image(const TJournalEntry& entry) const {
    TJournalImage image;
    const std::string number = std::to_string(entry.Number);
    if (entry.ImageSize == 0) {
        image.Problem = FormatText(Text(sJournalNoImage), {number});
        return image;
    }
    const std::string path = ImagePath(entry.Number);
    std::ifstream file(Utf8Path(path), std::ios::binary);
    if (!file) {
        image.Problem = FormatText(Text(sJournalImageMissing), {number, path});
        return image;
    }
    // One byte more than the index names shows a longer file without reading all of it.
    image.Bytes.resize(size_t(entry.ImageSize) + 1);
    file.read(reinterpret_cast<char*>(image.Bytes.data()), std::streamsize(image.Bytes.size()));
    image.Bytes.resize(size_t(file.gcount()));
    // A short read, an extra byte or a checksum mismatch all leave no bytes and report the image
    // as damaged.
    if (image.Bytes.size() != entry.ImageSize || JournalCrc(image.Bytes) != entry.ImageCrc) {
        image.Bytes.clear();
        image.Problem = FormatText(Text(sJournalImageDamaged), {number, path});
        return image;
    }
    image.Ok = true;
    return image;
}

}  // namespace velor
