/*
 * Replaces a file's whole content in one step: the bytes go into a new temporary file beside the
 * final target, are flushed to disk, and the temporary file is then moved over the target.
 * FinalTarget first follows any chain of symbolic links, so the links stay and their last target
 * is replaced. Each platform supplies LastError, kTempTaken, WriteTemp and ReplaceWith with the
 * same meaning. WriteFileAtomically drives them: it resolves the target, writes a temporary file
 * under a random name (retrying when the name is taken), replaces the target, and removes the
 * temporary file on failure.
 */
#include "core/AtomicFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/Utf8Path.h"

namespace velor {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, const std::error_code& code) {
    if (error) *error = code.message();
    return false;
}

std::string RandomSuffix() {
    // The generator is seeded once and shared by every call in the process.
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, ' ');
    // Subtracting 1 leaves the terminating zero out, so each character is one of the 36 letters
    // and digits. A target "a.cfg" thus gets a temporary name of "a.cfg.tmp" followed by 8 such
    // characters.
    for (char& c : suffix) c = kChars[generator() % (sizeof kChars - 1)];
    return suffix;
}

#ifdef _WIN32

std::error_code LastError() {
    return {static_cast<int>(::GetLastError()), std::system_category()};
}

const std::error_code kTempTaken{ERROR_FILE_EXISTS, std::system_category()};

std::error_code WriteTemp(const fs::path& temp, std::span<const uint8_t> bytes, const fs::path&) {
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, which matches kTempTaken and
    // makes the caller try another name.
    const HANDLE file =
        ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastError();
    std::error_code code;
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size() || !::FlushFileBuffers(file))
        code = LastError();
    ::CloseHandle(file);
    return code;
}

// ReplaceFileW keeps the target's security; a new target is moved into place. Not every
// implementation refuses a folder, a file held without sharing, or keeps the attributes,
// so those are seen to here.
std::error_code ReplaceWith(const fs::path& temp, const fs::path& target) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    // When there is no target yet, a write-through move simply puts the new file in place.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? std::error_code()
                   : LastError();
    // A folder is refused before any replacing is tried.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {ERROR_ACCESS_DENIED, std::system_category()};
    // Opening for DELETE fails while another process holds the target without sharing, so that
    // refusal comes before ReplaceFileW.
    const HANDLE probe =
        ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return LastError();
    ::CloseHandle(probe);
    // Whole paths: some implementations take the folder from the name and fail on a bare one.
    std::error_code code;
    const fs::path replaced = fs::absolute(target, code);
    if (code) return code;
    const fs::path replacement = fs::absolute(temp, code);
    if (code) return code;
    if (!::ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr, 0, nullptr, nullptr))
        return LastError();
    ::SetFileAttributesW(target.c_str(), attributes);
    return {};
}

#else

std::error_code LastError() {
    return {errno, std::generic_category()};
}

const std::error_code kTempTaken = std::make_error_code(std::errc::file_exists);

std::error_code WriteTemp(const fs::path& temp, std::span<const uint8_t> bytes, const fs::path& target) {
    // New files follow the umask; an existing target lends its permission bits.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return LastError();
    std::error_code code;
    struct stat existing {};
    // When the target exists, its permission bits are copied to the temporary file. Otherwise the
    // umask-based mode stays.
    if (::stat(target.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0)
        code = LastError();
    size_t written = 0;
    while (!code && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A write cut short by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            code = LastError();
        else
            written += static_cast<size_t>(n);
    }
    if (!code && ::fsync(fd) != 0) code = LastError();
    if (::close(fd) != 0 && !code) code = LastError();
    return code;
}

std::error_code ReplaceWith(const fs::path& temp, const fs::path& target) {
    // rename replaces the target in one step. The folder is then synced so that the rename itself
    // is on disk.
    if (::rename(temp.c_str(), target.c_str()) != 0) return LastError();
    fs::path folder = target.parent_path();
    // A bare file name has an empty parent, which means the current folder.
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename itself has already happened
        ::close(fd);
    }
    return {};
}

#endif

}  // namespace

std::filesystem::path FinalTarget(std::filesystem::path path, std::error_code& code) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit on a chain
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        // symlink_status does not follow the link. A missing path is not a link, so its error is
        // cleared and the path is returned as it is.
        if (!fs::is_symlink(fs::symlink_status(path, code))) {
            code.clear();  // a missing file is fine: it is created
            return path;
        }
        const fs::path next = fs::read_symlink(path, code);
        if (code) return {};
        // A relative link is read against the folder of the link. For example, "/etc/a" pointing
        // to "b" leads to "/etc/b".
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    code = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    // An empty path is refused as "no such file" before any link lookup.
    if (path.empty()) return Fail(error, std::make_error_code(std::errc::no_such_file_or_directory));
    std::error_code code;
    const fs::path target = FinalTarget(Utf8Path(path), code);
    if (code) return Fail(error, code);

    fs::path temp;
    // Up to 16 random names are tried. If all of them clash, code is still kTempTaken.
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = target;
        temp += ".tmp" + RandomSuffix();
        code = WriteTemp(temp, bytes, target);
        // Any result other than a name clash, whether success or another error, ends the loop.
        if (code != kTempTaken) break;
    }
    if (!code) code = ReplaceWith(temp, target);
    if (code) {
        std::error_code ignored;
        // A temporary name that clashed was never created by this call, so it is not removed.
        if (code != kTempTaken) fs::remove(temp, ignored);
        return Fail(error, code);
    }
    return true;
}

}  // namespace velor
