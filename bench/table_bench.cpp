// A table of 10,000 and of 200,000 rows through drahtolin-cli --table against the same runs
// of GenerateHeadspan one by one in this process, writing the same files. The table reads,
// checks and writes every row from a file it reads three times; its ratio to the single runs
// is what that costs. peak_MB is the resident peak of drahtolin-cli running the table as a
// process of its own (its time includes the process start): it stays flat however long the
// table is. BM_PipedTablePeakMemory streams a table of a gigabyte (about eleven million rows
// with a file and a drawing each) through a pipe to --table -, its last row failing so that
// only the check runs, every row's names in the duplicate check: a couple of minutes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

#include "cli/RunCli.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"

namespace drahtolin {
namespace {

constexpr int Segments = 3;

class TSilentHost final : public THeadspanHost {
 public:
  void ShowNotice(const std::string&) override {}
  void SetGapText(int, const std::string&) override {}
};

// On disk, not on tmpfs: 200,000 files would take 600 MB of memory there.
std::filesystem::path Folder(int rows) {
  return std::filesystem::temp_directory_path() /
         ("drahtolin-table-bench-" + std::to_string(::getpid()) + "-" + std::to_string(rows));
}

std::string RowName(int row) {
  return "r" + std::to_string(row) + ".qvlobj";
}

// The same texts for both: the window's defaults and three gaps of 4,35.
THeadspanInput RowInput(const std::filesystem::path& folder, int row) {
  THeadspanInput input;
  for (int gap = 0; gap < Segments; ++gap) {
    input.GapTexts[gap] = "4,35";
  }
  input.FileNameText = (folder / RowName(row)).string();
  return input;
}

// With glb, each row names a glTF file beside its object file; with failing, a last row that
// is no number ends the table after its check, so that nothing is written.
std::string WriteTable(int rows, const std::filesystem::path& folder, bool glb = false,
                       bool failing = false) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / "tabelle.csv";
  std::ofstream table(path, std::ios::binary);
  table << "Datei";
  for (int gap = 1; gap <= Segments; ++gap) {
    table << ";Abstand " << gap;
  }
  table << (glb ? ";GLB" : "") << "\r\n";
  for (int row = 0; row < rows; ++row) {
    table << RowName(row);
    for (int gap = 0; gap < Segments; ++gap) {
      table << ";4,35";
    }
    table << (glb ? ";r" + std::to_string(row) + ".glb" : "") << "\r\n";
  }
  if (failing) {
    table << "schluss.qvlobj;x\r\n";
  }
  return path.string();
}

// Seconds per iteration of the single runs, by row count, for the table's ratio.
std::map<int, double>& SingleRunSeconds() {
  static std::map<int, double> seconds;
  return seconds;
}

void BM_SingleRuns(benchmark::State& state) {
  SetDecimalSeparator(',');
  const int rows = static_cast<int>(state.range(0));
  const std::filesystem::path folder = Folder(rows);
  std::filesystem::create_directories(folder);
  std::vector<THeadspanInput> inputs;
  for (int row = 0; row < rows; ++row) {
    inputs.push_back(RowInput(folder, row));
  }
  TSilentHost host;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const THeadspanInput& texts : inputs) {
      THeadspanInput input = texts;
      GenerateHeadspan(input, host);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  SingleRunSeconds()[rows] = seconds / static_cast<double>(state.iterations());
  std::filesystem::remove_all(folder);
}

int RunTable(const std::string& table, bool hints, std::string& messages) {
  std::string program = "drahtolin-cli";
  std::string option = "--table";
  std::string path = table;
  std::string noHints = "--no-hints";
  char* argv[] = {program.data(), option.data(), path.data(), noHints.data(), nullptr};
  TStringOutput out;
  TStringOutput err;
  const int status = RunCli(hints ? 3 : 4, argv, out, err);
  messages = err.Text();
  return status;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The resident peak in MB of drahtolin-cli running the table once as a process of its own;
// -1 when it fails.
double PeakMegabytesOfTable(const std::string& table) {
  std::string program = DRAHTOLIN_CLI;
  std::string separator = "--decimal-separator=,";
  std::string option = "--table";
  std::string path = table;
  char* argv[] = {program.data(), separator.data(), option.data(), path.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    return -1;
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void RunTableBenchmark(benchmark::State& state, bool hints, bool glb, bool failing = false) {
  SetDecimalSeparator(',');
  const int rows = static_cast<int>(state.range(0));
  const std::filesystem::path folder = Folder(rows);
  const std::string table = WriteTable(rows, folder, glb, failing);
  double seconds = 0;
  for (auto _ : state) {
    std::string messages;
    const auto start = std::chrono::steady_clock::now();
    if (RunTable(table, hints, messages) != (failing ? 2 : 0)) {
      state.SkipWithError(messages.c_str());
      break;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const auto single = SingleRunSeconds().find(rows);
  if (single != SingleRunSeconds().end() && state.iterations() > 0) {
    state.counters["ratio"] = seconds / static_cast<double>(state.iterations()) / single->second;
  }
  std::filesystem::remove_all(folder);
}

void BM_Table(benchmark::State& state) {
  RunTableBenchmark(state, true, false);
}

// What the hints cost the table: BM_Table against this.
void BM_TableWithoutHints(benchmark::State& state) {
  RunTableBenchmark(state, false, false);
}

// Rows with a glTF file each; its ratio still counts the object files' single runs alone.
void BM_TableWithGlb(benchmark::State& state) {
  RunTableBenchmark(state, true, true);
}

// The check alone, which writes no file since the last row fails: the hints' and the glTF
// check's share shows here undiluted by the files' writing. Its ratio means little.
void BM_TableCheck(benchmark::State& state) {
  RunTableBenchmark(state, true, false, true);
}

void BM_TableCheckWithoutHints(benchmark::State& state) {
  RunTableBenchmark(state, false, false, true);
}

void BM_TableCheckWithGlb(benchmark::State& state) {
  RunTableBenchmark(state, true, true, true);
}

// The program's resident peak for the table. First of all benchmarks: Linux hands a process's
// peak on through fork and exec, so the spawning process must still be small; its few MB
// count in.
void BM_TablePeakMemory(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::filesystem::path folder = Folder(rows);
  const std::string table = WriteTable(rows, folder);
  double peak = 0;
  for (auto _ : state) {
    peak = PeakMegabytesOfTable(table);
    if (peak < 0) {
      state.SkipWithError("drahtolin-cli --table failed");
      break;
    }
  }
  state.counters["peak_MB"] = peak;
  std::filesystem::remove_all(folder);
}

// One row of about 95 bytes, names of their own.
std::string PipedRow(std::int64_t row) {
  const std::string name = "strecke-nord-km-" + std::to_string(row);
  return name + ".qvlobj;" + name + ".svg;4,2;5,35;2,4;4,35;4,35;4,35;0;0;0\r\n";
}

// drahtolin-cli --table - reading megabytes of rows from a pipe that this process fills, then
// a failing row; the child's resident peak in MB, -1 when it did not end as expected.
double PeakMegabytesOfPipedTable(std::int64_t megabytes, std::int64_t& rows) {
  int ends[2];
  if (::pipe(ends) != 0) {
    return -1;
  }
  std::string program = DRAHTOLIN_CLI;
  std::string separator = "--decimal-separator=,";
  std::string option = "--table";
  std::string input = "-";
  char* argv[] = {program.data(), separator.data(), option.data(), input.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    return -1;
  }
  std::string chunk;
  std::int64_t written = 0;
  rows = 0;
  bool open = WriteAll(ends[1],
                       "Datei;Zeichnung;Durchhang;Fahrdrahth\xC3\xB6he;Tragseilabstand;"
                       "Abstand 1;Abstand 2;Abstand 3;Abstand 4;Abstand 5;Abstand 6\r\n");
  while (open && written < megabytes * 1024 * 1024) {
    chunk.clear();
    while (chunk.size() < (1u << 16)) {
      chunk += PipedRow(++rows);
    }
    open = WriteAll(ends[1], chunk);
    written += static_cast<std::int64_t>(chunk.size());
  }
  open = open && WriteAll(ends[1], "schluss.qvlobj;;x\r\n");
  ::close(ends[1]);
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child || !open || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 2) {
    return -1;
  }
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PipedTablePeakMemory(benchmark::State& state) {
  double peak = 0;
  std::int64_t rows = 0;
  for (auto _ : state) {
    peak = PeakMegabytesOfPipedTable(state.range(0), rows);
    if (peak < 0) {
      state.SkipWithError("drahtolin-cli --table - did not check the piped table");
      break;
    }
  }
  state.counters["peak_MB"] = peak;
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_TablePeakMemory)
    ->Arg(10000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The single runs before the table: the table's ratio divides by their time.
BENCHMARK(BM_SingleRuns)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Table)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableWithoutHints)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableWithGlb)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableCheck)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableCheckWithoutHints)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TableCheckWithGlb)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Megabytes of table through the pipe.
BENCHMARK(BM_PipedTablePeakMemory)->Arg(1024)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace drahtolin

BENCHMARK_MAIN();
