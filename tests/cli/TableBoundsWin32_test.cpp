// drahtolin-cli --table on Windows where a row's name leads out of the table's folder through
// a second name of a file or "..", or names what the writer cannot create (links that Wine
// shows as plain files: wine_table_links_test.sh): each refused by
// the check before anything is written, and nothing outside the folder touched.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/cli/CliTestSupport.h"
#include "tests/cli/TableBoundsFixture.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;

using TableBoundsWin32Test = testsupport::TTableBoundsFixture;

TEST_F(TableBoundsWin32Test, ARowLeadingOutOrUnwritableStopsTheTableBeforeAnything) {
  struct TCase {
    const char* Says;
    std::string Row;
    int Status;
    std::string Message;
    std::function<bool(const fs::path&)> Prepare = nullptr;  // false: the system cannot
  };
  const std::string outside =
      "liegt außerhalb des Ordners der Tabelle; --allow-outside erlaubt das";
  const TCase cases[] = {
      {"a hard link to a file outside", "h.qvlobj", 65,
       "hat mehr als einen Namen (harte Verknüpfungen)",
       [this](const fs::path& t) {
         return ::CreateHardLinkW((t / "h.qvlobj").c_str(), (out_ / "victim.txt").c_str(),
                                  nullptr) != 0;
       }},
      {"a name that climbs out", "..\\out\\escape.qvlobj", 65, outside},
      // Outside the ANSI code page, which the writer's CreateFileA takes.
      {"a Kelvin sign", "\u212A.qvlobj", 3, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Says);
    fs::remove_all(t_);
    fs::create_directories(t_);
    if (c.Prepare && !c.Prepare(t_)) {
      ADD_FAILURE() << "cannot prepare: error " << ::GetLastError();
      continue;
    }
    testsupport::WriteBytes(t_ / "t.csv", "Datei;Abstand 1\ngut.qvlobj;4,5\n" + c.Row + ";4,5\n");
    const testsupport::TCliResult result =
        testsupport::RunWith({"--table", (t_ / "t.csv").string()});
    EXPECT_EQ(result.Status, c.Status) << result.Err;
    EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("0 Dateien geschrieben"), std::string::npos) << result.Err;
    EXPECT_FALSE(fs::exists(t_ / "gut.qvlobj"));
    EXPECT_EQ(testsupport::ReadBytes(out_ / "victim.txt"), "keep");
    EXPECT_FALSE(fs::exists(out_ / "escape.qvlobj"));
  }
}

}  // namespace
}  // namespace drahtolin
