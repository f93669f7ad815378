#include "cli/OutputPath.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "core/AtomicFile.h"
#include "core/Utf8Path.h"

namespace velor::cli {
namespace {

namespace fs = std::filesystem;

// Whether the system lets this user write the file, or create files in the folder.
#ifdef _WIN32
bool MayWrite(const fs::path& path, bool) {
    return ::_waccess(path.c_str(), 2) == 0;  // Windows knows no search permission
}
#else
bool MayWrite(const fs::path& path, bool folder) {
    return ::access(path.c_str(), folder ? W_OK | X_OK : W_OK) == 0;
}
#endif

std::string SystemText(int code) {
    return std::strerror(code);
}

}  // namespace

std::string OutputPathProblem(const std::string& path) {
    // A save through a symbolic link lands in the link's last target.
    std::error_code error;
    const fs::path target = FinalTarget(Utf8Path(path), error);
    if (error) return error.message();
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) return SystemText(EISDIR);
        // A device or a pipe would be replaced by the renamed file, not written to.
        if (!fs::is_regular_file(status)) return "not a regular file";
        if (!MayWrite(target, false)) return SystemText(errno);
    }
    // The new file is made beside the target and renamed over it.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::file_status folderStatus = fs::status(folder, error);
    if (!fs::exists(folderStatus)) return SystemText(ENOENT);
    if (!fs::is_directory(folderStatus)) return SystemText(ENOTDIR);
    if (!MayWrite(folder, true)) return SystemText(errno);
    return {};
}

std::string OutputNameProblem(const std::string& name, const std::string& path) {
    // The name as given, before an extension is added: "-o backups" must not become backups.ksc
    // beside the folder, nor "-o /dev/full" a file /dev/full.ksc.
    std::error_code error;
    const fs::path target = FinalTarget(Utf8Path(name), error);
    if (error) return name + ": " + error.message();
    const fs::file_status status = fs::status(target, error);
    if (name != path && fs::exists(status)) {
        if (fs::is_directory(status)) return name + ": " + SystemText(EISDIR);
        if (!fs::is_regular_file(status)) return name + ": not a regular file";
    }
    const std::string problem = OutputPathProblem(path);
    return problem.empty() ? problem : path + ": " + problem;
}

int WriteOutputFile(TContext& ctx, const char* command, const std::string& path,
                    std::span<const uint8_t> bytes) {
    if (path == kStandardOutput) {
        ctx.out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (ctx.out.flush()) return kExitOk;
        ctx.err << "velor-cli " << command << ": " << path << ": " << SystemText(errno) << "\n";
        return kExitUsage;
    }
    std::string error;
    if (!WriteFileAtomically(path, bytes, &error)) {
        ctx.err << "velor-cli " << command << ": " << path << ": " << error << "\n";
        return kExitUsage;
    }
    ctx.out << path << "\n";
    return kExitOk;
}

}  // namespace velor::cli
