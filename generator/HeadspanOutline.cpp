/*
 * Runs the preparation and point geometry of a generate run on a copy of the texts, collecting
 * points in memory instead of writing records. The preparation comes first, then the span wire,
 * which leaves the segment count in FaceCounter, then the droppers and cross wires. Faces are cut
 * from the point list afterwards by index arithmetic, so the offsets depend on the order in which
 * the visitors deliver points. A notice and an error both come back as the message.
 */
#include "generator/HeadspanOutline.h"

#include "arith/Exception.h"
#include "arith/FpuEnvironment.h"
#include "generator/DroppersAndCrossWires.h"
#include "generator/GapRow.h"
#include "generator/GenerateHeadspan.h"
#include "generator/SpanWire.h"
#include "generator/StaggerRow.h"

namespace drahtolin {
namespace {

// Takes the first notice and drops the gap settings: the window keeps its texts.
class TNoticeCatcher final : public THeadspanHost {
 public:
  void ShowNotice(const std::string& text) override {
    if (Notice.empty()) {
      Notice = text;
    }
  }
  void SetGapText(int, const std::string&) override {}
  std::string Notice;
};

// The faces by the file's face rule: base p names p, p + 1, p + 3, p + 2.
THeadspanOutline::TFace FaceAt(const std::vector<THeadspanOutline::TPoint>& points, int p) {
  // The points lie in pairs, so taking p + 3 before p + 2 walks round the strip's edge instead of
  // crossing it.
  const std::size_t base = static_cast<std::size_t>(p);
  return {points[base], points[base + 1], points[base + 3], points[base + 2]};
}

}  // namespace

bool OutlineHeadspan(const THeadspanInput& input, THeadspanOutline& outline, std::string& message) {
  // PrepareHeadspanRun leaves the FPU state to its caller; without the guard the drawn values
  // could differ from the file's.
  const TFpuEnvironmentGuard fpuEnvironment;
  THeadspanInput texts = input;
  // The name is checked first by a run; the drawing shows the geometry whatever it is.
  if (texts.FileNameText.empty()) {
    // Any non-empty text passes the check, and run.Output is never opened here.
    texts.FileNameText = "-";
  }
  TNoticeCatcher host;
  THeadspanRun run;
  outline = THeadspanOutline();
  try {
    if (!PrepareHeadspanRun(texts, host, run)) {
      message = host.Notice;
      return false;
    }
    const TPointVisitor collect = [&outline](bool, Extended x, Extended y) {
      outline.Points.push_back({x, y});
    };
    VisitSpanWirePoints(run, texts, collect);
    VisitDropperAndCrossWirePoints(run, texts, collect);
    // FaceCounter is N - 1 only once the span wire has been visited, so this loop must follow it.
    for (int gap = 1; gap <= run.FaceCounter + 1; ++gap) {
      outline.Gaps.push_back(GapValue(texts, gap).Value());
    }
    outline.WireDistance = TextToReal(texts.WireDistanceText);
    outline.StaggerGiven = texts.StaggerGiven;
    for (int track = 1; texts.StaggerGiven && track <= run.FaceCounter; ++track) {
      outline.Staggers.push_back(StaggerValue(texts, track).Value());
    }
  } catch (const Exception& error) {
    // Points collected before the error stay in outline, so its content counts only when true is
    // returned.
    message = error.Message();
    return false;
  }

  const int n = run.FaceCounter + 1;
  outline.SegmentCount = n;
  outline.Span = run.Span;
  outline.Sag = run.Sag;
  outline.ContactWireHeight = run.ContactWireHeight;
  outline.UpperWireHeight = run.UpperWireHeight;
  for (int j = 1; j <= n; ++j) {
    outline.SpanWireFaces.push_back(FaceAt(outline.Points, 2 * j - 2));
  }
  // The span wire takes 2n + 2 points and the n - 1 droppers four each. For n = 3 the droppers
  // start at 8 and 12, the cross wires at 16 and 20, the arms at 24 and 28.
  for (int k = 1; k <= n - 1; ++k) {
    outline.DropperFaces.push_back(FaceAt(outline.Points, 2 * n - 2 + 4 * k));
  }
  outline.CrossWireFaces.push_back(FaceAt(outline.Points, 6 * n - 2));
  outline.CrossWireFaces.push_back(FaceAt(outline.Points, 6 * n + 2));
  for (int k = 1; outline.StaggerGiven && k <= n - 1; ++k) {
    outline.ArmFaces.push_back(FaceAt(outline.Points, 6 * n + 6 + 4 * (k - 1)));
  }
  message.clear();
  return true;
}

}  // namespace drahtolin
