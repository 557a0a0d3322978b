// drahtolin-cli --table where the table, its folder or its names try to lead the writing
// elsewhere, or where the writing would meet what the check did not see: each case the check
// must stop before anything is written, answering as a single run in the table's folder does.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"
#include "tests/cli/TableBoundsFixture.h"
#include "tests/objectfile/UnprivilegedRun.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;
using testsupport::EntriesBelow;
using testsupport::ReadBytes;
using testsupport::RunWith;
using testsupport::TCliResult;
using testsupport::TTempDir;
using testsupport::WriteBytes;

constexpr const char* Header = "Datei;Abstand 1\n";

// The standard input read from fd for the lifetime; the process's own one again afterwards.
class TStandardInputFrom {
 public:
  explicit TStandardInputFrom(int fd) : saved_(::dup(STDIN_FILENO)) {
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
  }
  ~TStandardInputFrom() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
    std::clearerr(stdin);
  }
  TStandardInputFrom(const TStandardInputFrom&) = delete;
  TStandardInputFrom& operator=(const TStandardInputFrom&) = delete;

 private:
  int saved_;
};

// A pipe that holds bytes (a small table) and then its end.
int PipeOf(const std::string& bytes) {
  int ends[2];
  if (::pipe(ends) != 0) {
    return -1;
  }
  const ssize_t written = ::write(ends[1], bytes.data(), bytes.size());
  ::close(ends[1]);
  return written == static_cast<ssize_t>(bytes.size()) ? ends[0] : -1;
}

class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const fs::path& folder)
      : saved_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    fs::current_path(folder);
  }
  ~ScopedCurrentFolder() {
    if (::fchdir(saved_) != 0) {
      std::abort();
    }
    ::close(saved_);
  }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  int saved_;
};

class TableBoundsTest : public testsupport::TTableBoundsFixture {
 protected:
  // What a single run answers for the name from the table's folder.
  int SingleStatus(const std::string& name) {
    const ScopedCurrentFolder inTable(t_);
    return RunWith({"--gaps=4,5", "--output=" + name}).Status;
  }
};

// Each row: a table whose first row is good and whose last is the case; nothing of it may be
// written, and nothing outside the folder is touched.
TEST_F(TableBoundsTest, ARowThatTheWritingWouldNotWriteStopsTheTableBeforeAnything) {
  struct TCase {
    const char* Says;
    std::string Row;
    std::function<void(const fs::path&)> Prepare;
    int Status;
    std::string Message;  // "" where the single run's message is the row's
  };
  const std::string outside =
      "liegt außerhalb des Ordners der Tabelle; --allow-outside erlaubt das";
  const std::string longPart = std::string(250, 'a') + ".qvlobj";  // 257 bytes and characters
  std::string umlauts;
  for (int i = 0; i < 128; ++i) {
    umlauts += "\u00E4";  // 256 bytes, 128 characters
  }
  const TCase cases[] = {
      {"a name that climbs out", "../out/escape.qvlobj", nullptr, 65, outside},
      {"a backslash leads out on every platform", "..\\x.qvlobj", nullptr, 65, outside},
      {"a leading backslash", "\\x.qvlobj", nullptr, 65, outside},
      {"a hard link to a file outside", "h.qvlobj",
       [this](const fs::path& t) { fs::create_hard_link(out_ / "victim.txt", t / "h.qvlobj"); }, 65,
       "hat mehr als einen Namen (harte Verknüpfungen), einer kann außerhalb des Ordners der "
       "Tabelle liegen; --allow-outside erlaubt das"},
      {"a link to a file outside", "l.qvlobj",
       [](const fs::path& t) { fs::create_symlink("../out/victim.txt", t / "l.qvlobj"); }, 65,
       outside},
      {"a link into a sibling folder of a like name", "s.qvlobj",
       [](const fs::path& t) {
         fs::create_directories(t.parent_path() / "t2");
         fs::create_symlink("../t2/x.qvlobj", t / "s.qvlobj");
       },
       65, outside},
      {"a dangling link", "d.qvlobj",
       [](const fs::path& t) { fs::create_symlink("nowhere.qvlobj", t / "d.qvlobj"); }, 3, ""},
      {"'..' over the table", "t.csv/../x.qvlobj", nullptr, 3, ""},
      {"'..' over a missing folder", "nosub/../x.qvlobj", nullptr, 3, ""},
      {"a trailing '/.' over a file", "alt.qvlobj/.",
       [](const fs::path& t) { WriteBytes(t / "alt.qvlobj", "alt"); }, 3, ""},
      {"a name part over the file system's limit", umlauts + ".qvlobj", nullptr, 3, ""},
      {"a name part of 257 bytes", longPart, nullptr, 3, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Says);
    fs::remove_all(t_);
    fs::create_directories(t_);
    if (c.Prepare) {
      c.Prepare(t_);
    }
    const std::set<std::string> before = EntriesBelow(dir_.Path());
    WriteBytes(t_ / "t.csv", std::string(Header) + "gut.qvlobj;4,5\n" + c.Row + ";4,5\n");
    const TCliResult result = RunWith({"--table", (t_ / "t.csv").string()});
    EXPECT_EQ(result.Status, c.Status) << result.Err;
    if (!c.Message.empty()) {
      EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    } else {
      EXPECT_EQ(SingleStatus(c.Row), c.Status);
    }
    std::set<std::string> expected = before;
    expected.insert("t/t.csv");
    EXPECT_EQ(EntriesBelow(dir_.Path()), expected);
    EXPECT_EQ(ReadBytes(out_ / "victim.txt"), "keep");
  }
}

