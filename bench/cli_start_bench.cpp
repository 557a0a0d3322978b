// drahtolin-cli as a whole process against its floor, minimal_writer: a C program that only
// writes the same file's bytes (those of --gaps=5/10/5) in the same 128-byte blocks. Start-up,
// dynamic linking and exit are what the two have in common; the ratio is what the program's
// own start and run cost beyond them. One iteration is one pair, the program and then its
// floor, so that a machine whose speed drifts moves both alike; the counters are each side's
// median wall time and the median of the pairs' ratios. Each time runs from the spawn to the
// reaped exit. The environment is passed on: LANG=de_DE.UTF-8 measures a German system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace drahtolin {
namespace {

constexpr int Pairs = 100;
constexpr int WarmUpPairs = 5;

// The wall seconds of one run of the program to its end, its output streams on /dev/null;
// nothing when it did not start or did not end with status 0.
std::optional<double> RunSeconds(std::vector<std::string> arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return std::nullopt;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) {
    return std::nullopt;
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Bytes(const std::filesystem::path& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
      bytes.append(block, count);
    }
    std::fclose(file);
  }
  return bytes;
}

void BM_CliStart(benchmark::State& state) {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
  const std::filesystem::path folder = base / ("drahtolin-cli-start-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<std::string> cli = {DRAHTOLIN_CLI, "--gaps=5/10/5",
                                        "--output=" + (folder / "a.qvlobj").string()};
  const std::vector<std::string> floor = {DRAHTOLIN_MINIMAL_WRITER, (folder / "b.qvlobj").string()};
  for (int pair = 0; pair < WarmUpPairs; ++pair) {
    if (!RunSeconds(cli) || !RunSeconds(floor)) {
      state.SkipWithError("drahtolin-cli or minimal_writer did not end with status 0");
      std::filesystem::remove_all(folder);
      return;
    }
  }
  if (Bytes(folder / "a.qvlobj") != Bytes(folder / "b.qvlobj")) {
    state.SkipWithError("drahtolin-cli wrote other bytes than minimal_writer");
    std::filesystem::remove_all(folder);
    return;
  }
  std::vector<double> cliSeconds;
  std::vector<double> floorSeconds;
  std::vector<double> ratios;
  for (auto _ : state) {
    const std::optional<double> a = RunSeconds(cli);
    const std::optional<double> b = RunSeconds(floor);
    if (!a || !b) {
      state.SkipWithError("drahtolin-cli or minimal_writer did not end with status 0");
      break;
    }
    cliSeconds.push_back(*a);
    floorSeconds.push_back(*b);
    ratios.push_back(*a / *b);
  }
  if (!ratios.empty()) {
    state.counters["cli_us"] = Median(cliSeconds) * 1e6;
    state.counters["floor_us"] = Median(floorSeconds) * 1e6;
    state.counters["ratio"] = Median(ratios);
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_CliStart)->Iterations(Pairs)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace drahtolin

BENCHMARK_MAIN();
