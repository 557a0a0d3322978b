// The table's file system on POSIX when its calls fail, each in turn through the system-call
// table: what the check of a table's targets then learns of an entry, and the read error.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "table/TableFileSystem.h"
#include "tests/objectfile/SystemCallFaults.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;

class PosixTableFileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "drahtolin-tablefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ / "t.csv") << "Abstand 1\n4,5\n";
    fs::create_symlink("t.csv", dir_ / "link");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
};

// What one call of the file system gives back, as a text.
using TProbe = std::function<std::string(TTableFileSystem&, const fs::path&)>;

std::string EntryOf(TTableFileSystem& system, const fs::path& path) {
  const TFileEntry entry = system.Look(path.string());
  return std::to_string(static_cast<int>(entry.Kind)) + (entry.Writable ? " writable" : "") +
         (entry.HasId ? " id" : "");
}

TEST_F(PosixTableFileSystemTest, EachFailingCallGivesWhatTheCheckExpects) {
  using TKind = TFileEntry::TKind;
  const std::string file = std::to_string(static_cast<int>(TKind::File));
  const std::string missing = std::to_string(static_cast<int>(TKind::Missing));
  const TProbe look = [](TTableFileSystem& system, const fs::path& dir) {
    return EntryOf(system, dir / "t.csv");
  };
  const TProbe readLink = [](TTableFileSystem& system, const fs::path& dir) {
    std::string target;
    return system.ReadLink((dir / "link").string(), target) ? target : "no link";
  };
  const TProbe currentFolder = [](TTableFileSystem& system, const fs::path&) {
    const std::string folder = system.CurrentFolder();
    return folder == fs::current_path().string() ? "current" : "'" + folder + "'";
  };
  const TProbe readTable = [](TTableFileSystem& system, const fs::path& dir) {
    try {
      system.OpenTable((dir / "t.csv").string())->Restart();
    } catch (const ETableReadError& error) {
      return error.Message();
    }
    return std::string("read");
  };
  const struct {
    TFault Fault;
    TProbe Probe;
    std::string Gives;
  } cases[] = {
      {{TCall::Count, 0, 0}, look, file + " writable id"},
      // An entry that cannot be looked at counts as missing; one whose writability cannot be
      // asked, as not writable.
      {{TCall::Lstat, 1, EIO}, look, missing},
      {{TCall::Lstat, 1, EACCES}, look, missing},
      {{TCall::Access, 1, EACCES}, look, file + " id"},
      {{TCall::Access, 1, EIO}, look, file + " id"},
      {{TCall::Count, 0, 0}, readLink, "t.csv"},
      {{TCall::Readlinkat, 1, EIO}, readLink, "no link"},
      {{TCall::Readlinkat, 1, EACCES}, readLink, "no link"},
      // A buffer too small is made larger.
      {{TCall::Getcwd, 1, ERANGE}, currentFolder, "current"},
      // A folder that is gone or cannot be named is no folder to resolve against.
      {{TCall::Getcwd, 1, ENOENT}, currentFolder, "''"},
      {{TCall::Count, 0, 0}, readTable, "read"},
      {{TCall::Fopen, 1, EMFILE}, readTable, "Tabelle kann nicht gelesen werden"},
      {{TCall::Fopen, 1, EACCES}, readTable, "Tabelle kann nicht gelesen werden"},
  };
  for (const auto& c : cases) {
    const std::string where =
        c.Fault.Call == TCall::Count
            ? std::string("no fault")
            : std::string(NameOf(c.Fault.Call)) + " errno " + std::to_string(c.Fault.Error);
    std::string gives;
    int calls = 0;
    {
      TPlantedFault fault(c.Fault);
      gives = c.Probe(SystemTableFileSystem(), dir_);
      calls = c.Fault.Call == TCall::Count ? 0 : TPlantedFault::Count(c.Fault.Call);
    }
    EXPECT_GE(calls, c.Fault.Nth) << where << ": the planted call never came";
    EXPECT_EQ(gives, c.Gives) << where;
  }
}

}  // namespace
}  // namespace drahtolin
