// A table's run on the real file system while someone changes the disk under it: the table
// saved again by rename during the check, a subfolder exchanged for a link to a folder
// outside during the writing. Each change is made at a chosen row through the run's own
// progress reports, every row in turn, so that a hundred runs meet every moment without
// depending on a scheduler.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "generator/DecimalSeparator.h"
#include "table/TableRun.h"
#include "tests/objectfile/ObjectFileTestSupport.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;
using testsupport::EntriesBelow;
using testsupport::ReadBytes;
using testsupport::TTempDir;
using testsupport::WriteBytes;

constexpr int Runs = 100;
constexpr int Rows = 10;

// Calls the change once, when the named phase reaches the row.
class TChangingObserver final : public TTableObserver {
 public:
  TChangingObserver(bool whileWriting, std::size_t row, std::function<void()> change)
      : whileWriting_(whileWriting), row_(row), change_(std::move(change)) {}
  void Checking(const TTableStep& step) override { At(!whileWriting_, step.Done); }
  void Writing(const TTableStep& step) override { At(whileWriting_, step.Done); }
  void RowFailedWriting(const TRowResult& row) override { Failed += row.Messages.size(); }
  std::size_t Failed = 0;

 private:
  void At(bool phase, std::size_t done) {
    if (phase && done == row_ && change_) {
      change_();
      change_ = nullptr;
    }
  }
  bool whileWriting_;
  std::size_t row_;
  std::function<void()> change_;
};

std::string TableOf(const std::string& prefix, int rows, const std::string& last = "") {
  std::string table = "Datei;Abstand 1\n";
  for (int i = 0; i < rows; ++i) {
    table += prefix + "r" + std::to_string(i) + ".qvlobj;4,5\n";
  }
  return table + last;
}

// A fresh table folder t/ beside out/, which no table in t/ may write into.
struct TRaceFolders {
  TRaceFolders() {
    fs::create_directories(T);
    fs::create_directories(Out);
  }
  TTempDir Dir;
  fs::path T = Dir.Path() / "t";
  fs::path Out = Dir.Path() / "out";
};

class TableRacesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(','); }

  TTableResult RunTable(const fs::path& table, TTableObserver& observer) {
    TTableOptions options;
    options.TablePath = table.string();
    return RunHeadspanTable(options, SystemTableFileSystem(), observer);
  }
};

// An editor saving the table by rename while it is checked: the rows checked are the rows
// written, through the one descriptor; the new table's rows (one leading out, one naming the
// table, one a duplicate) write nothing, and the new table stays as it was saved.
TEST_F(TableRacesTest, ATableSavedAgainDuringTheCheckIsWrittenAsChecked) {
  const std::string saved = TableOf("", Rows - 1,
                                    "../out/escape.qvlobj;4,5\n"
                                    "t.csv;4,5\n"
                                    "r1.qvlobj;4,5\n");
  for (int run = 0; run < Runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const TRaceFolders folders;
    const fs::path& t = folders.T;
    WriteBytes(t / "t.csv", TableOf("", Rows));
    TChangingObserver observer(false, static_cast<std::size_t>(run % Rows) + 1, [&] {
      WriteBytes(t / "neu.csv", saved);
      fs::rename(t / "neu.csv", t / "t.csv");
    });
    const TTableResult result = RunTable(t / "t.csv", observer);
    EXPECT_EQ(result.State, TTableResult::TState::Run);
    EXPECT_EQ(result.Rows, static_cast<std::size_t>(Rows));
    EXPECT_EQ(result.FilesWritten, Rows);
    EXPECT_EQ(EntriesBelow(folders.Out).size(), 0u);
    EXPECT_EQ(ReadBytes(t / "t.csv"), saved);
    EXPECT_EQ(EntriesBelow(t).size(), static_cast<std::size_t>(Rows) + 1);
  }
}

