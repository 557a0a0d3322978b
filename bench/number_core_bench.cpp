// The number core against the C library on the same inputs: TextToReal against strtold on
// typical field texts, FormatReal against snprintf("%.14Le") on the same values.
//
// Each of our benchmarks runs twice: with the caller's x87 flags clear, where the guard must
// clear the inexact flag that the conversion raised (fnclex, the largest single cost), and with
// inexact already raised, as during a run, where the geometry's arithmetic has raised it and
// the guard leaves the flags alone.
#include <benchmark/benchmark.h>
#include <fenv.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "generator/DecimalParsing.h"
#include "generator/DecimalSeparator.h"
#include "objectfile/RealText.h"
#include "tests/arith/ExtendedTestSupport.h"

namespace {

using drahtolin::Extended;

const char* const FieldTexts[] = {"4,2", "5,35", "2,4", "4,5", "12,345", "0", "1234,5678"};

// The same texts with ".", which strtold expects in the "C" locale.
std::vector<std::string> PointTexts() {
  std::vector<std::string> texts;
  for (const char* text : FieldTexts) {
    std::string point = text;
    for (char& c : point) {
      c = c == ',' ? '.' : c;
    }
    texts.push_back(point);
  }
  return texts;
}

// Arg 0: the caller's flags clear; arg 1: inexact already raised.
void PrepareCallerFlags(const benchmark::State& state) {
  feclearexcept(FE_ALL_EXCEPT);
  if (state.range(0) == 1) {
    feraiseexcept(FE_INEXACT);
  }
}

void BM_TextToReal(benchmark::State& state) {
  drahtolin::SetDecimalSeparator(',');
  PrepareCallerFlags(state);
  for (auto _ : state) {
    for (const char* text : FieldTexts) {
      benchmark::DoNotOptimize(drahtolin::TextToReal(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * std::size(FieldTexts));
}
BENCHMARK(BM_TextToReal)->ArgName("inexactRaised")->Arg(0)->Arg(1);

void BM_Strtold(benchmark::State& state) {
  const std::vector<std::string> texts = PointTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_Strtold);

// Values as the geometry writes them: field values and results of a few operations.
std::vector<Extended> FormatValues() {
  std::vector<Extended> values;
  for (const std::string& text : PointTexts()) {
    values.push_back(drahtolin::test::NearestByStrtold(text.c_str()));
  }
  values.push_back(-5);
  values.push_back(2.0L / 3.0L);
  values.push_back(12.05L);
  values.push_back(-0.3L);
  return values;
}

void BM_FormatReal(benchmark::State& state) {
  const std::vector<Extended> values = FormatValues();
  PrepareCallerFlags(state);
  for (auto _ : state) {
    for (const Extended value : values) {
      benchmark::DoNotOptimize(drahtolin::FormatReal(value));
    }
  }
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_FormatReal)->ArgName("inexactRaised")->Arg(0)->Arg(1);

void BM_Snprintf(benchmark::State& state) {
  std::vector<long double> values;
  for (const Extended value : FormatValues()) {
    values.push_back(drahtolin::test::ToLongDouble(value));
  }
  char buffer[32];
  for (auto _ : state) {
    for (const long double value : values) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.14Le", value));
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_Snprintf);

}  // namespace

BENCHMARK_MAIN();
