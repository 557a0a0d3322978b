// One whole run of the generate command against the floor: the same bytes written by a plain
// loop in the same 128-byte blocks, open and close included, on tmpfs so that the disk does
// not hide the program's own cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/WholeRun.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"

namespace drahtolin {
namespace {

// The name depends on the segment count alone, so both file benchmarks share one path per count
// (21 gives drahtolin-bench-21.qvlobj); each removes the file when it ends.
std::string TargetPath(int segments) {
  const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
  return (folder / ("drahtolin-bench-" + std::to_string(segments) + ".qvlobj")).string();
}

THeadspanInput InputOf(int segments, const std::string& target) {
  // The gap texts below use a comma, so the separator must be set before a run reads them.
  SetDecimalSeparator(',');
  THeadspanInput input;
  // Nothing here checks segments against the size of GapTexts; the largest count registered below
  // is 21.
  for (int gap = 0; gap < segments; ++gap) {
    input.GapTexts[gap] = "4,35";
  }
  input.FileNameText = target;
  return input;
}

void BM_GenerateHeadspan(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  const std::string target = TargetPath(segments);
  THeadspanInput input = InputOf(segments, target);
  TSilentHost host;
  for (auto _ : state) {
    GenerateHeadspan(input, host);
  }
  // The size is read after the loop because only a run creates the file, and before the removal
  // because file_size throws when it is missing.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(target)));
  std::filesystem::remove(target);
}

void BM_WriteSameBytesFloor(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  const std::string target = TargetPath(segments);
  THeadspanInput input = InputOf(segments, target);
  TSilentHost host;
  // One untimed run supplies the bytes, read into memory before the loop truncates the same file.
  GenerateHeadspan(input, host);
  std::ifstream in(target, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t Block = 128;
  for (auto _ : state) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      state.SkipWithError("cannot open the target");
      break;
    }
    for (std::size_t offset = 0; offset < bytes.size(); offset += Block) {
      // The last block may be shorter: 300 bytes go out as 128, 128 and 44.
      const std::size_t size = std::min(Block, bytes.size() - offset);
      // A partial write counts as a failure just as -1 does.
      if (::write(fd, bytes.data() + offset, size) != static_cast<ssize_t>(size)) {
        state.SkipWithError("write failed");
        break;
      }
    }
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  std::filesystem::remove(target);
}

BENCHMARK(BM_GenerateHeadspan)->Arg(1)->Arg(21);
BENCHMARK(BM_WriteSameBytesFloor)->Arg(1)->Arg(21);
// The same counts as above, so that the gap to BM_GenerateHeadspan shows what the file calls cost.
BENCHMARK(RunWholeRuns)->Name("BM_GenerateHeadspanWithoutFile")->Arg(1)->Arg(21);

}  // namespace
}  // namespace drahtolin

BENCHMARK_MAIN();
