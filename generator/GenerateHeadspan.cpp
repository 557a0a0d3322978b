#include "generator/GenerateHeadspan.h"

#include "arith/CheckedArithmetic.h"
#include "arith/FpuEnvironment.h"
#include "generator/DecimalParsing.h"
#include "generator/DroppersAndCrossWires.h"
#include "generator/GapRow.h"
#include "generator/HeadspanMessages.h"
#include "generator/SpanWire.h"
#include "generator/StaggerRow.h"
#include "generator/WireConstants.h"
#include "objectfile/InOutError.h"
#include "objectfile/ObjectRecords.h"

namespace drahtolin {

namespace {

bool AnyInputEmpty(const THeadspanInput& input) {
  if (input.SagText.empty()) {
    return true;
  }
  for (const std::string& gap : input.GapTexts) {
    if (gap.empty()) {
      return true;
    }
  }
  return false;
}

// After the first gap that reads "0" every later gap becomes "0". The host hears of every
// setting, also where the text was "0" already: the window shows the same either way.
void NormaliseGapRow(THeadspanInput& input, THeadspanHost& host) {
  const std::string zero = "0";
  for (int gap = 1; gap < GapCount; ++gap) {
    if (GapTextIsZero(input, gap)) {
      input.GapTexts[static_cast<std::size_t>(gap)] = zero;
      host.SetGapText(gap + 1, zero);
    }
  }
}

// Each gap is converted as it is added, so an overflowing sum shows before a malformed gap
// further right, and otherwise the leftmost malformed gap shows its conversion error.
TCheckedReal SumOfGaps(const THeadspanInput& input) {
  TCheckedReal sum = GapValue(input, 1);
  for (int gap = 2; gap <= GapCount; ++gap) {
    sum = sum + GapValue(input, gap);
  }
  return sum;
}

// A stagger text that is no number fails here, before the file is created, and not halfway
// through it. Only the tracks in use count: a field further right plays no part.
void CheckStaggerTexts(const THeadspanInput& input) {
  if (!input.StaggerGiven) {
    return;
  }
  for (int track = 1; track <= TrackCount && !GapTextIsZero(input, track + 1); ++track) {
    StaggerValue(input, track);
  }
}

void WriteDocument(THeadspanRun& run, const THeadspanInput& input) {
  WriteObjectHeader(run.Output);
  WriteSpanWirePoints(run, input);
  WriteDropperAndCrossWirePoints(run, input);
  WriteSpanWireFaces(run, input);
  WriteDropperAndCrossWireFaces(run, input);
  WriteObjectFooter(run.Output);
}

}  // namespace

bool PrepareHeadspanRun(THeadspanInput& input, THeadspanHost& host, THeadspanRun& run) {
  // C and D are converted before any check, so their conversion errors come first.
  const TCheckedReal c(TextToReal(input.ContactWireHeightText));
  const TCheckedReal d(TextToReal(input.WireDistanceText));
  run.ContactWireHeight = c.Value();
  run.UpperWireHeight = (c + d).Value();
  run.FaceCounter = 0;

  if (input.FileNameText.empty()) {
    host.ShowNotice(headspanmessage::FileNameMissing);
    return false;
  }
  if (AnyInputEmpty(input)) {
    host.ShowNotice(headspanmessage::InputMissing);
    return false;
  }
  const TCheckedReal s(TextToReal(input.SagText));
  if (s.Value() == 0) {
    host.ShowNotice(headspanmessage::SagIsZero);
    return false;
  }
  run.Sag = s.Value();

  NormaliseGapRow(input, host);
  const TCheckedReal w = SumOfGaps(input);
  if (w.Value() == 0) {
    host.ShowNotice(headspanmessage::SpanIsZero);
    return false;
  }
  run.Span = w.Value();

  // A tiny span overflows at the division while h*h is still above zero, and divides by
  // zero once h*h has underflowed to zero.
  const TCheckedReal h = w / Two;
  run.Coefficient = (s / (h * h)).Value();
  run.X = ((-w) / Two).Value();
  CheckStaggerTexts(input);
  return true;
}

namespace {

// The frame of a run: the FPU state, the preparation, the file opened; then body writes the
// document or computes it, and the file is closed, also when body raises.
template <typename TBody>
void RunHeadspan(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi, TBody body,
                 TObjectRecordObserver* records = nullptr) {
  // Round to nearest on the full 64-bit significand, whatever the caller set, and give the
  // caller its environment back afterwards.
  const TFpuEnvironmentGuard fpuEnvironment;
  THeadspanRun run(fileApi);
  if (!PrepareHeadspanRun(input, host, run)) {
    return;
  }

  run.Output.SetRecordObserver(records);
  run.Output.Open(input.FileNameText);
  try {
    body(run);
  } catch (...) {
    // The error that ended the document is the cause; a Close failing after it (the same
    // full disk or vanished medium, as a rule) says less, so it is dropped and the user sees
    // the first error. The file is closed either way and keeps what reached it.
    try {
      run.Output.Close();
    } catch (const EInOutError&) {
    }
    throw;
  }
  run.Output.Close();
}

}  // namespace

void GenerateHeadspan(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi) {
  RunHeadspan(input, host, fileApi, [&input](THeadspanRun& run) { WriteDocument(run, input); });
}

void GenerateHeadspan(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi,
                      TObjectRecordObserver& records) {
  RunHeadspan(
      input, host, fileApi, [&input](THeadspanRun& run) { WriteDocument(run, input); }, &records);
}

void RehearseHeadspan(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi) {
  // Only the points can raise an arithmetic error: the faces are integer counting, and the
  // text forms of finite numbers cannot fail. So the points are computed, not formatted.
  RunHeadspan(input, host, fileApi, [&input](THeadspanRun& run) {
    const TPointVisitor ignore = [](bool, Extended, Extended) {};
    VisitSpanWirePoints(run, input, ignore);
    VisitDropperAndCrossWirePoints(run, input, ignore);
  });
}

void RehearseOutlinedHeadspan(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi) {
  RunHeadspan(input, host, fileApi, [](THeadspanRun&) {});
}

void GenerateHeadspan(THeadspanInput& input, THeadspanHost& host) {
  GenerateHeadspan(input, host, SystemFileApi());
}

}  // namespace drahtolin
