#include "generator/DroppersAndCrossWires.h"

#include "arith/CheckedArithmetic.h"
#include "generator/GapRow.h"
#include "generator/PointRecordWriter.h"
#include "generator/RegistrationArm.h"
#include "generator/StaggerRow.h"
#include "generator/WireConstants.h"
#include "objectfile/ObjectRecords.h"

namespace drahtolin {

namespace {

// Droppers 1 to 7 keep the plain form; from dropper 8 on every point record is indented.
constexpr int FirstIndentedDropper = 8;
constexpr int MaxDroppers = TrackCount;

// Calls visit(k, x_k) for each track position k in turn, x_k by the same additions in the same
// order as the span wire, so that whatever hangs at a track does so at its bit-identical x.
// Leaves X at the last position, as the droppers' pass does.
template <typename TVisit>
void ForEachTrackPosition(THeadspanRun& run, const THeadspanInput& input, TVisit visit) {
  const TCheckedReal w(run.Span);
  TCheckedReal x = GapValue(input, 1) + ((-w) / Two);
  run.X = x.Value();
  for (int track = 1; track <= MaxDroppers; ++track) {
    if (GapTextIsZero(input, track + 1)) {
      break;
    }
    visit(track, x);
    if (track < MaxDroppers) {
      x = x + GapValue(input, track + 1);
      run.X = x.Value();
    }
  }
}

void VisitDropper(const THeadspanRun& run, int dropper, TCheckedReal x,
                  const TPointVisitor& visit) {
  const TCheckedReal a(run.Coefficient);
  const TCheckedReal h(run.UpperWireHeight);
  // From the span wire's centre line down to the upper cross wire's: no half-width at the ends.
  const TCheckedReal top = a * x * x + h;
  const TCheckedReal left = x - HalfWidth;
  const TCheckedReal right = x + HalfWidth;
  const bool indented = dropper >= FirstIndentedDropper;
  visit(indented, left.Value(), top.Value());
  visit(indented, right.Value(), top.Value());
  visit(indented, left.Value(), h.Value());
  visit(indented, right.Value(), h.Value());
}

void WriteFace(THeadspanRun& run) {
  const std::int32_t base = 2 * run.FaceCounter + 4;
  WriteFaceRecord(run.Output, base, base + 1, base + 3, base + 2);
  run.FaceCounter += 2;
}

}  // namespace

void VisitDropperAndCrossWirePoints(THeadspanRun& run, const THeadspanInput& input,
                                    const TPointVisitor& visit) {
  ForEachTrackPosition(run, input, [&run, &visit](int dropper, TCheckedReal x) {
    VisitDropper(run, dropper, x, visit);
  });

  // The cross wires end at +-W/2 from W itself, not at the span wire's running sum.
  const TCheckedReal w(run.Span);
  const TCheckedReal left = (-w) / Two;
  const TCheckedReal right = w / Two;
  const TCheckedReal h(run.UpperWireHeight);
  const TCheckedReal c(run.ContactWireHeight);
  const TCheckedReal upperLower = h - HalfWidth;
  const TCheckedReal upperUpper = h + HalfWidth;
  visit(true, left.Value(), upperLower.Value());
  visit(true, left.Value(), upperUpper.Value());
  visit(true, right.Value(), upperLower.Value());
  visit(true, right.Value(), upperUpper.Value());
  const TCheckedReal lowerUpper = c + LowerWireTopAboveContact;
  const TCheckedReal lowerLower = c + LowerWireBottomAboveContact;
  visit(true, left.Value(), lowerUpper.Value());
  visit(true, left.Value(), lowerLower.Value());
  visit(true, right.Value(), lowerUpper.Value());
  visit(true, right.Value(), lowerLower.Value());

  if (input.StaggerGiven) {
    ForEachTrackPosition(run, input, [&run, &input, &visit](int track, TCheckedReal x) {
      VisitRegistrationArm(run, x, StaggerValue(input, track), visit);
    });
  }
}

void WriteDropperAndCrossWirePoints(THeadspanRun& run, const THeadspanInput& input) {
  VisitDropperAndCrossWirePoints(run, input, PointRecordWriter(run));
}

void WriteDropperAndCrossWireFaces(THeadspanRun& run, const THeadspanInput& input) {
  // FaceCounter enters as N - 1, so each face's base 2c + 4 is the first index of its block.
  for (int dropper = 1; dropper <= MaxDroppers; ++dropper) {
    if (GapTextIsZero(input, dropper + 1)) {
      break;
    }
    WriteFace(run);
  }
  WriteFace(run);  // upper cross wire
  WriteFace(run);  // lower cross wire
  // The arms' blocks follow the lower cross wire's, so the same counting gives their bases.
  if (input.StaggerGiven) {
    for (int track = 1; track <= MaxDroppers; ++track) {
      if (GapTextIsZero(input, track + 1)) {
        break;
      }
      WriteFace(run);
    }
  }
}

}  // namespace drahtolin
