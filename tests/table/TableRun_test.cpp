// A table's run over a file system in memory: what each row writes, byte for byte against a
// single run of the texts it means, what it reports, and what it must never write.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "generator/DecimalSeparator.h"
#include "generator/GenerateHeadspan.h"
#include "table/ShownText.h"
#include "table/TableRun.h"
#include "tests/table/MemoryFileSystem.h"
#include "text/Utf8.h"

namespace drahtolin {
namespace {

using testsupport::TMemoryFileSystem;
using TFiles = std::map<std::string, std::string>;

// Reports as "LINE: text", one per line, cell notices before messages.
class TCollectingObserver final : public TTableObserver {
 public:
  void RowChecked(const TRowResult& row) override { Add(row); }
  void RowFailedWriting(const TRowResult& row) override { Add(row); }
  // Grows across runs. A test that runs more than one table and compares reports has to clear it
  // in between.
  std::string Reports;

 private:
  void Add(const TRowResult& row) {
    for (const std::string& text : row.CellNotices) {
      Reports += std::to_string(row.Line) + ": " + text + "\n";
    }
    for (const std::string& text : row.Messages) {
      Reports += std::to_string(row.Line) + ": " + text + "\n";
    }
  }
};

// Drops what the generator says to its host, because SingleRun is after the bytes of the file
// alone.
class TSilentHost final : public THeadspanHost {
 public:
  void ShowNotice(const std::string&) override {}
  void SetGapText(int, const std::string&) override {}
};

// The bytes a single run of these texts writes.
std::string SingleRun(std::vector<std::string> gaps, const std::string& sag = "4,2") {
  // A file system of its own keeps the expected bytes apart from whatever the fixture's fs_ holds.
  // The numbers are texts with a comma, so call this only once SetUp has set the decimal
  // separator.
  TMemoryFileSystem fileSystem;
  THeadspanInput input;
  // Gaps not given keep their default. The list must not be longer than GapTexts, since nothing
  // here checks the index.
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    input.GapTexts[i] = gaps[i];
  }
  input.SagText = sag;
  input.FileNameText = "/single.qvlobj";
  TSilentHost host;
  GenerateHeadspan(input, host, fileSystem);
  return fileSystem.Bytes("/single.qvlobj");
}

std::string Utf16LE(const std::string& utf8) {
  // The byte order mark comes first, then two bytes per character, low byte first: U+00F6 becomes
  // F6 00. No surrogate pairs are made, so the text must stay at or below U+FFFF.
  std::string bytes = "\xFF\xFE";
  for (const char32_t code : DecodeUtf8(utf8)) {
    bytes += static_cast<char>(code & 0xFF);
    bytes += static_cast<char>(code >> 8);
  }
  return bytes;
}

// The table lies in /t while the current folder is /else, so a row's file name resolved from the
// wrong folder shows up as a file in the wrong place. The victim in /else stands for everything a
// table must leave alone.
class TableRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(',');
    fs_.AddFolder("/t");
    fs_.AddFolder("/else");
    fs_.AddFile("/else/victim.txt", "keep");
    fs_.SetCurrentFolder("/else");
  }

  // Each case of a table starts from the fixture's own files and no reports.
  void StartAfresh() {
    // Replacing the whole file system also drops links, devices and a disk limit that the case
    // before set up. SetUp then has to run again, because the new one has no folders.
    fs_ = TMemoryFileSystem();
    SetUp();
    observer_.Reports.clear();
  }

  // Stores the table under its absolute path but names it relative to /else, so each run also has
  // to resolve a table path with ".." in it.
  TTableResult Run(const std::string& table, bool keepGoing = false, bool allowOutside = false) {
    fs_.AddFile("/t/t.csv", table);
    TTableOptions options;
    options.TablePath = "../t/t.csv";
    options.KeepGoing = keepGoing;
    options.AllowOutside = allowOutside;
    return RunHeadspanTable(options, fs_, observer_);
  }

  // Every file but the table and the one outside.
  TFiles Written() const {
    // Works on a copy, so erasing leaves fs_ as it is. If the victim were gone, the [] below would
    // insert an empty text and the comparison would fail.
    TFiles files = fs_.Files();
    files.erase("/t/t.csv");
    EXPECT_EQ(files["/else/victim.txt"], "keep");
    files.erase("/else/victim.txt");
    return files;
  }

  TMemoryFileSystem fs_;
  TCollectingObserver observer_;
};

