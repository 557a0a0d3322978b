// Whole runs of the generate command without the file system, the benchmarks' common loop.
#include "bench/WholeRun.h"

#include <string>

#include "generator/DecimalSeparator.h"

namespace drahtolin {
namespace {

// Accepts every call and keeps nothing: the run's cost without the file system.
class TDiscardingFileApi final : public TFileApi {
 public:
  int CreateAlways(const std::string&, TFileHandle& handle) override {
    handle = 1;
    return 0;
  }
  bool IsCharacterDevice(TFileHandle) override { return false; }
  int Write(TFileHandle, const char* data, std::size_t size) override {
    benchmark::DoNotOptimize(data);
    benchmark::DoNotOptimize(size);
    return 0;
  }
  int Close(TFileHandle) override { return 0; }
};

}  // namespace

void RunWholeRuns(benchmark::State& state) {
  SetDecimalSeparator(',');
  THeadspanInput input;
  for (int gap = 0; gap < state.range(0); ++gap) {
    input.GapTexts[gap] = "4,35";
  }
  input.FileNameText = "discarded";
  TSilentHost host;
  TDiscardingFileApi api;
  for (auto _ : state) {
    GenerateHeadspan(input, host, api);
  }
}

}  // namespace drahtolin
