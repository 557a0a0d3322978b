// One run that writes the object file and the 3D formats: what each target list leaves on
// disk, the OBJ of the one-gap example against its typed golden file, the kinds of strip, and
// the object file's file errors for a 3D name.
#include "model3d/HeadspanFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "arith/CheckedArithmetic.h"
#include "generator/DecimalSeparator.h"
#include "model3d/HeadspanModel.h"
#include "objectfile/InOutError.h"
#include "tests/generator/HeadspanTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::ReadBytes;
using testsupport::TRecordingHost;
using testsupport::TTempDir;

class HeadspanFiles : public testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(','); }

  THeadspanInput Input(const std::string& gaps) {
    THeadspanInput input;
    std::size_t start = 0;
    for (int gap = 0; start <= gaps.size(); ++gap) {
      const std::size_t slash = std::min(gaps.find('/', start), gaps.size());
      input.GapTexts[static_cast<std::size_t>(gap)] = gaps.substr(start, slash - start);
      start = slash + 1;
    }
    input.FileNameText = dir_.File("a.qvlobj");
    return input;
  }

  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_.File(name)); }

  TTempDir dir_;
  TRecordingHost host_;
};

TEST_F(HeadspanFiles, EachTargetListWritesItsFilesAndNoOthers) {
  struct TRow {
    bool ObjectFile;
    bool Glb;
    bool Obj;
  };
  for (const TRow row : {TRow{true, false, false}, TRow{true, true, true}, TRow{false, true, false},
                         TRow{false, false, true}}) {
    for (const char* name : {"a.qvlobj", "a.glb", "a.obj", "a.mtl", "a.png"}) {
      std::filesystem::remove(dir_.File(name));
    }
    THeadspanInput input = Input("5/10/5");
    THeadspanTargets targets{row.ObjectFile, row.Glb ? dir_.File("a.glb") : "",
                             row.Obj ? dir_.File("a.obj") : ""};
    GenerateHeadspanFiles(input, host_, SystemFileApi(), targets);
    EXPECT_EQ(Exists("a.qvlobj"), row.ObjectFile);
    EXPECT_EQ(Exists("a.glb"), row.Glb);
    EXPECT_EQ(Exists("a.obj"), row.Obj);
    EXPECT_EQ(Exists("a.mtl"), row.Obj);
    EXPECT_EQ(Exists("a.png"), row.Obj);
    if (row.ObjectFile) {
      // With the 3D formats or without, the object file is the same, byte for byte.
      EXPECT_EQ(ReadBytes(dir_.File("a.qvlobj")),
                ReadBytes(std::string(DRAHTOLIN_GOLDEN_DIR) + "/Gaps5_10_5.qvlobj"));
    }
  }
}

TEST_F(HeadspanFiles, TheOneGapObjIsTheTypedFile) {
  THeadspanInput input = Input("10");
  GenerateHeadspanFiles(input, host_, SystemFileApi(),
                        THeadspanTargets{false, "", dir_.File("eingleisig.obj")});
  const std::string obj = ReadBytes(dir_.File("eingleisig.obj"));
  ASSERT_EQ(obj.rfind("# Drahtolin ", 0), 0u);
  EXPECT_EQ(obj.substr(obj.find('\n') + 1),
            ReadBytes(std::string(DRAHTOLIN_TEST_DATA) + "/SingleGap10.obj"));
  EXPECT_EQ(
      ReadBytes(dir_.File("eingleisig.mtl")).find("map_Kd eingleisig.png\n") != std::string::npos,
      true);
  // The texture is a PNG.
  EXPECT_EQ(ReadBytes(dir_.File("eingleisig.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(HeadspanFiles, ANoticeOrAnErrorLeavesNo3DFile) {
  THeadspanInput sagZero = Input("5/10/5");
  sagZero.SagText = "0";
  const THeadspanTargets both{true, dir_.File("a.glb"), dir_.File("a.obj")};
  GenerateHeadspanFiles(sagZero, host_, SystemFileApi(), both);
  EXPECT_EQ(host_.Notices.size(), 1u);

  // A span beyond float32's range: the object file holds it, the glTF file cannot.
  THeadspanInput huge = Input("1E39/1E39");
  EXPECT_THROW(GenerateHeadspanFiles(huge, host_, SystemFileApi(), both), EOverflow);
  EXPECT_TRUE(Exists("a.qvlobj"));
  EXPECT_FALSE(Exists("a.glb"));
  EXPECT_FALSE(Exists("a.obj"));
}

TEST_F(HeadspanFiles, A3DNameMeetsTheObjectFilesErrors) {
  const std::string missingFolder = dir_.File("fehlt/a.glb");
  THeadspanInput input = Input("5/10/5");
  input.FileNameText = missingFolder;
  try {
    GenerateHeadspanFiles(input, host_, SystemFileApi(),
                          THeadspanTargets{false, missingFolder, ""});
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, errorcode::PathNotFound);
    EXPECT_EQ(error.Message(), "Ungültiger Dateiname");
  }
  // The name's length is checked as the object file's is, before any file is touched.
  THeadspanInput longName = Input("5/10/5");
  longName.FileNameText = dir_.File(std::string(260, 'x') + ".glb");
  try {
    GenerateHeadspanFiles(longName, host_, SystemFileApi(),
                          THeadspanTargets{false, longName.FileNameText, ""});
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, errorcode::FileNameTooLong);
  }
}

TEST(StripKinds, FacesTakeTheirKindFromTheirPlace) {
  using K = TStripKind;
  struct TRow {
    int Segments;
    std::vector<K> Kinds;
  };
  const TRow rows[] = {
      {1, {K::SpanWire, K::UpperCrossWire, K::LowerCrossWire, K::RegistrationArm}},
      {3,
       {K::SpanWire, K::SpanWire, K::SpanWire, K::Dropper, K::Dropper, K::UpperCrossWire,
        K::LowerCrossWire, K::RegistrationArm, K::RegistrationArm}},
  };
  for (const TRow& row : rows) {
    for (std::size_t face = 0; face < row.Kinds.size(); ++face) {
      EXPECT_EQ(StripKindOfFace(static_cast<int>(face), row.Segments), row.Kinds[face])
          << row.Segments << " segments, face " << face;
    }
  }
}

TEST(StripKinds, ObjNamesBesideTheObj) {
  EXPECT_EQ(ObjMaterialPath("a/b.c/d.obj"), "a/b.c/d.mtl");
  EXPECT_EQ(ObjTexturePath("a/b.c/d"), "a/b.c/d.png");
  // A leading dot begins a hidden name, not an extension.
  EXPECT_EQ(ObjMaterialPath("a/.obj"), "a/.obj.mtl");
  EXPECT_TRUE(NamesGlb("X.GLB"));
  EXPECT_FALSE(NamesGlb("x.glb.qvlobj"));
  EXPECT_TRUE(NamesObj("x.Obj"));
}

}  // namespace
}  // namespace drahtolin