// The same two headspans as LibreOffice Calc and Excel export them.
TEST_F(TableRunTest, SpreadsheetExportsWriteWhatTheirRowsMean) {
  // The row of bare semicolons is a blank line of the sheet: it gives no file and no report, and
  // Rows stays at 2.
  const std::string padded =
      "Datei;Durchhang;Abstand 1;Abstand 2;Abstand 3;Abstand 4\r\n"
      "a.qvlobj;4,2;4,5;4,5;;\r\n"
      ";;;;;\r\n"
      "b.qvlobj;3,8;3,5;3,5;4;\r\n";
  // Every entry must give the same two files. In the one with " 0 ;7" the zero ends the gaps, so
  // the 7 after it does not count and a.qvlobj still has two. The 5,35 under Fahrdrahthöhe gives
  // the same bytes as a run that leaves that text out.
  const std::string cases[] = {
      padded,
      // Gaps formatted 0,00: an unused gap is a zero, not another track.
      "Datei;Durchhang;Abstand 1;Abstand 2;Abstand 3;Abstand 4\r\n"
      "a.qvlobj;4,2;4,5;4,5;0,00;0,00\r\n"
      "b.qvlobj;3,8;3,5;3,5;4;0,0\r\n",
      "Datei;Durchhang;Abstand 1;Abstand 2;Abstand 3;Abstand 4\n"
      "a.qvlobj;4,2;4,5;4,5; 0 ;7\n"
      "b.qvlobj;3,8;3,5;3,5;4;0\n",
      "\xEF\xBB\xBF" + padded,
      // CR alone, as old Mac exports end their lines; quotes around every cell.
      "\"Datei\";\"Durchhang\";\"Abstand 1\";\"Abstand 2\";\"Abstand 3\"\r"
      "\"a.qvlobj\";\"4,2\";\"4,5\";\"4,5\";\"\"\r\r"
      "\"b.qvlobj\";\"3,8\";\"3,5\";\"3,5\";\"4\"\r",
      // Windows-1252, with its column name in it.
      "Datei;Fahrdrahth\xF6he;Durchhang;Abstand 1;Abstand 2;Abstand 3\r\n"
      "a.qvlobj;5,35;4,2;4,5;4,5;\r\n"
      "b.qvlobj;5,35;3,8;3,5;3,5;4\r\n",
      // "Unicode text": UTF-16 with its byte order mark.
      Utf16LE(padded),
  };
  const TFiles expected = {{"/t/a.qvlobj", SingleRun({"4,5", "4,5"})},
                           {"/t/b.qvlobj", SingleRun({"3,5", "3,5", "4"}, "3,8")}};
  for (const std::string& table : cases) {
    SCOPED_TRACE(table);
    fs_.AddFolder("/t");
    // Empties what the case before wrote; otherwise a case that writes nothing would pass on the
    // old bytes. Written() returns a copy, so adding files inside the loop does not disturb it.
    for (const auto& [path, bytes] : Written()) {
      fs_.AddFile(path, "");
    }
    observer_.Reports.clear();
    const TTableResult result = Run(table);
    EXPECT_EQ(result.State, TTableResult::TState::Run) << result.Message;
    // Written as the first failure means that no row failed.
    EXPECT_EQ(result.FirstFailure, TRowEnd::Written);
    EXPECT_EQ(result.Rows, 2u);
    EXPECT_EQ(result.FilesWritten, 2);
    EXPECT_EQ(Written(), expected);
  }
}

