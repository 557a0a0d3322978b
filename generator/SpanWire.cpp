#include "generator/SpanWire.h"

#include "arith/CheckedArithmetic.h"
#include "generator/GapRow.h"
#include "generator/PointRecordWriter.h"
#include "generator/WireConstants.h"
#include "objectfile/ObjectRecords.h"

namespace drahtolin {

namespace {

// The two mast-side pairs 0 and 1 add the half-width to (a*x)*x before H; the pairs from 2 on
// add H first. The orders differ in the last bits, so each pair keeps its own.
enum class TPairOrder { HalfWidthFirst, HeightFirst };

void VisitPair(const THeadspanRun& run, TCheckedReal x, TPairOrder order,
               const TPointVisitor& visit) {
  const TCheckedReal a(run.Coefficient);
  const TCheckedReal h(run.UpperWireHeight);
  const TCheckedReal q = a * x * x;
  TCheckedReal upper;
  TCheckedReal lower;
  if (order == TPairOrder::HalfWidthFirst) {
    upper = (q + HalfWidth) + h;
    lower = (q - HalfWidth) + h;
  } else {
    upper = (q + h) + HalfWidth;
    lower = (q + h) - HalfWidth;
  }
  visit(false, x.Value(), upper.Value());
  visit(false, x.Value(), lower.Value());
}

}  // namespace

void VisitSpanWirePoints(THeadspanRun& run, const THeadspanInput& input,
                         const TPointVisitor& visit) {
  // X is the running sum from the left mast, not a value derived from W.
  TCheckedReal x(run.X);
  VisitPair(run, x, TPairOrder::HalfWidthFirst, visit);
  x = x + GapValue(input, 1);
  run.X = x.Value();
  VisitPair(run, x, TPairOrder::HalfWidthFirst, visit);
  for (int gap = 2; gap <= GapCount; ++gap) {
    if (GapTextIsZero(input, gap)) {
      break;
    }
    x = x + GapValue(input, gap);
    run.X = x.Value();
    ++run.FaceCounter;
    VisitPair(run, x, TPairOrder::HeightFirst, visit);
  }
}

void WriteSpanWirePoints(THeadspanRun& run, const THeadspanInput& input) {
  VisitSpanWirePoints(run, input, PointRecordWriter(run));
}

void WriteSpanWireFaces(THeadspanRun& run, const THeadspanInput& input) {
  // Face k joins pair k - 1 to pair k.
  for (int gap = 1; gap <= GapCount; ++gap) {
    if (GapTextIsZero(input, gap)) {
      break;
    }
    const std::int32_t base = 2 * gap - 2;
    WriteFaceRecord(run.Output, base, base + 1, base + 3, base + 2);
  }
}

}  // namespace drahtolin
