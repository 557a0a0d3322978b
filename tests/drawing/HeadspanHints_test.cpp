// The engineering hints: each rule with its exact sentence, at and beyond its limit.
#include "drawing/HeadspanHints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/DecimalSeparator.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

// Gap, sag, height and distance are held as the texts a user types, with a decimal comma, and
// Hints is the complete list expected for them. N gaps mean N - 1 tracks: the first and last gap
// run from a mast to a track, the others from track to track.
struct THintCase {
  const char* Name;
  std::vector<std::string> Gaps;
  std::vector<std::string> Stagger;  // none: no stagger given
  const char* Sag;
  const char* Height;
  const char* Distance;
  std::vector<std::string> Hints;
};

// An empty Hints list is a check too, as a hint that should not be there fails the case. That pins
// the limits from inside: 4,95 and a stagger of 0,4 give nothing, 4,94 and 0,41 do. Outer gaps of
// 1 m give no spacing hint, and the last case gives none although its distance of 0,1 is below
// 0,50, since its sag is 0.
TEST(HeadspanHintsTest, EachRuleSaysTrackOrGapValueAndLimit) {
  // Comes before any text is read, because both the inputs and the expected sentences use the
  // comma.
  SetDecimalSeparator(',');
  const THintCase cases[] = {
      {"a headspan within every rule", {"5", "4", "5"}, {"0,4", "-0,4"}, "4,2", "4,95", "0,5", {}},
      {"the highest height is within", {"5", "10", "5"}, {}, "4,2", "6,5", "2,4", {}},
      {"tracks too close",
       {"5", "3,5", "3,99", "5"},
       {},
       "4,2",
       "5,35",
       "2,4",
       {"Gleisabstand zwischen Gleis 1 und Gleis 2 ist 3,50 m, weniger als 4,00 m",
        "Gleisabstand zwischen Gleis 2 und Gleis 3 ist 3,99 m, weniger als 4,00 m"}},
      {"a mast close to a track is no track spacing",
       {"1", "10", "1"},
       {},
       "4,2",
       "5,35",
       "2,4",
       {}},
      {"contact wire too low",
       {"5", "10", "5"},
       {},
       "4,2",
       "4,94",
       "2,4",
       {"Fahrdrahthöhe ist 4,94 m, weniger als 4,95 m"}},
      {"contact wire too high",
       {"5", "10", "5"},
       {},
       "4,2",
       "6,51",
       "2,4",
       {"Fahrdrahthöhe ist 6,51 m, mehr als 6,50 m"}},
      {"stagger beyond the limit on either side",
       {"5", "10", "5"},
       {"0,41", "-0,5"},
       "4,2",
       "5,35",
       "2,4",
       {"Seitenverschiebung an Gleis 1 ist +0,41 m, mehr als ±0,40 m",
        "Seitenverschiebung an Gleis 2 ist \u22120,50 m, mehr als ±0,40 m"}},
      {"a track exactly in the middle",
       {"4,5", "4,5"},
       {},
       "4,2",
       "5,35",
       "2,4",
       {"Hänger an Gleis 1 ist 0,00 m lang: das Gleis liegt in der Mitte der Spannweite"}},
      {"cross wires that overlap",
       {"5", "10", "5"},
       {},
       "4,2",
       "5,35",
       "0,49",
       {"Tragseilabstand ist 0,49 m, weniger als 0,50 m: die Richtseile überdecken sich"}},
      {"a negative sag",
       {"5", "10", "5"},
       {},
       "-1",
       "5,35",
       "2,4",
       {"Durchhang ist \u22121,00 m, weniger als 0,00 m: das Quertragseil wölbt sich nach oben"}},
      {"a negative gap at a mast",
       {"-2", "10", "5"},
       {},
       "4,2",
       "5,35",
       "2,4",
       {"Abstand 1 ist \u22122,00 m, weniger als 0,00 m: das Quertragseil läuft dort rückwärts"}},
      {"a negative gap between tracks is too close as well",
       {"5", "-4", "5"},
       {},
       "4,2",
       "5,35",
       "2,4",
       {"Gleisabstand zwischen Gleis 1 und Gleis 2 ist \u22124,00 m, weniger als 4,00 m",
        "Abstand 2 ist \u22124,00 m, weniger als 0,00 m: das Quertragseil läuft dort rückwärts"}},
      {"no hints where the run would not write", {"5", "10", "5"}, {}, "0", "5,35", "0,1", {}},
  };
  for (const THintCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THeadspanInput input = testsupport::InputWithGaps(c.Gaps);
    input.SagText = c.Sag;
    input.ContactWireHeightText = c.Height;
    input.WireDistanceText = c.Distance;
    input.StaggerGiven = !c.Stagger.empty();
    // Index i belongs to track i + 1: "-0,5" at index 1 is reported for "Gleis 2".
    for (std::size_t i = 0; i < c.Stagger.size(); ++i) {
      input.StaggerTexts[i] = c.Stagger[i];
    }
    // Compares whole lists, so order counts: a gap of -4 between two tracks gives the spacing hint
    // first, then the one for the negative gap.
    EXPECT_EQ(HeadspanHintsOfTexts(input), c.Hints);
  }
}

}  // namespace
}  // namespace drahtolin
