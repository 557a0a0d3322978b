/*
 * Checks the SVG picture of a headspan against the object file generated from the same input, and
 * checks its texts, colours and file errors. Most tests turn input texts into a drawing with
 * DrawingOfInput, render it to SVG lines, join these and parse them back, so they judge the
 * document and not the drawing calls. Drawn does this for a canvas of a chosen size,
 * HeadspanSvgLines for the one the file has. The tests of the file itself go through
 * WriteHeadspanSvg; two of them need the system, one for rsvg-convert and one for /dev/full.
 */
#include "drawing/HeadspanSvg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/HeadspanDescription.h"
#include "drawing/HeadspanPlacement.h"
#include "drawing/SvgCanvas.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "objectfile/InOutError.h"
#include "tests/drawing/SvgTestSupport.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::FacePointLists;
using testsupport::InputWithGaps;
using testsupport::ObjectFilePoints;
using testsupport::ParseSvg;
using testsupport::PointsOf;
using testsupport::ReadBytes;
using testsupport::SplitLines;
using testsupport::TRecordingHost;
using testsupport::TRgbImage;
using testsupport::TSvgDocument;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// Ends every line, the last one included, with a bare LF, which is enough for the parser. The CR
// LF of the written file has its own test.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

// The count is of gaps, not tracks: 21 gaps make the twenty tracks of the cases below.
std::vector<std::string> Repeated(const std::string& gap, int count) {
  return std::vector<std::string>(static_cast<std::size_t>(count), gap);
}

std::string Drawn(const THeadspanDrawing& drawing, double width, double height) {
  TSvgCanvas canvas(width, height);
  DrawHeadspan(canvas, drawing, width, height);
  return Joined(canvas.DocumentLines());
}

// The colours the file's faces are filled with: cross wires, droppers, span wire.
bool IsFaceFill(const std::string& fill) {
  // The geometry test fails on a polygon of any other colour, so a new face colour must be added
  // here. The first three are the colours whose pixels the rendering test counts, there in
  // decimal: #3c6eaa is 60, 110, 170.
  return fill == "#3c6eaa" || fill == "#c87828" || fill == "#1e1e1e" || fill == "#008c6e";
}

// GoogleTest makes a new fixture object for each test, so each one has its own temporary directory
// and sets the comma before it reads any number.
class HeadspanSvgTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(','); }
  TTempDir dir_;
};

// Width and Height are the canvas, either the SVG file's or the window's box of 904 x 232. A
// Stagger of {""} differs from {}: it switches the stagger on with an empty text for the first
// track.
struct TGeometryCase {
  const char* Name;
  std::vector<std::string> Gaps;
  double Width;
  double Height;
  std::vector<std::string> Stagger = {};  // none: no stagger given
};

