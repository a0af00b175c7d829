// The OpenGL benchmarks' main: each benchmark runs in a process of its own,
// so that what one side leaves behind (heap, driver state, threads) is not
// there when the other side is timed.
//
// Without --benchmark_filter the program starts itself once per benchmark and
// round, the device's side and its plain-GL peer in turn (so a drift in the
// machine's speed falls on both), and prints each run, then for each scene the
// medians and the ratio device/peer (the median of the rounds' ratios). With a
// filter it runs what the filter names in this process, as any benchmark
// program does. --rounds=N sets the rounds (5); every other argument goes on
// to the runs, and --benchmark_min_time is 2 s unless given.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Scene {
    const char* name;
    const char* device;
    const char* peer;  // null: measured alone, once
};
constexpr Scene kScenes[] = {
    {"text and cubes", "BM_FrameOpenGL", "BM_FramePeer"},
    {"stage", "BM_StageFrameOpenGL", "BM_StageFramePeer"},
    {"empty frame, paced", "BM_EmptyFramePacedOpenGL", nullptr},
};

// What one run reports: milliseconds per frame (wall clock, and processor
// time of all the process's threads) and minor page faults per frame.
struct Figures {
    bool ran = false;      // the process ended well and wrote its report
    bool skipped = false;  // the benchmark skipped itself (no OpenGL here)
    double wall = 0.0, processor = 0.0, faults = 0.0;
};

// The number after "key": in a JSON report holding one benchmark; NaN when absent.
double Field(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return NAN;
    return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

double ToMilliseconds(double value, const std::string& json) {
    if (json.find("\"time_unit\": \"us\"") != std::string::npos) return value / 1e3;
    if (json.find("\"time_unit\": \"ns\"") != std::string::npos) return value / 1e6;
    if (json.find("\"time_unit\": \"s\"") != std::string::npos) return value * 1e3;
    return value;
}

Figures ReadReport(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    Figures f;
    const std::size_t benchmarks = json.find("\"benchmarks\"");
    if (benchmarks == std::string::npos || json.find("\"name\"", benchmarks) == std::string::npos) return f;
    f.ran = true;
    f.skipped = json.find("\"error_occurred\": true") != std::string::npos;
    const std::string body = json.substr(benchmarks);
    f.wall = ToMilliseconds(Field(body, "real_time"), body);
    f.processor = ToMilliseconds(Field(body, "cpu_time"), body);
    f.faults = Field(body, "faults");
    return f;
}

// Runs this program again with only the benchmark `name`, its console
// report dropped (errors still reach stderr), and reads the figures from its JSON report.
Figures RunAlone(const char* self, const std::string& name, const std::vector<std::string>& passOn) {
    char report[] = "/tmp/bench_shell3d_gl_XXXXXX";
    const int fd = mkstemp(report);
    if (fd < 0) return {};
    close(fd);
    std::vector<std::string> args = {self, "--benchmark_filter=^" + name + "(/|$)", "--benchmark_format=json",
                                      std::string("--benchmark_out=") + report, "--benchmark_out_format=json"};
    args.insert(args.end(), passOn.begin(), passOn.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    Figures f = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ReadReport(report) : Figures{};
    unlink(report);
    return f;
}

double Median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void PrintRun(int round, const char* name, const Figures& f) {
    if (!f.ran)
        std::printf("  round %d %-26s failed\n", round, name);
    else if (f.skipped)
        std::printf("  round %d %-26s skipped (no OpenGL)\n", round, name);
    else
        std::printf("  round %d %-26s %7.2f ms  processor %7.2f ms  %7.1f faults per frame\n", round, name, f.wall,
                    f.processor, f.faults);
    std::fflush(stdout);
}

void PrintLoad() {
    std::ifstream load("/proc/loadavg");
    std::string one, five, fifteen;
    load >> one >> five >> fifteen;
    std::printf("load average %s %s %s on %ld processors\n", one.c_str(), five.c_str(), fifteen.c_str(),
                sysconf(_SC_NPROCESSORS_ONLN));
}

struct Medians {
    std::vector<double> wall, processor, faults;
    void Add(const Figures& f) {
        wall.push_back(f.wall);
        processor.push_back(f.processor);
        faults.push_back(f.faults);
    }
};

// Runs the scene's two sides in turn for the rounds and prints its line; false
// when a run failed.
bool CompareScene(const char* self, const Scene& scene, int rounds, const std::vector<std::string>& passOn) {
    Medians device, peer;
    std::vector<double> wallRatio, processorRatio;
    bool ok = true, skipped = false;
    for (int r = 1; r <= (scene.peer != nullptr ? rounds : 1); ++r) {
        const Figures d = RunAlone(self, scene.device, passOn);
        PrintRun(r, scene.device, d);
        Figures p;
        if (scene.peer != nullptr) {
            p = RunAlone(self, scene.peer, passOn);
            PrintRun(r, scene.peer, p);
        }
        ok = ok && d.ran && (scene.peer == nullptr || p.ran);
        skipped = skipped || d.skipped || p.skipped;
        if (!d.ran || d.skipped) continue;
        device.Add(d);
        if (scene.peer == nullptr || !p.ran || p.skipped) continue;
        peer.Add(p);
        wallRatio.push_back(d.wall / p.wall);
        processorRatio.push_back(d.processor / p.processor);
    }
    if (skipped || device.wall.empty()) {
        std::printf("%-20s not measured\n", scene.name);
    } else if (scene.peer == nullptr) {
        std::printf("%-20s device %.2f ms (processor %.2f ms, %.0f faults per frame)\n", scene.name,
                    Median(device.wall), Median(device.processor), Median(device.faults));
    } else {
        std::printf("%-20s device/peer %.2fx (%.2f / %.2f ms);  processor %.2fx (%.2f / %.2f ms);  faults per frame "
                    "%.0f / %.0f  [medians of %zu rounds]\n",
                    scene.name, Median(wallRatio), Median(device.wall), Median(peer.wall), Median(processorRatio),
                    Median(device.processor), Median(peer.processor), Median(device.faults), Median(peer.faults),
                    wallRatio.size());
    }
    std::fflush(stdout);
    return ok;
}

int CompareAll(int argc, char** argv) {
    int rounds = 5;
    bool minTimeGiven = false;
    std::vector<std::string> passOn;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
            continue;
        }
        minTimeGiven = minTimeGiven || std::strncmp(argv[i], "--benchmark_min_time", 20) == 0;
        passOn.emplace_back(argv[i]);
    }
    if (!minTimeGiven) passOn.emplace_back("--benchmark_min_time=2");
    PrintLoad();
    bool ok = true;
    for (const Scene& scene : kScenes) ok = CompareScene(argv[0], scene, rounds, passOn) && ok;
    PrintLoad();
    return ok ? 0 : 1;
}

bool RunsHere(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0 ||
            std::strncmp(argv[i], "--benchmark_list_tests", 22) == 0 || std::strcmp(argv[i], "--help") == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!RunsHere(argc, argv)) return CompareAll(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
