// drahtolin-cli --table when a system call fails under a row, through the system-call table:
// the row's message, the run's status and count, and what each row's file holds afterwards.
// Another writer's file is never truncated or removed.
#include <gtest/gtest.h>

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
  const struct {
    TFault Fault;  // a.qvlobj is written first, b.qvlobj second
    int Status;
    const char* Err;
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
  };
  for (const auto& c : cases) {
    TTempDir dir;
    const fs::path table = dir.Path() / "t.csv";
    WriteBytes(table, "Datei;Abstand 1\na.qvlobj;4,5\nb.qvlobj;10\n");
    WriteBytes(dir.Path() / "b.qvlobj", OldContent);
    TCliResult result{};
    {
      TPlantedFault fault(c.Fault);
      result = RunWith({"--table", table.string()});
    }
    const std::string where = c.Fault.Call == TCall::Count ? std::string("no fault")
                                                           : std::string(NameOf(c.Fault.Call)) +
                                                                 " #" + std::to_string(c.Fault.Nth);
    EXPECT_EQ(result.Status, c.Status) << where;
    EXPECT_EQ(result.Err, c.Err) << where;
    EXPECT_EQ(fs::exists(dir.Path() / "a.qvlobj") && fs::file_size(dir.Path() / "a.qvlobj") > 0,
              c.AWritten)
        << where;
    EXPECT_EQ(ReadBytes(dir.Path() / "b.qvlobj") == OldContent, c.BOld) << where;
  }
}

}  // namespace
}  // namespace drahtolin
