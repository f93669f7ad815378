#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace velor {
namespace {

bool Fail(std::string* error, int code) {
    if (error) *error = std::strerror(code);
    return false;
}

std::string RandomSuffix() {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, ' ');
    for (char& c : suffix) c = kChars[generator() % (sizeof kChars - 1)];
    return suffix;
}

// Creates the temporary file next to the target; the mode follows the umask as
// for any newly created file.
int CreateTemp(const std::string& path, std::string& tempPath) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = path + ".tmp" + RandomSuffix();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void SyncFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    if (path.empty()) return Fail(error, ENOENT);
    std::string tempPath;
    const int fd = CreateTemp(path, tempPath);
    if (fd < 0) return Fail(error, errno);

    int code = 0;
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            code = errno;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(tempPath.c_str());
        return Fail(error, code);
    }
    SyncFolder(path);
    return true;
}

}  // namespace velor
