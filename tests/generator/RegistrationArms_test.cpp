// The registration arms that stagger adds: the golden files, the arms' place among the
// records, and that a file without stagger keeps its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arith/Exception.h"
#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "generator/HeadspanOutline.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::GoldenFile;
using testsupport::InputWithGaps;
using testsupport::ReadBytes;
using testsupport::TRecordingHost;
using testsupport::TTempDir;

// Each test builds an input through WithStagger and hands it to Write, which runs the whole
// generation into a temporary folder and returns the file's bytes for comparison. The folder and
// the host are new for each test but shared by all runs within one.
class RegistrationArmsTest : public ::testing::Test {
 protected:
  // The separator is shared state, and texts such as "0,3" convert only while it is a comma.
  void SetUp() override { SetDecimalSeparator(','); }

  // Takes the input by value, so setting the file name leaves the caller's copy alone. Repeated
  // calls write to the same path.
  std::string Write(THeadspanInput input) {
    input.FileNameText = target_;
    GenerateHeadspan(input, host_);
    return ReadBytes(target_);
  }

  // Entry i is the stagger of track i + 1; the list must not be longer than StaggerTexts. Tracks
  // beyond it keep the input's default text.
  static THeadspanInput WithStagger(const std::vector<std::string>& gaps,
                                    const std::vector<std::string>& stagger) {
    THeadspanInput input = InputWithGaps(gaps);
    input.StaggerGiven = true;
    for (std::size_t i = 0; i < stagger.size(); ++i) {
      input.StaggerTexts[i] = stagger[i];
    }
    return input;
  }

  TTempDir dir_;
  // Built from dir_, so it must stay declared after it.
  std::string target_ = dir_.File("QTW.qvlobj");
  TRecordingHost host_;
};

TEST_F(RegistrationArmsTest, StaggeredHeadspansGiveTheirGoldenFiles) {
  struct TGoldenCase {
    std::vector<std::string> Gaps;
    std::vector<std::string> Stagger;
    const char* Golden;
  };
  std::vector<std::string> gaps21(GapCount, "4");
  gaps21.front() = gaps21.back() = "6";
  // 21 gaps enclose 20 tracks. Only tracks 1, 10 and 20 get a text; the others stay empty and
  // count as 0.
  std::vector<std::string> stagger21(TrackCount);
  stagger21[0] = "0,4";
  stagger21[9] = "-0,25";
  stagger21[19] = "0,15";
  const TGoldenCase cases[] = {
      {{"5", "10", "5"}, {"0,3", "-0,3"}, "Gaps5_10_5_Stagger.qvlobj"},
      {gaps21, stagger21, "Gaps21_StaggerOnThreeTracks.qvlobj"},
      // Stagger given as 0, or as empty texts, stands every arm upright.
      {{"5", "10", "5"}, {"0", "0"}, "Gaps5_10_5_StaggerZero.qvlobj"},
      {{"5", "10", "5"}, {}, "Gaps5_10_5_StaggerZero.qvlobj"},
  };
  for (const TGoldenCase& c : cases) {
    SCOPED_TRACE(c.Golden);
    EXPECT_EQ(Write(WithStagger(c.Gaps, c.Stagger)), GoldenFile(c.Golden));
    // The host is never cleared between cases, so a notice from an earlier case would show here
    // too.
    EXPECT_TRUE(host_.Notices.empty());
  }
}

TEST_F(RegistrationArmsTest, StaggerTextsNotGivenLeaveTheFileAsItWas) {
  // Texts alone add nothing: only a given stagger does.
  THeadspanInput input = WithStagger({"5", "10", "5"}, {"0,3", "-0,3"});
  input.StaggerGiven = false;
  EXPECT_EQ(Write(input), GoldenFile("Gaps5_10_5.qvlobj"));
}

TEST_F(RegistrationArmsTest, ArmsFollowTheLowerCrossWireForEveryTrackCount) {
  for (const int n : {1, 2, 8, 9, 21}) {
    SCOPED_TRACE("N = " + std::to_string(n));
    const std::string bytes =
        Write(WithStagger(std::vector<std::string>(n, "1,5"), {"0,1", "0,2"}));
    const std::vector<std::string> faces = testsupport::FacePointLists(bytes);
    // n gaps give n span wire faces, n - 1 droppers and 2 cross wires, so 2n + 1 faces precede the
    // n - 1 arms. One gap has no track and so no arm.
    ASSERT_EQ(static_cast<int>(faces.size()), 2 * n + 1 + (n - 1));
    for (int k = 1; k <= n - 1; ++k) {
      // Points before the arms: 2(n + 1) of the span wire, 4(n - 1) of the droppers and 8 of the
      // cross wires, together 6n + 6. For n = 3 the arms start at points 24 and 28, the first face
      // being 24;25;27;26.
      const int p = 6 * n + 6 + 4 * (k - 1);
      EXPECT_EQ(faces[2 * n + k], std::to_string(p) + ";" + std::to_string(p + 1) + ";" +
                                      std::to_string(p + 3) + ";" + std::to_string(p + 2));
    }
    EXPECT_EQ(testsupport::SplitLines(bytes).back(), " </OBJECT>");

    // The outline the drawing uses holds the same arms.
    THeadspanOutline outline;
    std::string message;
    ASSERT_TRUE(OutlineHeadspan(WithStagger(std::vector<std::string>(n, "1,5"), {"0,1", "0,2"}),
                                outline, message));
    EXPECT_EQ(static_cast<int>(outline.ArmFaces.size()), n - 1);
    EXPECT_EQ(static_cast<int>(outline.Staggers.size()), n - 1);
  }
}

TEST_F(RegistrationArmsTest, BadStaggerFailsBeforeTheFileIsCreated) {
  // The bad text belongs to track 2, the last one in use with three gaps.
  THeadspanInput input = WithStagger({"5", "10", "5"}, {"0,3", "1,2,3"});
  input.FileNameText = target_;
  try {
    GenerateHeadspan(input, host_);
    FAIL() << "no error";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "'1,2,3' ist kein gültiger Gleitkommawert");
  }
  EXPECT_FALSE(std::filesystem::exists(target_));

  // A track not in use plays no part, whatever its text.
  THeadspanInput unused = WithStagger({"5", "10", "5"}, {"0,3", "-0,3", "kein Wert"});
  // Three gaps have two tracks, so the third text is not converted.
  EXPECT_EQ(Write(unused), GoldenFile("Gaps5_10_5_Stagger.qvlobj"));
}

}  // namespace
}  // namespace drahtolin