// A folder this user may not search is found by the check (root searches any).
TEST_F(TableBoundsTest, AFolderWithoutSearchPermissionStopsTheTableBeforeAnything) {
  testsupport::AsUnprivilegedUser(dir_.Path(), [&] {
    const fs::path t = dir_.Path() / "eigen";
    fs::create_directories(t / "zu");
    WriteBytes(t / "t.csv", std::string(Header) + "gut.qvlobj;4,5\nzu/x.qvlobj;4,5\n");
    fs::permissions(t / "zu", fs::perms::owner_read | fs::perms::owner_write);
    const TCliResult result = RunWith({"--table", (t / "t.csv").string()});
    EXPECT_EQ(result.Status, 3) << result.Err;
    EXPECT_EQ(result.Err,
              "Zeile 3 (zu/x.qvlobj): Dateizugriff verweigert.\n0 Dateien geschrieben\n");
    EXPECT_FALSE(fs::exists(t / "gut.qvlobj"));
    fs::permissions(t / "zu", fs::perms::owner_all);
  });
}

// The table behind a descriptor is the file the descriptor reads: a regular file has its own
// folder and is itself no target; a pipe's names lead from the current folder, which must
// exist.
TEST_F(TableBoundsTest, ATableBehindADescriptorIsTheFileItReads) {
  const std::string table = std::string(Header) + "drahtolin-zeile.qvlobj;4,5\n";
  WriteBytes(t_ / "t.csv", table);
  const ScopedCurrentFolder elsewhere(out_);
  for (const std::string name : {"/dev/stdin", "/proc/self/fd/0", "-"}) {
    SCOPED_TRACE(name);
    fs::remove(t_ / "drahtolin-zeile.qvlobj");
    const TStandardInputFrom in(::open((t_ / "t.csv").c_str(), O_RDONLY | O_CLOEXEC));
    const TCliResult result = RunWith({"--table", name});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(fs::exists(t_ / "drahtolin-zeile.qvlobj"));
  }
  {
    const int fd = ::open((t_ / "t.csv").c_str(), O_RDONLY | O_CLOEXEC);
    const TCliResult result = RunWith({"--table", "/dev/fd/" + std::to_string(fd)});
    ::close(fd);
    EXPECT_EQ(result.Status, 0) << result.Err;
  }
  EXPECT_EQ(EntriesBelow(out_), std::set<std::string>{"victim.txt"});

  // A link to a table elsewhere is used in the link's folder, as ever.
  fs::create_directories(dir_.Path() / "l");
  fs::create_symlink("../t/t.csv", dir_.Path() / "l" / "t.csv");
  {
    const TCliResult result = RunWith({"--table", (dir_.Path() / "l" / "t.csv").string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(fs::exists(dir_.Path() / "l" / "drahtolin-zeile.qvlobj"));
  }

  // The table itself, named by a row, through standard input.
  WriteBytes(t_ / "t.csv", std::string(Header) + "t.csv;4,5\n");
  {
    const TStandardInputFrom in(::open((t_ / "t.csv").c_str(), O_RDONLY | O_CLOEXEC));
    const TCliResult result = RunWith({"--table", "-"});
    EXPECT_EQ(result.Status, 65);
    EXPECT_EQ(result.Err,
              "Zeile 2 (t.csv): \"t.csv\" ist die Tabelle selbst\n0 Dateien geschrieben\n");
  }
  EXPECT_EQ(ReadBytes(t_ / "t.csv"), std::string(Header) + "t.csv;4,5\n");

  // A pipe in a current folder that is gone writes nowhere, "/" least of all.
  const fs::path gone = dir_.Path() / "weg";
  fs::create_directories(gone);
  {
    const ScopedCurrentFolder inGone(gone);
    fs::remove(gone);
    const TStandardInputFrom in(PipeOf(table));
    const TCliResult result = RunWith({"--table", "-"});
    EXPECT_EQ(result.Status, 66);
    EXPECT_EQ(result.Err, "Der aktuelle Ordner \"" + gone.string() +
                              "\" besteht nicht mehr\n0 Dateien geschrieben\n");
  }
  EXPECT_FALSE(fs::exists("/drahtolin-zeile.qvlobj"));
}

// A stream is copied as it is read, so the reader's limit on a cell ends an endless one; the
// copy lives where TMPDIR says, and its own failure says so.
TEST_F(TableBoundsTest, AStreamIsBoundedAndCopiedWhereTmpdirSays) {
  {
    const TCliResult result = RunWith({"--table", "/dev/zero"});
    EXPECT_EQ(result.Status, 65);
    EXPECT_EQ(result.Err, "Zeile 1: Feld 1 ist länger als 8192 Bytes\n0 Dateien geschrieben\n");
  }
  const char* saved = std::getenv("TMPDIR");
  const std::string previous = saved != nullptr ? saved : "";
  ::setenv("TMPDIR", (dir_.Path() / "fehlt").c_str(), 1);
  const TStandardInputFrom in(PipeOf(std::string(Header) + "x.qvlobj;4,5\n"));
  const TCliResult result = RunWith({"--table", "-"});
  if (saved != nullptr) {
    ::setenv("TMPDIR", previous.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_EQ(result.Status, 66);
  EXPECT_EQ(result.Err,
            "Der temporäre Ordner (TMPDIR) ist voll oder nicht beschreibbar; dort wird eine "
            "Tabelle aus einem Datenstrom zwischengespeichert\n0 Dateien geschrieben\n");
}

// The limit of 259 characters counts the name as the row gives it, as a single run from the
// folder counts it, not the folder's absolute path before it.
TEST_F(TableBoundsTest, TheNameLimitCountsTheRowsNameAsASingleRunDoes) {
  fs::path deep = t_;
  while (deep.string().size() < 240) {
    deep /= std::string(std::min<std::size_t>(40, 240 - deep.string().size() + 1), 'o');
  }
  fs::create_directories(deep);
  WriteBytes(deep / "t.csv", std::string(Header) + "x.qvlobj;4,5\n");
  const TCliResult result = RunWith({"--table", (deep / "t.csv").string()});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_TRUE(fs::exists(deep / "x.qvlobj"));
}

// A line end inside a number's cell shows as a character and splits no message.
TEST_F(TableBoundsTest, ControlCharactersOfNumberCellsAreShown) {
  WriteBytes(t_ / "t.csv", std::string(Header) + "x.qvlobj;\"4\n5\"\n");
  const TCliResult result = RunWith({"--table", (t_ / "t.csv").string()});
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Err,
            "Zeile 2 (x.qvlobj): Abstand 1: '4\u240A5' ist kein gültiger Gleitkommawert.\n"
            "0 Dateien geschrieben\n");
}

// Two names of one stream are two names of one file.
TEST_F(TableBoundsTest, TwoNamesOfTheStandardOutputAreRefused) {
  for (const std::string svg : {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    SCOPED_TRACE(svg);
    const TCliResult result = RunWith({"--gaps=4,5", "--output=-", "--svg=" + svg});
    EXPECT_EQ(result.Status, 64);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err,
              "drahtolin-cli: --output und --svg nennen dieselbe Datei\nHilfe: drahtolin-cli "
              "--help\n");
  }
}

}  // namespace
}  // namespace drahtolin
