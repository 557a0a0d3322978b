// Every error path of the object-file writer on POSIX, each call failing in turn through the
// system-call table: the message the run ends with and what the file holds afterwards. A
// refused lock must leave the file to whoever holds it, even one that this run created.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/objectfile/FaultRun.h"
#include "tests/objectfile/ObjectFileTestSupport.h"
#include "tests/objectfile/SystemCallFaults.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;
using testsupport::OldContent;
using testsupport::RunEndsWith;
using testsupport::WholeFaultRun;

enum class TBefore { Nothing, OldFile };

// The file's state after the run: missing, or its bytes.
struct TAfter {
  bool Exists;
  std::string Content;
};
const TAfter Missing{false, ""};
TAfter Holding(std::string content) {
  return {true, std::move(content)};
}

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

TEST(PosixFileErrorsTest, EachFailingCallEndsWithItsMessageAndLeavesTheFileAsSaid) {
  const struct {
    TFault Fault;
    TBefore Before;
    const char* Message;
    TAfter After;
  } cases[] = {
      // The first open looks for an existing file, the second creates one exclusively.
      {{TCall::Open, 1, EACCES}, TBefore::OldFile, "Dateizugriff verweigert", Holding(OldContent)},
      {{TCall::Open, 1, EINTR}, TBefore::OldFile, "", Holding(WholeFaultRun())},
      {{TCall::Open, 1, ELOOP}, TBefore::OldFile, "E/A-Fehler 1921", Holding(OldContent)},
      {{TCall::Open, 2, ENOSPC}, TBefore::Nothing, "E/A-Fehler 112", Missing},
      {{TCall::Open, 2, EINTR}, TBefore::Nothing, "", Holding(WholeFaultRun())},
      // Another program created the name in between: opened once more.
      {{TCall::Open, 2, EEXIST}, TBefore::Nothing, "", Holding(WholeFaultRun())},
      {{TCall::Fstat, 1, EIO}, TBefore::Nothing, "E/A-Fehler 1117", Missing},
      {{TCall::Fstat, 1, EIO}, TBefore::OldFile, "E/A-Fehler 1117", Holding(OldContent)},
      // A refused lock: another writer holds the file. Ours a moment ago, it is theirs now
      // and stays, neither truncated nor unlinked.
      {{TCall::FcntlLock, 1, EAGAIN}, TBefore::Nothing, "E/A-Fehler 32", Holding("")},
      {{TCall::FcntlLock, 1, EACCES}, TBefore::OldFile, "E/A-Fehler 32", Holding(OldContent)},
      {{TCall::FcntlLock, 1, EINTR}, TBefore::OldFile, "", Holding(WholeFaultRun())},
      // A file system without such locks is written all the same.
      {{TCall::FcntlLock, 1, ENOLCK}, TBefore::OldFile, "", Holding(WholeFaultRun())},
      {{TCall::FcntlLock, 1, EBADF}, TBefore::Nothing, "E/A-Fehler 6", Missing},
      {{TCall::FcntlLock, 1, EBADF}, TBefore::OldFile, "E/A-Fehler 6", Holding(OldContent)},
      {{TCall::Ftruncate, 1, EIO}, TBefore::OldFile, "E/A-Fehler 1117", Holding(OldContent)},
      {{TCall::Ftruncate, 1, EPERM}, TBefore::Nothing, "Dateizugriff verweigert", Missing},
      {{TCall::Ftruncate, 1, EINTR}, TBefore::OldFile, "", Holding(WholeFaultRun())},
      // A failed write leaves the blocks before it.
      {{TCall::Write, 1, ENOSPC}, TBefore::OldFile, "E/A-Fehler 112", Holding("")},
      {{TCall::Write, 2, EDQUOT},
       TBefore::Nothing,
       "E/A-Fehler 112",
       Holding(WholeFaultRun().substr(0, 128))},
      {{TCall::Write, 3, EFBIG},
       TBefore::Nothing,
       "E/A-Fehler 112",
       Holding(WholeFaultRun().substr(0, 256))},
      {{TCall::Write, 2, EIO},
       TBefore::OldFile,
       "E/A-Fehler 1117",
       Holding(WholeFaultRun().substr(0, 128))},
      {{TCall::Write, 1, EINTR}, TBefore::Nothing, "", Holding(WholeFaultRun())},
      {{TCall::Write, 2, 0}, TBefore::Nothing, "", Holding(WholeFaultRun())},  // short
      {{TCall::Close, 1, EIO}, TBefore::Nothing, "E/A-Fehler 1117", Holding(WholeFaultRun())},
      {{TCall::Close, 1, EINTR}, TBefore::Nothing, "", Holding(WholeFaultRun())},
  };
  testsupport::TTempDir dir;
  for (const auto& c : cases) {
    const std::string name = (dir.Path() / "kopf.qvlobj").string();
    fs::remove(name);
    if (c.Before == TBefore::OldFile) {
      std::ofstream(name, std::ios::binary) << OldContent;
    }
    const int descriptorsBefore = OpenDescriptors();
    std::string message;
    int planted = 0;
    {
      TPlantedFault fault(c.Fault);
      message = RunEndsWith(name);
      planted = TPlantedFault::Count(c.Fault.Call);
    }
    const std::string where =
        std::string(NameOf(c.Fault.Call)) + " #" + std::to_string(c.Fault.Nth) + " errno " +
        std::to_string(c.Fault.Error) + (c.Before == TBefore::OldFile ? " over an old file" : "");
    ASSERT_GE(planted, c.Fault.Nth) << where << ": the planted call never came";
    EXPECT_EQ(message, c.Message) << where;
    EXPECT_EQ(fs::exists(name), c.After.Exists) << where;
    if (c.After.Exists) {
      EXPECT_EQ(testsupport::ReadBytes(name), c.After.Content) << where;
    }
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore) << where << ": a descriptor left open";
  }
}

// --output=-: the copy of the standard output that the writer closes.
TEST(PosixFileErrorsTest, TheStandardOutputsCopyFailsWithItsNumber) {
  const struct {
    int Error;
    int Code;
  } cases[] = {{EMFILE, errorcode::TooManyOpenFiles}, {EBADF, 6}, {EINVAL, 87}};
  for (const auto& c : cases) {
    TFileHandle handle = -1;
    const int descriptorsBefore = OpenDescriptors();
    {
      TPlantedFault fault({TCall::FcntlNumber, 1, c.Error});
      EXPECT_EQ(DuplicateStandardOutput(handle), c.Code) << "errno " << c.Error;
    }
    EXPECT_EQ(handle, -1) << "errno " << c.Error;
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore) << "errno " << c.Error;
  }
}

}  // namespace
}  // namespace drahtolin
