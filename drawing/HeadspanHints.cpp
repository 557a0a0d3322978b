/*
 * Checks a computed headspan outline against fixed limits and collects a German sentence for each
 * breach. HeadspanHints runs the Add functions in turn; each reads the outline and appends to one
 * shared list, so their order is the order of the sentences. HeadspanHintsOfTexts first computes
 * the outline from the input texts and then takes the same path.
 */
#include "drawing/HeadspanHints.h"

#include "arith/FpuEnvironment.h"
#include "drawing/MetreText.h"
#include "generator/DecimalParsing.h"

namespace drahtolin {

namespace {

// A limit as the extended value nearest to its decimal text, as a typed "4,95" converts: a
// height typed as the limit is within it.
Extended Limit(const char* text) {
  Extended value = 0;
  ParseExtended(text, '.', value);
  return value;
}

std::string Track(int k) {
  return "Gleis " + std::to_string(k);
}

// The first index of dropper k's points: its top left corner.
int DropperTop(int n, int k) {
  // k counts from 1 and each dropper has four points: with n = 3, dropper 1 starts at index 8 and
  // dropper 2 at 12.
  return 2 * n - 2 + 4 * k;
}

void AddTrackSpacing(const THeadspanOutline& outline, std::vector<std::string>& hints) {
  // Converted once, on the first call, and kept for later ones.
  static const Extended least = Limit("4.00");
  // Gap k + 1 lies between track k and track k + 1; the gaps at the masts are no spacing.
  for (int k = 1; k + 1 < outline.SegmentCount; ++k) {
    // Gaps counts from 0, so Gaps[k] is gap k + 1. With three segments only Gaps[1] is tested;
    // with two there is a single track and no spacing.
    const Extended gap = outline.Gaps[k];
    if (gap < least) {
      hints.push_back("Gleisabstand zwischen " + Track(k) + " und " + Track(k + 1) + " ist " +
                      MetreText(gap) + ", weniger als 4,00 m");
    }
  }
}

void AddContactWireHeight(const THeadspanOutline& outline, std::vector<std::string>& hints) {
  static const Extended lowest = Limit("4.95");
  static const Extended highest = Limit("6.50");
  const Extended c = outline.ContactWireHeight;
  if (c < lowest) {
    hints.push_back("Fahrdrahthöhe ist " + MetreText(c) + ", weniger als 4,95 m");
  } else if (c > highest) {
    hints.push_back("Fahrdrahthöhe ist " + MetreText(c) + ", mehr als 6,50 m");
  }
}

void AddStagger(const THeadspanOutline& outline, std::vector<std::string>& hints) {
  static const Extended most = Limit("0.40");
  for (std::size_t i = 0; i < outline.Staggers.size(); ++i) {
    const Extended s = outline.Staggers[i];
    // The magnitude covers both sides of the track: -0.45 is reported like +0.45, while exactly
    // 0.40 is not.
    if (Magnitude(s) > most) {
      hints.push_back("Seitenverschiebung an " + Track(static_cast<int>(i) + 1) + " ist " +
                      StaggerText(s) + ", mehr als ±0,40 m");
    }
  }
}

void AddFlatDroppers(const THeadspanOutline& outline, std::vector<std::string>& hints) {
  const int n = outline.SegmentCount;
  for (int k = 1; k < n; ++k) {
    // Exact equality: a dropper of even a tiny length gives no hint.
    if (outline.Points[DropperTop(n, k)].Y == outline.UpperWireHeight) {
      hints.push_back("Hänger an " + Track(k) +
                      " ist 0,00 m lang: das Gleis liegt in der Mitte der Spannweite");
    }
  }
}

void AddOverlappingCrossWires(const THeadspanOutline& outline, std::vector<std::string>& hints) {
  static const Extended least = Limit("0.50");
  if (outline.WireDistance < least) {
    hints.push_back("Tragseilabstand ist " + MetreText(outline.WireDistance) +
                    ", weniger als 0,50 m: die Richtseile überdecken sich");
  }
}

void AddNegatives(const THeadspanOutline& outline, std::vector<std::string>& hints) {
  if (outline.Sag < 0) {
    hints.push_back("Durchhang ist " + MetreText(outline.Sag) +
                    ", weniger als 0,00 m: das Quertragseil wölbt sich nach oben");
  }
  // Unlike the track spacing, this includes the gaps at the masts. A negative gap between two
  // tracks is reported by both checks.
  for (std::size_t i = 0; i < outline.Gaps.size(); ++i) {
    if (outline.Gaps[i] < 0) {
      hints.push_back("Abstand " + std::to_string(i + 1) + " ist " + MetreText(outline.Gaps[i]) +
                      ", weniger als 0,00 m: das Quertragseil läuft dort rückwärts");
    }
  }
}

}  // namespace

std::vector<std::string> HeadspanHints(const THeadspanOutline& outline) {
  // Must precede the Add calls, so that the limits' first conversion and the comparisons run under
  // it.
  const TFpuEnvironmentGuard fpuEnvironment;
  std::vector<std::string> hints;
  AddTrackSpacing(outline, hints);
  AddContactWireHeight(outline, hints);
  AddStagger(outline, hints);
  AddFlatDroppers(outline, hints);
  AddOverlappingCrossWires(outline, hints);
  AddNegatives(outline, hints);
  return hints;
}

std::vector<std::string> HeadspanHintsOfTexts(const THeadspanInput& input) {
  THeadspanOutline outline;
  std::string message;
  if (!OutlineHeadspan(input, outline, message)) {
    // The message is dropped, so the caller sees the same empty list as for a headspan without
    // hints.
    return {};
  }
  return HeadspanHints(outline);
}

}  // namespace drahtolin
