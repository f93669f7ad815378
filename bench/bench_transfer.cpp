// Whole transfers with the real programs: velor-cli against zk400-sim on a
// pseudo-terminal. Paced at 115200 baud the time is compared with what the
// characters exchanged need on the wire (ratio, target at most 1.03); unpaced
// a write plus a read should stay well under half a second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBinDir = VELOR_BIN_DIR;
constexpr double kCharsPerSecond = 11520.0;  // 115200 baud, 10 bits a character

pid_t Spawn(const std::vector<std::string>& args, int stdoutFd = -1) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A simulator for one measurement, ended with it.
class Simulator {
public:
    explicit Simulator(std::vector<std::string> options) {
        int fds[2];
        if (pipe(fds) != 0) return;
        options.insert(options.begin(), kBinDir + "/zk400-sim");
        FPid = Spawn(options, fds[1]);
        close(fds[1]);
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') FPath += c;
        close(fds[0]);
    }
    ~Simulator() {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            Wait(FPid);
        }
    }
    const std::string& Path() const { return FPath; }

private:
    pid_t FPid = -1;
    std::string FPath;
};

int Cli(const std::vector<std::string>& args) {
    std::vector<std::string> argv{kBinDir + "/velor-cli", "--lang", "en"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Wait(Spawn(argv));
}

// Characters in the simulator's log, both directions ("\xNN" is one character).
long LoggedChars(const std::string& path) {
    std::ifstream log(path);
    long count = 0;
    for (std::string line; std::getline(log, line);) {
        for (std::size_t i = 3; i < line.size(); ++i, ++count)
            if (line[i] == '\\') i += 3;
    }
    return count;
}

fs::path WorkDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("velor_bench_" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

const std::string& ImageFile() {
    static const std::string path = [] {
        std::string file = (WorkDir() / "image.ksc").string();
        Simulator sim({});
        Cli({"read", "--port", sim.Path(), "-o", file});
        return file;
    }();
    return path;
}

void PacedTransfer(benchmark::State& state, bool write) {
    const std::string file = ImageFile();
    for (auto _ : state) {
        const std::string log = (WorkDir() / "paced.log").string();
        fs::remove(log);
        Simulator sim({"--line-rate", "115200", "--log", log});
        const auto start = std::chrono::steady_clock::now();
        const int code = write ? Cli({"write", "--port", sim.Path(), file})
                               : Cli({"read", "--port", sim.Path(), "-o", (WorkDir() / "read.ksc").string()});
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) {
            state.SkipWithError("velor-cli failed");
            return;
        }
        state.SetIterationTime(elapsed);
        const double wire = double(LoggedChars(log)) / kCharsPerSecond;
        state.counters["wire_s"] = wire;
        state.counters["ratio"] = elapsed / wire;
    }
}

void BM_PacedWrite(benchmark::State& state) {
    PacedTransfer(state, true);
}
void BM_PacedRead(benchmark::State& state) {
    PacedTransfer(state, false);
}

void BM_UnpacedWriteRead(benchmark::State& state) {
    const std::string file = ImageFile();
    Simulator sim({});
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Cli({"write", "--port", sim.Path(), file}) == 0 &&
                        Cli({"read", "--port", sim.Path(), "-o", (WorkDir() / "read.ksc").string()}) == 0;
        if (!ok) {
            state.SkipWithError("velor-cli failed");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

BENCHMARK(BM_PacedWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PacedRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_UnpacedWriteRead)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
