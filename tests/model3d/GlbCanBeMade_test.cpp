// The glTF check without the document: for a headspan's outline it answers as making the
// document of the same run does, on either side of float32's range in each coordinate.
#include <gtest/gtest.h>

#include <string>

#include "arith/CheckedArithmetic.h"
#include "generator/DecimalSeparator.h"
#include "generator/HeadspanOutline.h"
#include "model3d/GlbDocument.h"
#include "model3d/HeadspanFiles.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

// Whether the run that writes only the glTF file makes it.
bool DocumentCanBeMade(THeadspanInput input) {
  testsupport::TRecordingHost host;
  const testsupport::TTempDir dir;
  try {
    GenerateHeadspanFiles(input, host, SystemFileApi(),
                          THeadspanTargets{false, dir.File("a.glb"), ""});
  } catch (const EOverflow&) {
    return false;
  }
  EXPECT_TRUE(host.Notices.empty());
  return true;
}

TEST(GlbCanBeMade, AnswersAsTheDocumentOnEitherSideOfFloat32) {
  SetDecimalSeparator(',');
  // float32's largest is about 3,4028235E38; the masts stand at half the span.
  const struct {
    const char* Gaps[2];
    const char* Sag;
    const char* Height;
    bool Fits;
  } cases[] = {
      {{"5", "10"}, "0,5", "5,5", true},           {{"3,4E38", "3,4E38"}, "0,5", "5,5", true},
      {{"3,5E38", "3,5E38"}, "0,5", "5,5", false}, {{"1E39", "1E39"}, "0,5", "5,5", false},
      {{"5", "10"}, "3,4E38", "5,5", true},        {{"5", "10"}, "5E38", "5,5", false},
      {{"5", "10"}, "0,5", "5E38", false},
  };
  for (const auto& c : cases) {
    THeadspanInput input;
    input.GapTexts[0] = c.Gaps[0];
    input.GapTexts[1] = c.Gaps[1];
    input.SagText = c.Sag;
    input.ContactWireHeightText = c.Height;
    input.FileNameText = "a.qvlobj";
    const std::string where = std::string(c.Gaps[0]) + " " + c.Sag + " " + c.Height;
    THeadspanOutline outline;
    std::string message;
    ASSERT_TRUE(OutlineHeadspan(input, outline, message)) << where << ": " << message;
    EXPECT_EQ(GlbCanBeMade(outline), c.Fits) << where;
    EXPECT_EQ(DocumentCanBeMade(input), c.Fits) << where;
  }
}

}  // namespace
}  // namespace drahtolin