// Every face of the object file is one polygon of the drawing, its corners the file's points
// in the file's order, placed by the drawing's scale; no other polygon is drawn.
TEST_F(HeadspanSvgTest, FacesAreTheFilesPointsInBothSizes) {
  const TGeometryCase cases[] = {
      {"one track", {"4,5", "4,5"}, HeadspanSvgWidth, HeadspanSvgHeight},
      {"two tracks", {"3,5", "4,5", "3,5"}, HeadspanSvgWidth, HeadspanSvgHeight},
      {"four tracks", {"3,2", "4,5", "4,5", "4,5", "3,2"}, HeadspanSvgWidth, HeadspanSvgHeight},
      {"twenty tracks", Repeated("4,35", 21), HeadspanSvgWidth, HeadspanSvgHeight},
      {"twenty tracks in the window", Repeated("4,35", 21), 904, 232},
      {"four tracks in the window", {"3,2", "4,5", "4,5", "4,5", "3,2"}, 904, 232},
      {"backwards gap", {"5", "-2", "5"}, HeadspanSvgWidth, HeadspanSvgHeight},
      {"gap of length zero", {"4,5", "0,0", "4,5"}, HeadspanSvgWidth, HeadspanSvgHeight},
      {"registration arms", {"5", "10", "5"}, HeadspanSvgWidth, HeadspanSvgHeight, {"0,3", "-0,3"}},
      {"upright arms in the window", Repeated("4,35", 21), 904, 232, {""}},
  };
  for (const TGeometryCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THeadspanInput input = InputWithGaps(c.Gaps);
    input.FileNameText = dir_.File("geometry.qvlobj");
    input.StaggerGiven = !c.Stagger.empty();
    // Overwrites only the leading entries; tracks beyond the list keep the text that InputWithGaps
    // gave them.
    std::copy(c.Stagger.begin(), c.Stagger.end(), input.StaggerTexts.begin());
    const THeadspanDrawing drawing = DrawingOfInput(input);
    ASSERT_TRUE(drawing.HasOutline) << drawing.Caption;
    TRecordingHost host;
    // Writes the object file to FileNameText, where the next lines read it, so this must run
    // first. Drawing and file come from the same input, which is what makes their points
    // comparable.
    GenerateHeadspan(input, host);
    const std::vector<std::string> file = SplitLines(ReadBytes(input.FileNameText));
    const auto points = ObjectFilePoints(file);
    const std::vector<std::string> faces = FacePointLists(ReadBytes(input.FileNameText));

    const TSvgDocument svg = ParseSvg(Drawn(drawing, c.Width, c.Height));
    ASSERT_TRUE(svg.WellFormed) << svg.Error;
    std::vector<std::vector<std::pair<double, double>>> polygons;
    for (const auto* polygon : svg.Named("polygon")) {
      EXPECT_TRUE(IsFaceFill(polygon->Attributes.at("fill"))) << polygon->Attributes.at("fill");
      polygons.push_back(PointsOf(polygon->Attributes.at("points")));
    }
    // The search below asks only whether each face is drawn; the equal counts are what catches a
    // polygon too many.
    ASSERT_EQ(polygons.size(), faces.size());

    // Works out the placement again on a fresh canvas of the same size and with the same labels,
    // so that ToPixel gives the pixels DrawHeadspan should have used.
    TSvgCanvas measuring(c.Width, c.Height);
    const THeadspanPlacement placement =
        PlaceHeadspan(measuring, drawing.Outline, LabelsOf(drawing.Outline), c.Width, c.Height);
    ASSERT_TRUE(placement.Drawable);
    for (const std::string& face : faces) {
      std::vector<std::pair<double, double>> expected;
      std::size_t start = 0;
      for (int corner = 0; corner < 4; ++corner) {
        // Reads the four point indices of a face such as "3;7;8;4". With no semicolon after the
        // last one, find returns npos and substr takes the rest; start then wraps to 0, but the
        // loop is over.
        const std::size_t end = face.find(';', start);
        const auto& point = points.at(std::stoul(face.substr(start, end - start)));
        const TCanvasPoint pixel = placement.ToPixel(point.first, point.second);
        expected.emplace_back(pixel.X, pixel.Y);
        start = end + 1;
      }
      const bool drawn = std::any_of(polygons.begin(), polygons.end(), [&](const auto& polygon) {
        // Compares corner by corner from the first, so the same quadrilateral begun at another
        // corner or run the other way does not match. The 0.002 leaves room for coordinates that
        // went through decimal text.
        return std::equal(polygon.begin(), polygon.end(), expected.begin(), expected.end(),
                          [](const auto& a, const auto& b) {
                            return std::fabs(a.first - b.first) < 0.002 &&
                                   std::fabs(a.second - b.second) < 0.002;
                          });
      });
      EXPECT_TRUE(drawn) << "face " << face;
    }
    // Up is up: the span wire's ends at the masts lie above rail level and the cross wires.
    EXPECT_LT(placement.ToPixel(points[0].first, points[0].second).Y, placement.RailY);
  }
}

// Keeps duplicates, so a label expected twice, like "4,50 m" for two equal gaps, must also be
// shown twice.
std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The list is complete: a missing label fails as well as an additional one. The span is 4,50 +
// 4,50 = 9,00 m with the only track at 4,50 m, hence the hint about the middle.
TEST_F(HeadspanSvgTest, LabelsNameEveryDimensionInMetresToTheCentimetre) {
  const THeadspanDrawing drawing = DrawingOfInput(InputWithGaps({"4,5", "4,5"}));
  const TSvgDocument svg = ParseSvg(Joined(HeadspanSvgLines(drawing)));
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  // The track in the middle of the span gets its hint in the caption's row.
  EXPECT_EQ(
      Sorted(svg.Texts()),
      Sorted({"Vorschau: 1 Gleis", "1", "4,50 m", "4,50 m", "Spannweite 9,00 m",
              "Fahrdrahth\u00F6he 5,35 m", "H\u00F6he oberes Richtseil 7,75 m", "Durchhang 4,20 m",
              "Hinweis: H\u00E4nger an Gleis 1 ist 0,00 m lang: das Gleis liegt in der "
              "Mitte der Spannweite"}));
}

