// drahtolin-cli --table when a system call fails under a row or while the table is read,
// through the system-call table: the message, the run's status and count, and what each
// row's file holds afterwards.
// Another writer's file is never truncated or removed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "generator/DecimalSeparator.h"
#include "tests/cli/CliTestSupport.h"
#include "tests/objectfile/ObjectFileTestSupport.h"
#include "tests/objectfile/SystemCallFaults.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::RunWith;
using testsupport::TCliResult;
using testsupport::TTempDir;
using testsupport::WriteBytes;

const std::string OldContent = "alter Inhalt\r\n";

TEST(TableFaultsTest, AFailingCallEndsItsRowWithItsMessageAndSparesOthersFiles) {
  SetDecimalSeparator(',');
  const std::string written = "2 Dateien geschrieben\n";
  const struct {
    TFault Fault;  // a.qvlobj is written first, b.qvlobj second
    int Status;
    std::string Err;  // "@" stands for the table's path
    bool AWritten;
    bool BOld;  // b.qvlobj keeps its old bytes
  } cases[] = {
      {{TCall::Count, 0, 0}, 0, "2 Dateien geschrieben\n", true, false},
      // Another writer holds b.qvlobj: its bytes stay, the row reports the sharing violation,
      // and the table stops there, naming the rows written before.
      {{TCall::FcntlLock, 2, EAGAIN},
       3,
       "Zeile 3 (b.qvlobj): E/A-Fehler 32.\nAbgebrochen; vorher geschrieben: Zeile 2 (a.qvlobj)\n"
       "1 Datei geschrieben\n",
       true,
       true},
      {{TCall::Ftruncate, 2, EIO},
       3,
       "Zeile 3 (b.qvlobj): E/A-Fehler 1117.\nAbgebrochen; vorher geschrieben: Zeile 2 (a.qvlobj)\n"
       "1 Datei geschrieben\n",
       true,
       true},
      {{TCall::Write, 1, ENOSPC},
       3,
       "Zeile 2 (a.qvlobj): E/A-Fehler 112.\nAbgebrochen; vorher keine Zeile geschrieben\n"
       "0 Dateien geschrieben\n",
       false,
       true},
      // The table's own calls: reading and rewinding its descriptor, looking and opening
      // beneath its folder. A failure in the check or in a reading writes nothing; an
      // interrupted call is made again.
      {{TCall::Read, 1, EINTR}, 0, written, true, false},
      {{TCall::Openat, 1, EINTR}, 0, written, true, false},
      // A kernel without openat2 for b.qvlobj, which exists: the walk opens it.
      {{TCall::Openat2, 2, ENOSYS}, 0, written, true, false},
      {{TCall::Read, 1, EIO},
       66,
       "Tabelle \"@\" kann nicht gelesen werden\n0 Dateien geschrieben\n",
       false,
       true},
      // Rewinding for the writing fails: what was checked is not read again, nothing written.
      {{TCall::Lseek, 3, EIO},
       66,
       "Tabelle \"@\" kann nicht gelesen werden\n0 Dateien geschrieben\n",
       false,
       true},
      // The check cannot look at a.qvlobj.
      {{TCall::Fstatat, 1, EIO},
       3,
       "Zeile 2 (a.qvlobj): E/A-Fehler 1117.\n0 Dateien geschrieben\n",
       false,
       true},
      // New a.qvlobj cannot be created beneath the folder (the first openat finds it missing).
      {{TCall::Openat, 2, EACCES},
       3,
       "Zeile 2 (a.qvlobj): Dateizugriff verweigert.\nAbgebrochen; vorher keine Zeile "
       "geschrieben\n0 Dateien geschrieben\n",
       false,
       true},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    const fs::path table = dir.Path() / "t.csv";
    WriteBytes(table, "Datei;Abstand 1\na.qvlobj;4,5\nb.qvlobj;10\n");
    WriteBytes(dir.Path() / "b.qvlobj", OldContent);
    TCliResult result{};
    int calls = 0;
    {
      TPlantedFault fault(c.Fault);
      result = RunWith({"--table", table.string()});
      calls = c.Fault.Call == TCall::Count ? 0 : TPlantedFault::Count(c.Fault.Call);
    }
    const std::string where = c.Fault.Call == TCall::Count
                                  ? std::string("no fault")
                                  : std::string(NameOf(c.Fault.Call)) + " #" +
                                        std::to_string(c.Fault.Nth) + " errno " +
                                        std::to_string(c.Fault.Error);
    std::string err = c.Err;
    if (const std::size_t at = err.find('@'); at != std::string::npos) {
      err.replace(at, 1, table.string());
    }
    EXPECT_GE(calls, c.Fault.Nth) << where << ": the planted call never came";
    EXPECT_EQ(result.Status, c.Status) << where;
    EXPECT_EQ(result.Err, err) << where;
    EXPECT_EQ(fs::exists(dir.Path() / "a.qvlobj") && fs::file_size(dir.Path() / "a.qvlobj") > 0,
              c.AWritten)
        << where;
    EXPECT_EQ(ReadBytes(dir.Path() / "b.qvlobj") == OldContent, c.BOld) << where;
  }
}

