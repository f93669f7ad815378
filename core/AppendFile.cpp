/*
 * Appends bytes to a file and, if any step fails, cuts the file back to the length it had before,
 * so no partial record stays behind. Small per-platform wrappers give open, write, flush and close
 * the same shape, and AppendToFile calls them in that order.
 */
#include "core/AppendFile.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/Utf8Path.h"

namespace velor {
namespace {

#ifdef _WIN32
int OpenForAppend(const std::filesystem::path& path) {
    // In append mode every write lands at the current end of the file.
    return ::_wopen(path.c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long WriteSome(int file, const uint8_t* data, size_t size) {
    return ::_write(file, data, static_cast<unsigned>(size));
}
int Flush(int file) {
    return ::_commit(file);
}
int Close(int file) {
    return ::_close(file);
}
#else
int OpenForAppend(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}
long long WriteSome(int file, const uint8_t* data, size_t size) {
    return ::write(file, data, size);
}
int Flush(int file) {
    return ::fsync(file);
}
int Close(int file) {
    return ::close(file);
}
#endif

}  // namespace

bool AppendToFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    const std::filesystem::path name = Utf8Path(path);
    std::error_code ignored;
    // The length is measured before opening. A missing file counts as 0, so a failed first record
    // leaves an empty file behind.
    const uintmax_t before =
        std::filesystem::exists(name, ignored) ? std::filesystem::file_size(name, ignored) : 0;
    const int file = OpenForAppend(name);
    if (file < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    int failure = 0;
    // A single write may take fewer bytes than asked, so the loop goes on from where the last
    // write stopped.
    while (done < bytes.size()) {
        const long long written = WriteSome(file, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            // A write that takes zero bytes is reported as a full disk, which keeps the loop from
            // spinning.
            failure = written < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(written);
    }
    // The file is flushed only after a complete write. It is always closed, and a close error is
    // kept only when nothing failed earlier.
    if (!failure && Flush(file) != 0) failure = errno;
    if (Close(file) != 0 && !failure) failure = errno;
    if (!failure) return true;
    // A record cut short would hide the ones appended after it.
    std::filesystem::resize_file(name, before, ignored);
    if (error) *error = std::strerror(failure);
    return false;
}

}  // namespace velor