// The table written over in place, as a program that saves without rename does, during the
// check or during the writing: the run stops before any row it did not check, says so, and
// counts what it wrote.
TEST_F(TableRacesTest, ATableOverwrittenInPlaceStopsTheRunBeforeARowItDidNotCheck) {
  const std::string original = TableOf("", Rows);
  std::string overwritten = TableOf("", Rows - 1, "../out/escape.qvlobj;4,5\n");
  for (int run = 0; run < Runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const TRaceFolders folders;
    const fs::path& t = folders.T;
    WriteBytes(t / "t.csv", original);
    const bool whileWriting = run % 2 == 1;
    const std::size_t at = static_cast<std::size_t>(run / 2 % Rows) + 1;
    TChangingObserver observer(whileWriting, at, [&] {
      std::fstream file(t / "t.csv", std::ios::in | std::ios::out | std::ios::binary);
      file.write(overwritten.data(), static_cast<std::streamsize>(overwritten.size()));
    });
    const TTableResult result = RunTable(t / "t.csv", observer);
    EXPECT_EQ(result.State, TTableResult::TState::Unreadable);
    const std::size_t written = whileWriting ? at - 1 : 0;
    EXPECT_EQ(result.FilesWritten, static_cast<int>(written));
    EXPECT_EQ(EntriesBelow(t).size(), written + 1);
    EXPECT_EQ(EntriesBelow(folders.Out).size(), 0u);
  }
}

int ExchangeNames(const fs::path& first, const fs::path& second) {
  return static_cast<int>(
      ::syscall(SYS_renameat2, AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE));
}

// A subfolder exchanged for a link to a folder outside while the rows are written: the row
// that meets the link fails, the table stops there, and what it reports written is what the
// subfolder holds; nothing lands outside.
TEST_F(TableRacesTest, ASubfolderExchangedForALinkDuringTheWritingLeadsNowhereOutside) {
  for (int run = 0; run < Runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const TRaceFolders folders;
    const fs::path& t = folders.T;
    const fs::path& out = folders.Out;
    fs::create_directories(t / "sub");
    fs::create_directory_symlink("../out", t / "link");
    WriteBytes(t / "t.csv", TableOf("sub/", Rows));
    // Every other run replaces the files of a run before, with files of the same names
    // outside: the writer opens existing files there, new ones otherwise.
    const bool again = run % 2 == 0;
    for (int row = 0; again && row < Rows; ++row) {
      WriteBytes(t / "sub" / ("r" + std::to_string(row) + ".qvlobj"), "alt");
      WriteBytes(out / ("r" + std::to_string(row) + ".qvlobj"), "keep");
    }
    const std::size_t at = static_cast<std::size_t>(run % Rows) + 1;
    bool exchanged = false;
    TChangingObserver observer(true, at,
                               [&] { exchanged = ExchangeNames(t / "sub", t / "link") == 0; });
    const TTableResult result = RunTable(t / "t.csv", observer);
    ASSERT_TRUE(exchanged) << std::strerror(errno);
    EXPECT_EQ(EntriesBelow(out).size(), again ? static_cast<std::size_t>(Rows) : 0u);
    for (int row = 0; again && row < Rows; ++row) {
      EXPECT_EQ(ReadBytes(out / ("r" + std::to_string(row) + ".qvlobj")), "keep");
    }
    EXPECT_EQ(ReadBytes(t / "t.csv"), TableOf("sub/", Rows));
    // The subfolder lives on under the link's name, the rows before the change rewritten.
    EXPECT_EQ(EntriesBelow(t / "link").size(), again ? static_cast<std::size_t>(Rows) : at - 1);
    for (std::size_t row = 0; row + 1 < at; ++row) {
      EXPECT_NE(ReadBytes(t / "link" / ("r" + std::to_string(row) + ".qvlobj")), "alt");
    }
    EXPECT_EQ(result.FilesWritten, static_cast<int>(at - 1));
    EXPECT_EQ(result.RowsWritten, at - 1);
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.FirstFailure, TRowEnd::FileError);
    EXPECT_EQ(observer.Failed, 1u);
  }
}

}  // namespace
}  // namespace drahtolin