// The current folder for the length of a test.
class TCurrentFolder {
 public:
  explicit TCurrentFolder(const fs::path& folder) : before_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~TCurrentFolder() { fs::current_path(before_); }
  TCurrentFolder(const TCurrentFolder&) = delete;
  TCurrentFolder& operator=(const TCurrentFolder&) = delete;

 private:
  fs::path before_;
};

// A table from a pipe, copied to the spool as it is read: its names lead from the current
// folder. A failing read or spool writes nothing.
TEST(TableFaultsTest, AStreamedTableThatCannotBeReadOrSpooledWritesNothing) {
  SetDecimalSeparator(',');
  const struct {
    TFault Fault;
    int Status;
    std::string Err;  // "@" stands for the pipe's name
  } cases[] = {
      {{TCall::Count, 0, 0}, 0, "2 Dateien geschrieben\n"},
      {{TCall::Read, 1, EINTR}, 0, "2 Dateien geschrieben\n"},
      {{TCall::Read, 1, EIO},
       66,
       "Tabelle \"@\" kann nicht gelesen werden\n0 Dateien geschrieben\n"},
      // Reads 1, 3 and 4 take the pipe's bytes and its end, 2 the spool's first bytes between
      // them; 5 reads the spool for the check.
      {{TCall::Read, 5, EIO},
       66,
       "Tabelle \"@\" kann nicht gelesen werden\n0 Dateien geschrieben\n"},
      {{TCall::Fopencookie, 1, ENOMEM},
       66,
       "Der temporäre Ordner (TMPDIR) ist voll oder nicht beschreibbar; dort wird eine Tabelle "
       "aus einem Datenstrom zwischengespeichert\n0 Dateien geschrieben\n"},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    const TCurrentFolder current(dir.Path());
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = "Datei;Abstand 1\na.qvlobj;4,5\nb.qvlobj;10\n";
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    const std::string name = "/dev/fd/" + std::to_string(ends[0]);
    TCliResult result{};
    int calls = 0;
    {
      TPlantedFault fault(c.Fault);
      result = RunWith({"--table", name});
      calls = c.Fault.Call == TCall::Count ? 0 : TPlantedFault::Count(c.Fault.Call);
    }
    ::close(ends[0]);
    const std::string where =
        c.Fault.Call == TCall::Count
            ? std::string("no fault")
            : std::string(NameOf(c.Fault.Call)) + " errno " + std::to_string(c.Fault.Error);
    std::string err = c.Err;
    if (const std::size_t at = err.find('@'); at != std::string::npos) {
      err.replace(at, 1, name);
    }
    EXPECT_GE(calls, c.Fault.Nth) << where << ": the planted call never came";
    EXPECT_EQ(result.Status, c.Status) << where;
    EXPECT_EQ(result.Err, err) << where;
    EXPECT_EQ(fs::exists(dir.Path() / "a.qvlobj"), c.Status == 0) << where;
    EXPECT_EQ(fs::exists(dir.Path() / "b.qvlobj"), c.Status == 0) << where;
  }
}

}  // namespace
}  // namespace drahtolin
