// A rehearsal ends every way a run ends, and never writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arith/Exception.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::InputWithGaps;
using testsupport::TMemoryFileApi;
using testsupport::TRecordingHost;

// How a run or its rehearsal ended, as far as its caller can tell.
struct TEnding {
  std::vector<std::string> Notices;
  std::vector<std::pair<int, std::string>> GapSettings;
  // Stays empty when no exception passed out.
  std::string Error;
  // Shows how far a run came: an error with a create call behind it struck after the checks.
  int Creates = 0;
};

// The input is taken by value because a run sets gap texts in it, and the rehearsal must start
// from the same texts as the run. The file API is a reference, so the caller can read its counters
// afterwards.
template <typename TRun>
TEnding EndingOf(THeadspanInput input, TMemoryFileApi& api, TRun run) {
  TRecordingHost host;
  TEnding ending;
  try {
    run(input, host, api);
  } catch (const Exception& error) {
    ending.Error = error.Message();
  }
  // Collected behind the try block, so that notices and settings made before an exception count
  // too.
  ending.Notices = host.Notices;
  ending.GapSettings = host.GapSettings;
  ending.Creates = api.CreateCalls;
  return ending;
}

TEST(HeadspanRehearsalTest, EndsAsTheRunEndsWithoutWritingAByte) {
  SetDecimalSeparator(',');
  struct TCase {
    const char* Name;
    THeadspanInput Input;
    // The default means that the run ends without an exception, which includes runs stopped by a
    // notice.
    const char* Error = "";
  };
  // These inputs differ from a good one in a single text, so that text alone decides the ending.
  THeadspanInput noName = InputWithGaps({"10"});
  noName.FileNameText.clear();
  THeadspanInput zeroSag = InputWithGaps({"10"});
  zeroSag.SagText = "0,0";
  THeadspanInput badHeight = InputWithGaps({"10"});
  badHeight.ContactWireHeightText = "5.35";
  THeadspanInput longName = InputWithGaps({"10"});
  longName.FileNameText = std::string(260, 'a');
  const TCase cases[] = {
      {"a whole file", InputWithGaps({"4,5", "4,5"})},
      {"twenty-one gaps", InputWithGaps(std::vector<std::string>(21, "4,35"))},
      {"gaps set to zero", InputWithGaps({"4,5", "0", "3"})},
      {"no name", noName},
      {"zero sag", zeroSag},
      {"zero span", InputWithGaps({"4,5", "-4,5"})},
      {"a height that is no number", badHeight, "'5.35' ist kein gültiger Gleitkommawert"},
      {"a gap that is no number", InputWithGaps({"x", "0", "5"}),
       "'x' ist kein gültiger Gleitkommawert"},
      {"a name too long", longName, "E/A-Fehler 206"},
      {"overflow in the half-square", InputWithGaps({"1E-2470"}), "Gleitkommaüberlauf"},
      // W = 1, but the span wire's second pair lies 1,1E4932 from the middle: (a*x)*x
      // overflows only once the file has been created.
      {"overflow in the geometry", InputWithGaps({"1,1E4932", "-1,1E4932", "1"}),
       "Gleitkommaüberlauf"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Run and rehearsal get separate files, so neither sees the other's counters.
    TMemoryFileApi written;
    const TEnding run = EndingOf(c.Input, written, [](auto& input, auto& host, auto& api) {
      GenerateHeadspan(input, host, api);
    });
    TMemoryFileApi rehearsed;
    const TEnding rehearsal = EndingOf(c.Input, rehearsed, [](auto& input, auto& host, auto& api) {
      RehearseHeadspan(input, host, api);
    });
    // Only the run is held against the expected text; the rehearsal is then held against the run,
    // notices and settings included.
    EXPECT_EQ(run.Error, c.Error);
    EXPECT_EQ(rehearsal.Notices, run.Notices);
    EXPECT_EQ(rehearsal.GapSettings, run.GapSettings);
    EXPECT_EQ(rehearsal.Error, run.Error);
    // The rehearsal goes through file creation as well, so errors from a bad name or from the
    // geometry behind it appear at the same point.
    EXPECT_EQ(rehearsal.Creates, run.Creates);
    EXPECT_EQ(rehearsed.WriteCalls, 0);
    // Holds as 0 and 0 when a check stops the rehearsal early, and also when an overflow strikes
    // after creation.
    EXPECT_EQ(rehearsed.CloseCalls, rehearsed.CreateCalls);
  }
}

}  // namespace
}  // namespace drahtolin
