#pragma once

// What the benchmarks of whole runs share: a silent host and the loop of runs.

#include <benchmark/benchmark.h>

#include <string>

#include "generator/GenerateHeadspan.h"

namespace drahtolin {

// Shows nothing and keeps nothing: a benchmark's run has no form.
class TSilentHost final : public THeadspanHost {
 public:
  void ShowNotice(const std::string&) override {}
  void SetGapText(int, const std::string&) override {}
};

// The benchmark's loop around whole runs of the generate command for state.range(0) gaps of
// "4,35" m each, without the file system: the blocks are handed over and dropped. Built once
// with the x87's arithmetic and once with our own (soft_extended_bench).
void RunWholeRuns(benchmark::State& state);

}  // namespace drahtolin