// The contrast of an SVG colour "#rrggbb" against white, by the WCAG's relative luminance.
double ContrastOnWhite(const std::string& fill) {
  double luminance = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int c = 0; c < 3; ++c) {
    // Takes two hex digits per channel after the '#': for "#3c6eaa" and c = 1 that is "6e", 110 of
    // 255.
    const double v = std::stoi(fill.substr(1 + 2 * c, 2), nullptr, 16) / 255.0;
    luminance += weights[c] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  // White has luminance 1, so the numerator is 1 + 0.05. Black gives 1.05 / 0.05 = 21, white on
  // white 1.
  return 1.05 / (luminance + 0.05);
}

// Each track's stagger stands under its contact point, with its side's sign; the hints in a
// colour of their own, neither the error's red nor the labels' black, and readable (4.5:1).
TEST_F(HeadspanSvgTest, StaggerIsLabelledAndHintsStandApart) {
  THeadspanInput input = InputWithGaps({"5", "10", "5"});
  input.StaggerGiven = true;
  input.StaggerTexts[0] = "0,3";
  input.StaggerTexts[1] = "-0,5";
  const THeadspanDrawing drawing = DrawingOfInput(input);
  const TSvgDocument svg = ParseSvg(Joined(HeadspanSvgLines(drawing)));
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  const std::vector<std::string> texts = svg.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "+0,30 m"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "\u22120,50 m"), 1);
  std::string hintFill;
  for (const auto* text : svg.Named("text")) {
    // Every hint shown must be this one, so a hint for track 1, whose 0,30 m is within the limit,
    // would fail here.
    if (text->Text.starts_with("Hinweis: ")) {
      EXPECT_EQ(text->Text,
                "Hinweis: Seitenverschiebung an Gleis 2 ist \u22120,50 m, mehr als "
                "\u00B10,40 m");
      hintFill = text->Attributes.at("fill");
    }
  }
  EXPECT_NE(hintFill, "#a00000");
  EXPECT_NE(hintFill, "#000000");
  // With no hint in the drawing the colour stays empty and passes both comparisons above. This
  // stops the test then, before ContrastOnWhite cuts digits out of an empty string.
  ASSERT_EQ(hintFill.size(), 7u);
  EXPECT_GE(ContrastOnWhite(hintFill), 4.5) << hintFill;
  EXPECT_EQ(DescribeDrawing(drawing),
            "2 Gleise, Spannweite 20,00 m, Abst\u00E4nde 5,00 m, 10,00 m, 5,00 m, "
            "Fahrdrahth\u00F6he 5,35 m, H\u00F6he oberes Richtseil 7,75 m, Durchhang 4,20 m, "
            "Seitenverschiebung Gleis 1 +0,30 m, Gleis 2 \u22120,50 m. Hinweis: "
            "Seitenverschiebung an Gleis 2 ist \u22120,50 m, mehr als \u00B10,40 m");
}

// The escapes are superscript digits: 1E30 reads as 1,0·10³⁰ and the sum of both gaps as 2,0·10³⁰.
// The tiny sag covers a negative exponent, and the loop makes sure that no text shows the "e+" or
// "e-" form.
TEST_F(HeadspanSvgTest, HugeLengthsReadAsPowersOfTen) {
  THeadspanInput input = InputWithGaps({"1E30", "1E30"});
  input.SagText = "1E-5";
  const TSvgDocument svg = ParseSvg(Joined(HeadspanSvgLines(DrawingOfInput(input))));
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  const std::vector<std::string> texts = svg.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "1,0\u00B710\u00B3\u2070 m"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Spannweite 2,0\u00B710\u00B3\u2070 m"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Durchhang 1,0\u00B710\u207B\u2075 m"), 1);
  for (const std::string& text : texts) {
    EXPECT_EQ(text.find("e+"), std::string::npos) << text;
    EXPECT_EQ(text.find("e-"), std::string::npos) << text;
  }
}

