// Our own 80-bit arithmetic against the x87's, in one program: whole runs of the generate
// command (the core built a second time with our type, in a namespace of its own, so that the
// two stand side by side), and the single operations on the kind of values a run computes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "arith/SoftExtended.h"
#include "bench/WholeRun.h"

namespace drahtolin_soft {
void RunWholeRuns(benchmark::State& state);
}

namespace {

using drahtolin::TSoftExtended;

// Lengths and heights of a few metres, their products and quotients, a third and a tenth.
const long double OperandValues[] = {4.35L, 7.75L,  -2.6L, 0.1L,  9.0L,       1.0L / 3.0L, 21.5L,
                                     -0.4L, 18.92L, 0.2L,  5.35L, 1234.5678L, -4.5L,       0.05L};

template <typename TValue>
std::vector<TValue> Operands() {
  std::vector<TValue> values;
  for (const long double value : OperandValues) {
    if constexpr (std::is_same_v<TValue, long double>) {
      values.push_back(value);
    } else {
      std::uint64_t significand;
      std::uint16_t signExponent;
      std::memcpy(&significand, &value, 8);
      std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
      values.push_back(TSoftExtended::FromBits(signExponent, significand));
    }
  }
  return values;
}

struct TAdd {
  template <typename T>
  T operator()(T a, T b) const {
    return a + b;
  }
};
struct TSubtract {
  template <typename T>
  T operator()(T a, T b) const {
    return a - b;
  }
};
struct TMultiply {
  template <typename T>
  T operator()(T a, T b) const {
    return a * b;
  }
};
struct TDivide {
  template <typename T>
  T operator()(T a, T b) const {
    return a / b;
  }
};

// Each neighbouring pair once per iteration; the result goes through memory, as every
// extended result of the core does.
template <typename TValue, typename TOperation>
void BM_Operation(benchmark::State& state) {
  const std::vector<TValue> values = Operands<TValue>();
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
      TValue result = TOperation()(values[i], values[i + 1]);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size() - 1));
}

BENCHMARK(drahtolin::RunWholeRuns)->Name("BM_WholeRun/x87")->Arg(21);
BENCHMARK(drahtolin_soft::RunWholeRuns)->Name("BM_WholeRun/ours")->Arg(21);
BENCHMARK_TEMPLATE(BM_Operation, long double, TAdd);
BENCHMARK_TEMPLATE(BM_Operation, TSoftExtended, TAdd);
BENCHMARK_TEMPLATE(BM_Operation, long double, TSubtract);
BENCHMARK_TEMPLATE(BM_Operation, TSoftExtended, TSubtract);
BENCHMARK_TEMPLATE(BM_Operation, long double, TMultiply);
BENCHMARK_TEMPLATE(BM_Operation, TSoftExtended, TMultiply);
BENCHMARK_TEMPLATE(BM_Operation, long double, TDivide);
BENCHMARK_TEMPLATE(BM_Operation, TSoftExtended, TDivide);

}  // namespace

BENCHMARK_MAIN();