TEST_F(TableRunTest, EmptyCellsThatNeedATextAreNoticesThatNameTheirColumn) {
  const TTableResult result =
      Run("Datei;Durchhang;Fahrdrahth\u00F6he;Tragseilabstand;Abstand 1\r\n"
          "a.qvlobj;;5,35;;10\r\n"
          ";4,2;;2,4;10\r\n"
          "c.qvlobj;4,2;5,35;2,4;10\r\n",
          true);
  EXPECT_EQ(result.FirstFailure, TRowEnd::Notice);
  // Lines count from the header as 1. Within a row the notices follow the order of the columns,
  // and each empty cell gets its own.
  EXPECT_EQ(observer_.Reports,
            "2: Spalte \u201EDurchhang\u201C: leer\n"
            "2: Spalte \u201ETragseilabstand\u201C: leer\n"
            "3: Spalte \u201EDatei\u201C: leer\n"
            "3: Spalte \u201EFahrdrahth\u00F6he\u201C: leer\n");
  EXPECT_EQ(Written(), (TFiles{{"/t/c.qvlobj", SingleRun({"10"})}}));
}

// A text that is no number is reported with its column: the first that holds it in the order a
// run reads them (the height before the sag, though the sag's column stands first).
TEST_F(TableRunTest, TextsThatAreNoNumberNameTheirColumn) {
  Run("Datei;Durchhang;Fahrdrahth\u00F6he;Tragseilabstand;Abstand 1;Abstand 2;Abstand 3\r\n"
      "a.qvlobj;4,2;x;2,4;4,5;4,5;4,5\r\n"
      "b.qvlobj;4,2;5,35;2,4;4,5;4,5;1,2,3\r\n"
      "c.qvlobj;y;5,35;2,4;4,5;4,5;4,5\r\n"
      "d.qvlobj;4,2;5,35;z;4,5;4,5;4,5\r\n"
      "e.qvlobj;q;q;2,4;4,5;4,5;4,5\r\n",
      true);
  const std::string refused = " ist kein g\u00FCltiger Gleitkommawert.\n";
  EXPECT_EQ(observer_.Reports, "2: Fahrdrahth\u00F6he: 'x'" + refused + "3: Abstand 3: '1,2,3'" +
                                   refused + "4: Durchhang: 'y'" + refused +
                                   "5: Tragseilabstand: 'z'" + refused +
                                   "6: Fahrdrahth\u00F6he: 'q'" + refused);
  EXPECT_TRUE(Written().empty());
}

