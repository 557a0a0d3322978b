// The drawing's texts never cover each other, a wire or a mast, however close the positions lie,
// and a drawing with room for every label still shows every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/HeadspanDrawing.h"
#include "drawing/HeadspanPlacement.h"
#include "drawing/HeadspanSvg.h"
#include "drawing/SvgCanvas.h"
#include "generator/DecimalSeparator.h"
#include "tests/drawing/TextBoxCanvas.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::InputWithGaps;
using testsupport::TTextBoxCanvas;

std::vector<std::string> Repeated(const std::string& gap, int count) {
  return std::vector<std::string>(static_cast<std::size_t>(count), gap);
}

// Where each drawing is shown: the SVG file and the window's drawing box.
struct TArea {
  const char* Name;
  double Width;
  double Height;
};
constexpr TArea Areas[] = {{"svg", HeadspanSvgWidth, HeadspanSvgHeight}, {"window", 904, 232}};

struct TCrowdCase {
  const char* Name;
  std::vector<std::string> Gaps;
  const char* ContactWireHeight;
  // Room for every gap's label and every track number, in one row or two.
  bool EveryLabel;
  // Room for one track number at least: none where the cross wire runs just above the rail or
  // the masts stand on the tracks.
  bool SomeTrackNumber = true;
};

class HeadspanLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(','); }
};

TEST_F(HeadspanLabelsTest, NoTextCoversAnotherOrTheStructure) {
  const TCrowdCase cases[] = {
      {"one gap", {"10"}, "5,35", true},
      {"two gaps", {"4,5", "4,5"}, "5,35", true},
      {"five gaps", {"3,2", "4,5", "4,5", "4,5", "3,2"}, "5,35", true},
      {"21 gaps", Repeated("4,35", 21), "5,35", true},
      {"21 gaps of 0,1 m", Repeated("0,1", 21), "5,35", false},
      {"two positions that coincide", {"4,5", "0,001", "4,5"}, "5,35", false},
      {"four positions that coincide", {"4,5", "0,001", "0,001", "0,001", "4,5"}, "5,35", false},
      {"gaps of length zero", {"4,5", "0,0", "0,0", "4,5"}, "5,35", false},
      {"every position coincides", {"0,001", "0,001", "0,001"}, "5,35", false, false},
      {"backwards gap", {"5", "-2", "5"}, "5,35", false},
      {"contact wire just above the rail", {"4,5", "4,5", "4,5"}, "0,1", false, false},
  };
  for (const TCrowdCase& c : cases) {
    for (const TArea& area : Areas) {
      SCOPED_TRACE(std::string(c.Name) + " in the " + area.Name);
      THeadspanInput input = InputWithGaps(c.Gaps);
      input.ContactWireHeightText = c.ContactWireHeight;
      const THeadspanDrawing drawing = DrawingOfInput(input);
      ASSERT_TRUE(drawing.HasOutline) << drawing.Caption;
      TSvgCanvas svg(area.Width, area.Height);
      TTextBoxCanvas canvas(svg);
      DrawHeadspan(canvas, drawing, area.Width, area.Height);
      for (const std::string& collision : canvas.Collisions()) {
        ADD_FAILURE() << collision;
      }

      const auto& texts = canvas.Texts;
      std::vector<std::string> shown;
      for (const auto& text : texts) {
        shown.push_back(text.Text);
      }
      const auto times = [&](const std::string& text) {
        return std::count(shown.begin(), shown.end(), text);
      };
      const THeadspanLabels labels = LabelsOf(drawing.Outline);
      EXPECT_EQ(times(labels.Span), 1);
      // The widest gap is labelled first.
      const std::vector<Extended>& gaps = drawing.Outline.Gaps;
      const auto widest = std::max_element(gaps.begin(), gaps.end(), [](Extended a, Extended b) {
        return Magnitude(a) < Magnitude(b);
      });
      EXPECT_GE(times(labels.Gaps[widest - gaps.begin()]), 1) << labels.Gaps[widest - gaps.begin()];
      const int tracks = drawing.Outline.SegmentCount - 1;
      int numbers = 0;
      for (int k = 1; k <= tracks; ++k) {
        numbers += static_cast<int>(times(std::to_string(k)));
      }
      if (c.SomeTrackNumber) {
        EXPECT_EQ(numbers > 0, tracks > 0);
      }
      if (c.EveryLabel) {
        EXPECT_EQ(numbers, tracks);
        for (const std::string& label : labels.Gaps) {
          EXPECT_EQ(times(label), std::count(labels.Gaps.begin(), labels.Gaps.end(), label))
              << label;
        }
      }
    }
  }
}

}  // namespace
}  // namespace drahtolin
