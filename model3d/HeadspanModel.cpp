/*
 * Turns the point and face records of one run into a THeadspanModel. TModelCollector appends
 * records as they arrive; TakeModel, called once the run has ended, derives each face's kind from
 * its position and the segment count, then adds the texts.
 */
#include "model3d/HeadspanModel.h"

#include <utility>

#include "generator/GapRow.h"

namespace drahtolin {

std::string_view StripKindName(TStripKind kind) {
  switch (kind) {
    case TStripKind::SpanWire:
      return "Quertragseil";
    case TStripKind::Dropper:
      return "Hänger";
    case TStripKind::UpperCrossWire:
      return "oberes Richtseil";
    case TStripKind::LowerCrossWire:
      return "unteres Richtseil";
    case TStripKind::RegistrationArm:
      return "Seitenhalter";
  }
  return "";
}

// With 3 segments, faces 0 to 2 are span wire, 3 and 4 droppers, 5 the upper cross wire, 6 the
// lower, 7 onwards arms.
TStripKind StripKindOfFace(int faceOrdinal, int segments) {
  if (faceOrdinal < segments) {
    return TStripKind::SpanWire;
  }
  if (faceOrdinal < 2 * segments - 1) {
    return TStripKind::Dropper;
  }
  if (faceOrdinal == 2 * segments - 1) {
    return TStripKind::UpperCrossWire;
  }
  if (faceOrdinal == 2 * segments) {
    return TStripKind::LowerCrossWire;
  }
  return TStripKind::RegistrationArm;
}

// Stops at the first zero gap, so later non-zero gaps don't count.
int SegmentCount(const THeadspanInput& texts) {
  int segments = 0;
  while (segments < GapCount && !GapTextIsZero(texts, segments + 1)) {
    ++segments;
  }
  return segments;
}

void TModelCollector::PointRecorded(Extended x, Extended y) {
  model_.Points.push_back({x, y});
}

void TModelCollector::FaceRecorded(std::int32_t i1, std::int32_t i2, std::int32_t i3,
                                   std::int32_t i4) {
  // SpanWire is a placeholder until TakeModel.
  model_.Faces.push_back({{i1, i2, i3, i4}, TStripKind::SpanWire});
}

THeadspanModel TModelCollector::TakeModel(const THeadspanInput& texts, char decimalSeparator) {
  const int segments = SegmentCount(texts);
  for (std::size_t face = 0; face < model_.Faces.size(); ++face) {
    model_.Faces[face].Kind = StripKindOfFace(static_cast<int>(face), segments);
  }
  model_.Texts = texts;
  model_.DecimalSeparator = decimalSeparator;
  // Moves the records out, so take the model once.
  return std::move(model_);
}

}  // namespace drahtolin