// Names that would write outside the table's folder, over the table, over another row's file
// or onto a device: the table is unusable, and nothing at all is written.
TEST_F(TableRunTest, NamesThatMustNotBeWrittenMakeTheTableUnusable) {
  const struct {
    const char* Rows;
    std::function<void(TMemoryFileSystem&)> Setup;
    // True in the cases that aim at the table itself: leave to write outside does not lift that
    // ban.
    bool AllowOutside;
    const char* Reports;
  } cases[] = {
      {"d.qvlobj;10\r\n", [](auto& fs) { fs.AddLink("/t/d.qvlobj", "../else/victim.txt"); }, false,
       "2: \"d.qvlobj\" liegt au\u00DFerhalb des Ordners der Tabelle; --allow-outside erlaubt "
       "das\n"},
      {"sub/x.qvlobj;10\r\n", [](auto& fs) { fs.AddLink("/t/sub", "/else"); }, false,
       "2: \"sub/x.qvlobj\" liegt au\u00DFerhalb des Ordners der Tabelle; --allow-outside "
       "erlaubt das\n"},
      {"x.qvlobj;10\r\nsub/x.qvlobj;10\r\n", [](auto& fs) { fs.AddLink("/t/sub", "."); }, false,
       "3: \"sub/x.qvlobj\" ist dieselbe Datei wie in Zeile 2\n"},
      {"h1;10\r\nh2;10\r\n",
       [](auto& fs) {
         // The two paths share no spelling and no link to follow, so only the identity of the file
         // behind them can tell that they are one. The later row is the one reported.
         fs.AddFile("/t/h1", "");
         fs.AddHardLink("/t/h2", "/t/h1");
       },
       false, "3: \"h2\" ist dieselbe Datei wie in Zeile 2\n"},
      {"a.qvlobj;10\r\nt.csv;10\r\n", [](auto&) {}, true, "3: \"t.csv\" ist die Tabelle selbst\n"},
      {"../t/./t.csv;10\r\n", [](auto&) {}, true, "2: \"../t/./t.csv\" ist die Tabelle selbst\n"},
      {"link.qvlobj;10\r\n", [](auto& fs) { fs.AddLink("/t/link.qvlobj", "t.csv"); }, true,
       "2: \"link.qvlobj\" ist die Tabelle selbst\n"},
      {"NUL;10\r\nnul.qvlobj;10\r\nAux.qvlobj;10\r\nCOM1;10\r\nsub/lpt9 .txt;10\r\nCOM0;10\r\n",
       [](auto& fs) { fs.AddFolder("/t/sub"); }, false,
       "2: \"NUL\" ist ein Ger\u00E4tename (CON, PRN, AUX, NUL, COM1 bis COM9, LPT1 bis LPT9), "
       "keine Datei\n"
       "3: \"nul.qvlobj\" ist ein Ger\u00E4tename (CON, PRN, AUX, NUL, COM1 bis COM9, LPT1 bis "
       "LPT9), keine Datei\n"
       "4: \"Aux.qvlobj\" ist ein Ger\u00E4tename (CON, PRN, AUX, NUL, COM1 bis COM9, LPT1 bis "
       "LPT9), keine Datei\n"
       "5: \"COM1\" ist ein Ger\u00E4tename (CON, PRN, AUX, NUL, COM1 bis COM9, LPT1 bis LPT9), "
       "keine Datei\n"
       "6: \"sub/lpt9 .txt\" ist ein Ger\u00E4tename (CON, PRN, AUX, NUL, COM1 bis COM9, LPT1 "
       "bis LPT9), keine Datei\n"},
      {"fifo;10\r\n", [](auto& fs) { fs.AddDevice("/t/fifo"); }, false,
       "2: \"fifo\" ist keine gew\u00F6hnliche Datei (ein Ger\u00E4t, eine Pipe oder ein "
       "Socket)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rows);
    StartAfresh();
    // Runs before Run adds the table, so the link to t.csv points at nothing yet when it is made.
    c.Setup(fs_);
    const TFiles before = Written();
    const TTableResult result =
        Run(std::string("Datei;Abstand 1\r\n") + c.Rows, true, c.AllowOutside);
    EXPECT_TRUE(result.Refused);
    EXPECT_EQ(result.FilesWritten, 0);
    EXPECT_EQ(observer_.Reports, c.Reports);
    EXPECT_EQ(Written(), before);
  }
}

// Targets that writing would fail on are reported by the check, before anything is written.
TEST_F(TableRunTest, TheCheckSeesWhatWritingWouldMeet) {
  // Four ways for a target to fail: a file and a folder that refuse writing, a link into a folder
  // that does not exist, and a folder standing where the file should go.
  fs_.AddFile("/t/b.qvlobj", "alt", false);
  fs_.AddFolder("/t/ro", false);
  fs_.AddLink("/t/d.qvlobj", "fehlt/d.qvlobj");
  fs_.AddFolder("/t/ordner");
  const std::string table =
      "Datei;Zeichnung;Abstand 1\r\n"
      "a.qvlobj;;10\r\n"
      "b.qvlobj;;10\r\n"
      "ro/x.qvlobj;;10\r\n"
      "d.qvlobj;;10\r\n"
      "ordner;;10\r\n"
      "e.qvlobj;ro/e.svg;10\r\n"
      "f.qvlobj;;10\r\n";
  const std::string reports =
      "3: Dateizugriff verweigert.\n"
      "4: Dateizugriff verweigert.\n"
      "5: Ung\u00FCltiger Dateiname.\n"
      "6: Dateizugriff verweigert.\n"
      "7: Zeichnung \"ro/e.svg\": Dateizugriff verweigert.\n";
  const TTableResult stopped = Run(table);
  EXPECT_EQ(stopped.FirstFailure, TRowEnd::FileError);
  EXPECT_EQ(observer_.Reports, reports);
  EXPECT_EQ(Written(), (TFiles{{"/t/b.qvlobj", "alt"}}));

  observer_.Reports.clear();
  const TTableResult keptGoing = Run(table, true);
  EXPECT_EQ(keptGoing.FirstFailure, TRowEnd::FileError);
  EXPECT_EQ(observer_.Reports, reports);
  EXPECT_EQ(keptGoing.FilesWritten, 2);
  EXPECT_EQ(keptGoing.RowsWritten, 2u);
  // e.qvlobj is missing although its own path is writable: a drawing that cannot be written holds
  // back the whole row.
  EXPECT_EQ(Written(), (TFiles{{"/t/a.qvlobj", SingleRun({"10"})},
                               {"/t/b.qvlobj", "alt"},
                               {"/t/f.qvlobj", SingleRun({"10"})}}));
}

TEST_F(TableRunTest, ADiskThatFillsStopsTheTableAndTellsWhatWasWritten) {
  const std::string file = SingleRun({"10"});
  const struct {
    const char* Table;
    TRowEnd FirstFailure;
    std::size_t RowsWritten;
    const char* Reports;
  } cases[] = {
      {"Datei;Abstand 1\r\na.qvlobj;10\r\nb.qvlobj;10\r\nc.qvlobj;10\r\n", TRowEnd::FileError, 1,
       "3: E/A-Fehler 112.\n"},
      {"Datei;Abstand 1;Durchhang\r\na.qvlobj;10;4,2\r\nb.qvlobj;10;4,2\r\nc.qvlobj;10;0\r\n",
       TRowEnd::FileError, 1,
       "4: Hier darf keine Null stehen!\n"
       "3: E/A-Fehler 112.\n"},
      {"Datei;Abstand 1;Durchhang\r\nz.qvlobj;10;0\r\na.qvlobj;10;4,2\r\nb.qvlobj;10;4,2\r\n",
       TRowEnd::Notice, 1,
       "2: Hier darf keine Null stehen!\n"
       "4: E/A-Fehler 112.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Table);
    StartAfresh();
    // Room for one file and a block of the next.
    fs_.FillDiskAfter(file.size() + 128);
    // keepGoing carries the run past rows that fail the check, but not past a full disk: once
    // b.qvlobj fails, no further row is tried.
    const TTableResult result = Run(c.Table, true);
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.FirstFailure, c.FirstFailure);
    EXPECT_EQ(result.RowsWritten, c.RowsWritten);
    EXPECT_EQ(result.FilesWritten, 1);
    // Has to end the test on failure, since the next line reads the first element.
    ASSERT_EQ(result.ListedRowsWritten.size(), 1u);
    EXPECT_EQ(result.ListedRowsWritten[0].FileName, "a.qvlobj");
    EXPECT_EQ(observer_.Reports, c.Reports);
    EXPECT_EQ(fs_.Bytes("/t/a.qvlobj"), file);
    EXPECT_EQ(fs_.Nodes().count("/t/c.qvlobj"), 0u);
  }
}

TEST_F(TableRunTest, ATableFromAStreamNamesItsFilesFromTheCurrentFolder) {
  std::FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  const std::string table = "Datei;Abstand 1\nx.qvlobj;10\n";
  ASSERT_EQ(std::fwrite(table.data(), 1, table.size(), in), table.size());
  // The stream stands at its end after writing; without going back the run would read an empty
  // table.
  std::rewind(in);
  TTableOptions options;
  // No TablePath is set, so there is no table folder and the names start from /else.
  options.Input = in;
  const TTableResult result = RunHeadspanTable(options, fs_, observer_);
  std::fclose(in);
  EXPECT_EQ(result.State, TTableResult::TState::Run) << result.Message;
  EXPECT_EQ(result.FilesWritten, 1);
  EXPECT_EQ(Written(), (TFiles{{"/else/x.qvlobj", SingleRun({"10"})}}));
}

TEST_F(TableRunTest, TablesThatCannotBeUsedOrReadWriteNothing) {
  const struct {
    std::string Table;
    TTableResult::TState State;
    int Line;
    const char* Says;
  } cases[] = {
      {"Datei;Abstand 1\r\nS\u00FCd.qvlobj;10\r\nN\xF6rd.qvlobj;10\r\n",
       TTableResult::TState::Unusable, 3, "kein UTF-8"},
      {"Datei;Abstand 1\r\na.qvlobj;" + std::string(9000, '1') + "\r\n",
       TTableResult::TState::Unusable, 2, "Feld 2 ist l\u00E4nger als 8192 Bytes"},
      {"Datei;Abstand 1;;;\r\na.qvlobj;10;;;x\r\n", TTableResult::TState::Unusable, 2,
       "Feld 5 steht rechts der letzten Spalte"},
  };
  for (const auto& c : cases) {
    // Keeps the 9000 digits of the second case out of the failure output.
    SCOPED_TRACE(c.Table.substr(0, 60));
    const TTableResult result = Run(c.Table);
    EXPECT_EQ(result.State, c.State);
    EXPECT_EQ(result.Line, c.Line);
    EXPECT_NE(result.Message.find(c.Says), std::string::npos) << result.Message;
    EXPECT_EQ(Written(), TFiles{});
  }
  // A table that cannot be opened has a state of its own, apart from one that was read and
  // rejected.
  TTableOptions options;
  options.TablePath = "/t/fehlt.csv";
  EXPECT_EQ(RunHeadspanTable(options, fs_, observer_).State, TTableResult::TState::Unreadable);
}

TEST(ShownTextTest, ControlsBecomeVisibleAndLongTextsAreCut) {
  EXPECT_EQ(ShownText("a.qvlobj"), "a.qvlobj");
  // Controls below U+0020 move up by U+2400, so ESC (1B) shows as U+241B; DEL has its own picture,
  // U+2421. U+0085 has none and is spelled out.
  EXPECT_EQ(ShownText("\x1B[2K\r\u00DCber\t\x7F\u0085"),
            "\u241B[2K\u240D\u00DCber\u2409\u2421<U+0085>");
  // 80 characters but 160 bytes, which shows that the limit counts characters. One more and the
  // first 80 stay, followed by an ellipsis.
  std::string eighty;
  for (int i = 0; i < 80; ++i) {
    eighty += "\u00E4";
  }
  EXPECT_EQ(ShownText(eighty), eighty);
  EXPECT_EQ(ShownText(eighty + "x"), eighty + "\u2026");
  // The numbers are how many rows are listed and how many there are: 8999 - 20 leaves 8979 to
  // mention.
  EXPECT_EQ(RowListText("Zeile 2", 20, 20), "Zeile 2");
  EXPECT_EQ(RowListText("Zeile 2", 20, 8999), "Zeile 2 und 8979 weitere");
}

TEST_F(TableRunTest, CellTextsInReportsCannotMoveTheCursor) {
  Run("Datei;Abstand 1\r\n\"a\x1B[2K.qvlobj\";x\x1B[1A\r\n");
  EXPECT_EQ(observer_.Reports,
            "2: Abstand 1: 'x\u241B[1A' ist kein g\u00FCltiger Gleitkommawert.\n");
}

}  // namespace
}  // namespace drahtolin