// An input without gaps has nothing to draw, yet must still give a well-formed document, with the
// message as its only text.
TEST_F(HeadspanSvgTest, AMessageStandsOutInDarkRed) {
  const THeadspanDrawing drawing = DrawingOfInput(THeadspanInput());
  const TSvgDocument svg = ParseSvg(Joined(HeadspanSvgLines(drawing)));
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  const auto texts = svg.Named("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Text, "Vorschau: Bitte Gleisabst\u00E4nde eingeben!");
  EXPECT_EQ(texts[0]->Attributes.at("fill"), "#a00000");
  EXPECT_TRUE(svg.Named("polygon").empty());
}

TEST_F(HeadspanSvgTest, CaptionWithMarkupAndBadBytesStaysWellFormed) {
  THeadspanDrawing drawing = DrawingOfInput(InputWithGaps({"10"}));
  // Three bytes that XML in UTF-8 cannot hold: \x01 is a forbidden control character, \xFF occurs
  // in no UTF-8 text, and \xC3 opens a two-byte character that '(' cannot finish. Each becomes one
  // U+FFFD, and the '(' must survive.
  drawing.Caption = "a<b>&\"c'\x01\xFF\xC3(d";
  const TSvgDocument svg = ParseSvg(Joined(HeadspanSvgLines(drawing)));
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  const std::vector<std::string> texts = svg.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "a<b>&\"c'\uFFFD\uFFFD\uFFFD(d"), texts.end());
}

// What a viewer shows: rsvg-convert draws the file at its size, with the wires in their colours
// and dark lines and letters on white.
TEST_F(HeadspanSvgTest, RendersToAPictureThatIsNotBlank) {
  THeadspanInput input = InputWithGaps({"3,2", "4,5", "4,5", "4,5", "3,2"});
  const std::filesystem::path svg = dir_.Path() / "vier.svg";
  WriteHeadspanSvg(svg.string(), DrawingOfInput(input));
  TRgbImage image;
  ASSERT_TRUE(testsupport::RenderSvg(svg, image));
  EXPECT_EQ(image.Width, static_cast<int>(HeadspanSvgWidth));
  EXPECT_EQ(image.Height, static_cast<int>(HeadspanSvgHeight));
  const int pixels = image.Width * image.Height;
  // At least about 3 % of the picture must not be white; the counts below then ask for each wire
  // colour, so that a drawing lacking one kind of wire fails too.
  EXPECT_LT(image.Count(255, 255, 255, 8), pixels * 97 / 100);
  EXPECT_GT(image.Count(60, 110, 170, 12), 2000);  // the cross wires
  EXPECT_GT(image.Count(200, 120, 40, 12), 100);   // the droppers
  EXPECT_GT(image.Count(30, 30, 30, 30), 2000);    // span wire, dimensions, labels

  const std::filesystem::path message = dir_.Path() / "meldung.svg";
  WriteHeadspanSvg(message.string(), DrawingOfInput(THeadspanInput()));
  ASSERT_TRUE(testsupport::RenderSvg(message, image));
  // 160, 0, 0 is the message's #a00000.
  EXPECT_GT(image.Count(160, 0, 0, 40), 50);
}

TEST_F(HeadspanSvgTest, FileHoldsTheDocumentWithCrLfLines) {
  const THeadspanDrawing drawing = DrawingOfInput(InputWithGaps({"10"}));
  const std::string file = dir_.File("a.svg");
  WriteHeadspanSvg(file, drawing);
  std::string expected;
  for (const std::string& line : HeadspanSvgLines(drawing)) {
    // The last line ends with CR LF too, and the comparison is by bytes, so a changed line end or
    // a byte order mark before the XML declaration would fail.
    expected += line + "\r\n";
  }
  EXPECT_EQ(ReadBytes(file), expected);
  EXPECT_TRUE(expected.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<svg "));
}

TEST_F(HeadspanSvgTest, FileErrorsAreThoseOfTheObjectFile) {
  const THeadspanDrawing drawing = DrawingOfInput(InputWithGaps({"10"}));
  try {
    // The directory "fehlt" is never created, so the file cannot be opened.
    WriteHeadspanSvg(dir_.File("fehlt/a.svg"), drawing);
    // Without this a write that raises nothing would pass unnoticed. FAIL also leaves the test, so
    // the second case is then not run.
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Message(), "Ungültiger Dateiname");
  }
  try {
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. This covers an
    // error that comes only after the file is open.
    WriteHeadspanSvg("/dev/full", drawing);
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Message(), "E/A-Fehler 112");
  }
}

}  // namespace
}  // namespace drahtolin
