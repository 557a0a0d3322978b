#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "arith/ExtendedReal.h"
#include "generator/HeadspanTypes.h"
#include "objectfile/RecordObserver.h"

namespace drahtolin {

// The kinds of strip, in the order their faces stand in the object file.
enum class TStripKind { SpanWire, Dropper, UpperCrossWire, LowerCrossWire, RegistrationArm };
constexpr int StripKindCount = 5;

// "Quertragseil", "Hänger", "oberes Richtseil", "unteres Richtseil", "Seitenhalter".
std::string_view StripKindName(TStripKind kind);

// The kind of the face at this place among the faces (0-based) of a headspan of N segments:
// N span wire faces, N - 1 droppers, the upper and the lower cross wire, then the arms.
TStripKind StripKindOfFace(int faceOrdinal, int segments);

struct TModelPoint {
  Extended X;
  Extended Y;
};

struct TModelFace {
  std::array<std::int32_t, 4> Corners;  // point indices in the object file's order
  TStripKind Kind;
};

// A headspan as its object file holds it: the points with their coordinates as computed, the
// faces with their corners, and the texts of the run that made them.
struct THeadspanModel {
  std::vector<TModelPoint> Points;
  std::vector<TModelFace> Faces;
  THeadspanInput Texts;
  char DecimalSeparator = ',';
};

// Collects the records of one run into a model; the kinds are given once the run has ended
// and its segment count is known.
class TModelCollector final : public TObjectRecordObserver {
 public:
  void PointRecorded(Extended x, Extended y) override;
  void FaceRecorded(std::int32_t i1, std::int32_t i2, std::int32_t i3, std::int32_t i4) override;
  void DocumentEnded() override { ended_ = true; }

  bool Ended() const { return ended_; }
  // The model of the ended run, whose normalised texts are given.
  THeadspanModel TakeModel(const THeadspanInput& texts, char decimalSeparator);

 private:
  THeadspanModel model_;
  bool ended_ = false;
};

// The number of leading gaps not "0" in normalised texts.
int SegmentCount(const THeadspanInput& texts);

}  // namespace drahtolin
