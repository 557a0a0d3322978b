// A table of 10,000 rows through drahtolin-cli --table against the same 10,000 runs of
// GenerateHeadspan one by one in this process, writing the same files on tmpfs. The table
// reads and checks every row before it writes any; its ratio to the single runs is what that
// costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cli/RunCli.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"

namespace drahtolin {
namespace {

constexpr int Rows = 10000;

class TSilentHost final : public THeadspanHost {
 public:
  void ShowNotice(const std::string&) override {}
  void SetGapText(int, const std::string&) override {}
};

std::filesystem::path Folder(int segments) {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
  return base /
         ("drahtolin-table-bench-" + std::to_string(::getpid()) + "-" + std::to_string(segments));
}

std::string RowName(int row) {
  return "r" + std::to_string(row) + ".qvlobj";
}

// The same texts for both: the window's defaults and segments gaps of 4,35.
THeadspanInput RowInput(int segments, const std::filesystem::path& folder, int row) {
  THeadspanInput input;
  for (int gap = 0; gap < segments; ++gap) {
    input.GapTexts[gap] = "4,35";
  }
  input.FileNameText = (folder / RowName(row)).string();
  return input;
}

std::string WriteTable(int segments, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::string table = "Datei";
  for (int gap = 1; gap <= segments; ++gap) {
    table += ";Abstand " + std::to_string(gap);
  }
  table += "\r\n";
  for (int row = 0; row < Rows; ++row) {
    table += RowName(row);
    for (int gap = 0; gap < segments; ++gap) {
      table += ";4,35";
    }
    table += "\r\n";
  }
  const std::filesystem::path path = folder / "tabelle.csv";
  std::ofstream(path, std::ios::binary) << table;
  return path.string();
}

// Seconds per iteration of the single runs, by segment count, for the table's ratio.
std::map<int, double>& SingleRunSeconds() {
  static std::map<int, double> seconds;
  return seconds;
}

void BM_SingleRuns(benchmark::State& state) {
  SetDecimalSeparator(',');
  const int segments = static_cast<int>(state.range(0));
  const std::filesystem::path folder = Folder(segments);
  WriteTable(segments, folder);
  std::vector<THeadspanInput> inputs;
  for (int row = 0; row < Rows; ++row) {
    inputs.push_back(RowInput(segments, folder, row));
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
  SingleRunSeconds()[segments] = seconds / static_cast<double>(state.iterations());
  std::filesystem::remove_all(folder);
}

void BM_Table(benchmark::State& state) {
  SetDecimalSeparator(',');
  const int segments = static_cast<int>(state.range(0));
  const std::filesystem::path folder = Folder(segments);
  std::string table = WriteTable(segments, folder);
  std::string program = "drahtolin-cli";
  std::string option = "--table";
  char* argv[] = {program.data(), option.data(), table.data(), nullptr};
  double seconds = 0;
  for (auto _ : state) {
    TStringOutput out;
    TStringOutput err;
    const auto start = std::chrono::steady_clock::now();
    if (RunCli(3, argv, out, err) != 0) {
      state.SkipWithError(err.Text().c_str());
      break;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const auto single = SingleRunSeconds().find(segments);
  if (single != SingleRunSeconds().end() && state.iterations() > 0) {
    state.counters["ratio"] = seconds / static_cast<double>(state.iterations()) / single->second;
  }
  std::filesystem::remove_all(folder);
}

// The single runs first: the table's ratio divides by their time.
BENCHMARK(BM_SingleRuns)->Arg(3)->Arg(21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table)->Arg(3)->Arg(21)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drahtolin

BENCHMARK_MAIN();
