/*
 * Pins caption layout to exact pixel numbers. LayOutCaption answers an optional, so the tests
 * assert that it holds a layout before they read sizes or words from it, and the refusal test
 * expects it empty. The step from design to device pixels is checked apart, on plain numbers.
 */
#include "paint/CaptionLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drahtolin {
namespace {

const TFont Window{"MS Sans Serif", 8};
// Each space moves what follows by 3 pixels, so one more or less changes the width of 877 and can
// push a dash out from under its field.
const std::string GapRow =
    "Mast  -      1       -     2     -    3     -       4    -       5   -      6      -     7 "
    "    -      8     -     9     -     10   -     11   -      12   -     13   -      14   -     "
    "15   -     16    -     17   -    18    -     19    -     20   -    Mast";
const std::string Parameters =
    "Durchhang oberes Seil          Fahrdrahthöhe       Abstand der parallelen Tragseile";

struct TSizeCase {
  const char* Name;
  std::string Caption;
  TFont Font;
  int Width;
  int Height;
};

// The labels' sizes of the designed window: each is what its caption takes in its font.
TEST(CaptionLayoutTest, CaptionsTakeTheDesignedSizes) {
  const TSizeCase cases[] = {
      {"Label14", Parameters, Window, 379, 13},
      {"Label1", GapRow, Window, 877, 13},
      {"Label13", "Dateiname", TFont{"MS Sans Serif", 12}, 78, 20},
  };
  for (const TSizeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto layout = LayOutCaption(c.Caption, c.Font);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->Width, c.Width);
    EXPECT_EQ(layout->Height, c.Height);
  }
}

TEST(CaptionLayoutTest, WordsStandWhereTheRunsOfSpacesPutThem) {
  const auto layout = LayOutCaption("Mast  -      1", Window);
  ASSERT_TRUE(layout.has_value());
  ASSERT_EQ(layout->Words.size(), 3u);
  EXPECT_EQ(layout->Words[0].Text, "Mast");
  EXPECT_EQ(layout->Words[0].Left, 0);
  // The characters take 9 + 6 + 5 + 3 = 23 pixels. The dash then starts at 23 + 2 * 3 = 29 and is
  // 3 wide, so the "1" starts at 29 + 3 + 6 * 3 = 50.
  EXPECT_EQ(layout->Words[0].Width, 23);
  EXPECT_EQ(layout->Words[0].CharacterLefts, (std::vector<int>{0, 9, 15, 20}));
  EXPECT_EQ(layout->Words[1].Text, "-");
  EXPECT_EQ(layout->Words[1].Left, 29);  // two spaces of 3 pixels
  EXPECT_EQ(layout->Words[2].Text, "1");
  EXPECT_EQ(layout->Words[2].Left, 50);  // six more
  EXPECT_EQ(layout->Ascent, 11);
}

TEST(CaptionLayoutTest, AnUmlautIsOneCharacterOfItsWidth) {
  const auto layout = LayOutCaption("Fahrdrahthöhe", Window);
  ASSERT_TRUE(layout.has_value());
  ASSERT_EQ(layout->Words.size(), 1u);
  EXPECT_EQ(layout->Words[0].Text, "Fahrdrahthöhe");
  // The "ö" is two bytes of UTF-8, so one left per byte would make 14.
  EXPECT_EQ(layout->Words[0].CharacterLefts.size(), 13u);
  EXPECT_EQ(layout->Words[0].Width, 69);
}

// The label sits at left 40 and gap field k at 64 + 40 (k - 1), the last at 865, each 25
// wide: the k-th dash of the gap row lies wholly below that field.
TEST(CaptionLayoutTest, EveryDashOfTheGapRowLiesUnderItsField) {
  const auto layout = LayOutCaption(GapRow, Window);
  ASSERT_TRUE(layout.has_value());
  std::vector<TCaptionWord> dashes;
  for (const TCaptionWord& word : layout->Words) {
    if (word.Text == "-") {
      dashes.push_back(word);
    }
  }
  // Asserted, not expected, since the loop below reads up to dashes[20].
  ASSERT_EQ(dashes.size(), 21u);
  for (int k = 1; k <= 21; ++k) {
    SCOPED_TRACE(k);
    // The rule would put field 21 at 864, one pixel short of its place.
    const int fieldLeft = k < 21 ? 64 + 40 * (k - 1) : 865;
    // For k = 1 this is 40 + 29 = 69; the dash ends at 72, within 64 to 89.
    const int dashLeft = 40 + dashes[k - 1].Left;
    EXPECT_GE(dashLeft, fieldLeft);
    EXPECT_LE(dashLeft + dashes[k - 1].Width, fieldLeft + 25);
  }
}

TEST(CaptionLayoutTest, NoLayoutWhereTheFormWasNotDesignedInTheFont) {
  // One unfit character refuses the whole caption. U+0085 is refused although it lies below
  // U+00FF, and \xC3 opens a two-byte character that is cut short.
  const struct {
    const char* Why;
    std::string Caption;
    TFont Font;
  } cases[] = {
      {"another face", "Mast", TFont{"Tahoma", 8}},
      {"another size", "Mast", TFont{"MS Sans Serif", 10}},
      {"a line break", "Mast\nMast", Window},
      {"a tab", "Mast\t1", Window},
      {"beyond Latin-1", "Mast \u2212 1", Window},
      {"a C1 control", "Mast \u0085", Window},
      {"no UTF-8", "Mast \xC3", Window},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    EXPECT_FALSE(LayOutCaption(c.Caption, c.Font).has_value());
  }
}

TEST(CaptionLayoutTest, DesignPixelsScaleToTheNearestDevicePixel) {
  // 13 * 1.5 = 19.5 and 877 * 1.5 = 1315.5 are halves and go up; 29 * 1.25 = 36.25 goes down to
  // 36.
  const struct {
    int Design;
    double Scale;
    int Device;
  } cases[] = {{13, 1.0, 13}, {13, 1.5, 20}, {877, 1.5, 1316}, {877, 2.0, 1754}, {29, 1.25, 36}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleDesignPixels(c.Design, c.Scale), c.Device) << c.Design << " at " << c.Scale;
  }
}

}  // namespace
}  // namespace drahtolin
