// --glb and --obj on the command line: beside --output or in its place, two options that name
// one file refused before anything is written, a table refusing them, and the object file's
// file errors and exit status for a 3D name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/cli/CliTestSupport.h"
#include "tests/objectfile/ObjectFileTestSupport.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;
using testsupport::RunWith;
using testsupport::TTempDir;

// Lists the direct entries by bare name, so a test can compare the folder's whole content with a
// set: an extra file fails as surely as a missing one.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The folder is compared as a whole, so a run without --output also has to leave no object file
// behind. The companions of --obj take the stem of its name: b.obj brings b.mtl and b.png, even
// beside a.glb.
TEST(Run3DFiles, WithOrInsteadOfTheObjectFile) {
  const TTempDir dir;
  struct TRow {
    std::vector<std::string> Options;
    std::set<std::string> Files;
  };
  const TRow rows[] = {
      {{"--glb=" + dir.File("a.glb")}, {"a.glb"}},
      {{"--obj=" + dir.File("a.obj")}, {"a.obj", "a.mtl", "a.png"}},
      {{"--output=" + dir.File("a.qvlobj"), "--glb=" + dir.File("a.glb")}, {"a.qvlobj", "a.glb"}},
      {{"--glb=" + dir.File("a.glb"), "--obj=" + dir.File("b.obj")},
       {"a.glb", "b.obj", "b.mtl", "b.png"}},
  };
  for (const TRow& row : rows) {
    // The rows share one folder, and some reuse a name; what an earlier row wrote would otherwise
    // count as this row's.
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      fs::remove(entry.path());
    }
    std::vector<std::string> arguments = {"--gaps=5/10/5"};
    arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
    const testsupport::TCliResult result = RunWith(arguments);
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(FilesIn(dir.Path()), row.Files) << row.Options.front();
  }
}

TEST(Run3DFiles, TwoOptionsNamingOneFileAreRefusedBeforeWriting) {
  const TTempDir dir;
  struct TRow {
    std::vector<std::string> Options;
    const char* Says;
  };
  // The paths are put together by hand so that the first row can spell one target in two ways:
  // "/a.glb" and "/./a.glb" differ as texts but name the same file.
  const std::string folder = dir.Path().string();
  const TRow rows[] = {
      {{"--output=" + folder + "/a.glb", "--glb=" + folder + "/./a.glb"},
       "--output und --glb nennen dieselbe Datei"},
      {{"--glb=" + folder + "/a.obj", "--obj=" + folder + "/a.obj"},
       "--glb und --obj nennen dieselbe Datei"},
      // The OBJ's material library and texture are its files too.
      {{"--svg=" + folder + "/a.png", "--obj=" + folder + "/a.obj"},
       "--svg und --obj nennen dieselbe Datei"},
      {{"--output=" + folder + "/a.mtl", "--obj=" + folder + "/a.obj"},
       "--output und --obj nennen dieselbe Datei"},
  };
  // An OBJ is three files, which one stream could not keep apart, so "-" as its name is a usage
  // error.
  const testsupport::TCliResult toStdout = RunWith({"--gaps=10", "--obj=-"});
  EXPECT_EQ(toStdout.Status, 64);
  EXPECT_NE(toStdout.Err.find("nicht auf die Standardausgabe"), std::string::npos);
  for (const TRow& row : rows) {
    std::vector<std::string> arguments = {"--gaps=10"};
    arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());
    const testsupport::TCliResult result = RunWith(arguments);
    EXPECT_EQ(result.Status, 64);
    EXPECT_NE(result.Err.find(row.Says), std::string::npos) << result.Err;
    // Nothing clears the folder between the rows, because no row may put anything in it.
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
  }
}

// The folder "fehlt" is never created, so the GLB's name fails as a file error with status 3, not
// as a usage error with 64. t.csv does not exist either: status 64 there shows that the options
// are judged before the table is looked for.
TEST(Run3DFiles, FileErrorsAreTheObjectFilesAndATableRefusesTheOptions) {
  const TTempDir dir;
  const testsupport::TCliResult missing =
      RunWith({"--gaps=10", "--glb=" + dir.File("fehlt/a.glb")});
  EXPECT_EQ(missing.Status, 3);
  EXPECT_NE(missing.Err.find("Ungültiger Dateiname"), std::string::npos) << missing.Err;
  const testsupport::TCliResult table =
      RunWith({"--table=" + dir.File("t.csv"), "--obj=" + dir.File("a.obj")});
  EXPECT_EQ(table.Status, 64);
  EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

// The table's columns GLB and OBJ: written with their rows, checked as Datei is (the OBJ's
// companions too) before anything is written.
TEST(Run3DFiles, TableColumnsWriteAndAreChecked) {
  const TTempDir dir;
  // Each run starts from a folder that holds nothing but t.csv, which is why the table itself
  // stands in every expected set of files.
  const auto runTable = [&dir](const std::string& table) {
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      fs::remove_all(entry.path());
    }
    testsupport::WriteBytes(dir.Path() / "t.csv", table);
    return RunWith({"--table=" + dir.File("t.csv")});
  };
  const testsupport::TCliResult written =
      runTable("Datei;GLB;OBJ;Abstand 1\r\na.qvlobj;a.glb;a.obj;10\r\nb.qvlobj;b.glb;;5\r\n");
  EXPECT_EQ(written.Status, 0) << written.Err;
  EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"t.csv", "a.qvlobj", "a.glb", "a.obj",
                                                        "a.mtl", "a.png", "b.qvlobj", "b.glb"}));
  EXPECT_NE(written.Err.find("7 Dateien geschrieben"), std::string::npos) << written.Err;

  struct TRow {
    const char* Table;
    int Status;
    const char* Says;
  };
  const TRow refused[] = {
      {"Datei;GLB;OBJ;Abstand 1\r\na.qvlobj;;a.obj;10\r\nb.qvlobj;a.mtl;;5\r\n", 65,
       "Zeile 3 (b.qvlobj): \"a.mtl\" ist dieselbe Datei wie in Zeile 2"},
      {"Datei;GLB;Abstand 1\r\na.qvlobj;a.qvlobj;10\r\n", 65,
       "\"a.qvlobj\" ist dieselbe Datei wie in Zeile 2"},
      {"Datei;OBJ;Abstand 1\r\na.qvlobj;fehlt/a.obj;10\r\n", 3,
       "3D-Datei \"fehlt/a.obj\": Ungültiger Dateiname"},
      // Beyond float32: found by the check, so that not even the object file is written.
      {"Datei;GLB;Abstand 1;Abstand 2\r\na.qvlobj;a.glb;1E39;1E39\r\n", 4,
       "Zeile 2 (a.qvlobj): 3D-Datei \"a.glb\": Gleitkommaüberlauf"},
  };
  for (const TRow& row : refused) {
    const testsupport::TCliResult result = runTable(row.Table);
    EXPECT_EQ(result.Status, row.Status) << row.Table;
    EXPECT_NE(result.Err.find(row.Says), std::string::npos) << result.Err;
    // In the third table only the OBJ's folder is missing and a.qvlobj could be written; the
    // failing 3D name holds it back as well.
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"t.csv"}) << row.Table;
  }
}

}  // namespace
}  // namespace drahtolin
