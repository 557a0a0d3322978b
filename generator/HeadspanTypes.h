#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "arith/ExtendedReal.h"
#include "objectfile/TextFileWriter.h"

namespace drahtolin {

constexpr int GapCount = 21;
// Track positions 1 .. 20 lie between the gaps.
constexpr int TrackCount = GapCount - 1;

// The texts one run reads, exactly as the fields hold them (UTF-8), untrimmed. The
// defaults are the window's default texts.
struct THeadspanInput {
  std::string SagText = "4,2";
  std::string ContactWireHeightText = "5,35";
  std::string WireDistanceText = "2,4";
  // Gap k (1..21) is GapTexts[k - 1].
  std::array<std::string, GapCount> GapTexts = MakeDefaultGaps();
  std::string FileNameText = "QTW.qvlobj";
  // Whether stagger was given at all: only then does the file get a registration arm per
  // track, so a file without it keeps its bytes.
  bool StaggerGiven = false;
  // The stagger of track k (1..20) is StaggerTexts[k - 1], positive to the right; an empty
  // text is 0.
  std::array<std::string, TrackCount> StaggerTexts{};

  static std::array<std::string, GapCount> MakeDefaultGaps() {
    std::array<std::string, GapCount> gaps;
    gaps.fill("0");
    return gaps;
  }
};

// What a run needs from its caller.
class THeadspanHost {
 public:
  virtual ~THeadspanHost() = default;
  // Shows one input message and returns when the user has closed it.
  virtual void ShowNotice(const std::string& text) = 0;
  // Replaces the text of gap field index (1..21) at once.
  virtual void SetGapText(int index, const std::string& text) = 0;
};

// The working values of one run.
struct THeadspanRun {
  explicit THeadspanRun(TFileApi& api = SystemFileApi()) : Output(api) {}

  Extended Sag = 0;
  Extended ContactWireHeight = 0;
  Extended UpperWireHeight = 0;
  Extended Span = 0;
  Extended Coefficient = 0;
  Extended X = 0;
  std::int32_t FaceCounter = 0;
  TTextFileWriter Output;
};

// Receives the points of one strip in the order of their records: the record's form and the
// coordinates as computed, before any text form rounds them.
using TPointVisitor = std::function<void(bool indented, Extended x, Extended y)>;

}  // namespace drahtolin
