// The real programs for the transfer benchmarks: zk400-sim on a pseudo-terminal
// and velor-cli against it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace velor::bench {

namespace fs = std::filesystem;

// Set when the benchmarks are built: the folder of zk400-sim and velor-cli.
inline const std::string kBinDir = VELOR_BIN_DIR;

// argv points into the strings of `args`, which outlive the call. posix_spawn does no PATH search,
// so args[0] must be a path.
inline pid_t Spawn(const std::vector<std::string>& args, int stdoutFd = -1) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    // Every spawned program's errors are discarded. Only stdout can be redirected.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // Returns -1 when the spawn fails, and Wait turns -1 into -1 again.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

inline int Wait(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal also counts as -1, the same as a wait failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A simulator for one measurement, ended with it.
class Simulator {
public:
    explicit Simulator(std::vector<std::string> options) {
        int fds[2];
        // Without a pipe no process is started: FPid stays -1 and Path() is empty.
        if (pipe(fds) != 0) return;
        options.insert(options.begin(), kBinDir + "/zk400-sim");
        FPid = Spawn(options, fds[1]);
        // The parent drops its write end, so the read below ends if the simulator exits before a
        // newline.
        close(fds[1]);
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') FPath += c;
        close(fds[0]);
    }
    ~Simulator() {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            // Reaps the child after SIGTERM so no zombie stays behind.
            Wait(FPid);
        }
    }
    const std::string& Path() const { return FPath; }

private:
    pid_t FPid = -1;
    std::string FPath;
};

inline int Cli(const std::vector<std::string>& args) {
    // Forces English output, whatever the environment's language.
    std::vector<std::string> argv{kBinDir + "/velor-cli", "--lang", "en"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Wait(Spawn(argv));
}

inline fs::path WorkDir() {
    static const fs::path dir = [] {
        // One folder per process, made once and reused by every call.
        fs::path d = fs::temp_directory_path() / ("velor_bench_" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

inline const std::string& ImageFile() {
    static const std::string path = [] {
        std::string file = (WorkDir() / "image.ksc").string();
        // A throwaway simulator serves this one read and ends with the lambda. The read's exit
        // code is not checked.
        Simulator sim({});
        Cli({"read", "--port", sim.Path(), "-o", file});
        return file;
    }();
    return path;
}

}  // namespace velor::bench
