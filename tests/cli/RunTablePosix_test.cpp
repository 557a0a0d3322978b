// drahtolin-cli --table, each row checked byte for byte against a single run of its texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drawing/HeadspanSvg.h"
#include "generator/DecimalSeparator.h"
#include "run/DrawingOfRun.h"
#include "tests/cli/CliTestSupport.h"
#include "tests/drawing/SvgTestSupport.h"
#include "tests/generator/HeadspanTestSupport.h"
#include "tests/objectfile/UnprivilegedRun.h"

namespace drahtolin {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::RunWith;
using testsupport::TCliResult;
using testsupport::TTempDir;
using testsupport::WriteBytes;

// The texts of one run as a row gives them, with the names as the row writes them.
struct TTexts {
  // The default sag and contact wire height are the program's own, written with a comma. A row
  // with those cells empty or missing can thus be given by its gaps and name alone and still
  // describe the same run.
  TTexts(std::vector<std::string> gaps, std::string file, std::string sag = "4,2",
         std::string contactWireHeight = "5,35", std::string drawing = "")
      : Gaps(std::move(gaps)),
        File(std::move(file)),
        Sag(std::move(sag)),
        ContactWireHeight(std::move(contactWireHeight)),
        Drawing(std::move(drawing)) {}
  // In the order of the tracks, from "Abstand 1" on, whatever the order of the table's columns.
  std::vector<std::string> Gaps;
  std::string File;
  std::string Sag;
  std::string ContactWireHeight;
  // No constructor argument sets it, so the single runs pass this default.
  std::string WireDistance = "2,4";
  std::string Drawing;  // "" for none
};

// Runs in another current folder for its lifetime.
class TCurrentFolder {
 public:
  // The current folder belongs to the whole process. The old one is stored before the change and
  // put back by the destructor, which also runs when an ASSERT leaves the test early.
  explicit TCurrentFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~TCurrentFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// Names are relative to the folder, as in "strecke/t.csv", and only regular files count. Tests can
// therefore create empty folders without changing the expected set, and a dangling link does not
// show up in it either.
std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files.insert(fs::relative(entry.path(), folder).string());
    }
  }
  return files;
}

// Works with two folders side by side: table_ holds the table and what it writes, single_ holds
// what the same texts give as single runs. They have to be apart because both use the same
// relative names, and neither may overwrite what the other is compared with.
class RunTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Also undoes the "." that a test further down puts in force, since the separator outlives the
    // fixture.
    SetDecimalSeparator(',');
    fs::create_directories(table_);
    fs::create_directories(single_);
  }

  // The name is the same each time, so a later case replaces the table of the one before, and the
  // expected sets of files name it as t.csv.
  std::string WriteTable(const std::string& bytes) {
    const fs::path path = table_ / "t.csv";
    WriteBytes(path, bytes);
    return path.string();
  }

  // The same texts run one by one, from a folder of their own, under the same relative names.
  TCliResult Single(const TTexts& texts) {
    std::string gaps;
    for (const std::string& gap : texts.Gaps) {
      gaps += (gaps.empty() ? "" : "/") + gap;
    }
    std::vector<std::string> arguments = {
        "--sag=" + texts.Sag, "--contact-wire-height=" + texts.ContactWireHeight,
        "--wire-distance=" + texts.WireDistance, "--gaps=" + gaps, "--output=" + texts.File};
    // An empty name stands for no drawing, and then the option is left out altogether instead of
    // being given an empty value.
    if (!texts.Drawing.empty()) {
      arguments.push_back("--svg=" + texts.Drawing);
    }
    // Entered only for the run, so that --output=a.qvlobj lands in single_ while the messages show
    // the name just as the table's row writes it.
    const TCurrentFolder inSingle(single_);
    return RunWith(arguments);
  }

  // What the table prints for a row: each line of the single run's messages behind its name.
  static std::string Reported(int line, const std::string& name, const std::string& messages) {
    std::string report;
    std::size_t start = 0;
    // Each line in messages has to end with "\n", because the search for it is what moves the loop
    // on. Two lines for row 7 give two lines that both begin with "Zeile 7 (d.qvlobj): "; an empty
    // text gives an empty report.
    while (start < messages.size()) {
      const std::size_t end = messages.find('\n', start);
      report += "Zeile " + std::to_string(line) + " (" + name +
                "): " + messages.substr(start, end - start) + "\n";
      start = end + 1;
    }
    return report;
  }

  // Every file of the single run is in the table's folder with the same bytes.
  void ExpectSameFiles(const TTexts& texts, const fs::path& tableFolder) {
    for (const std::string& name : {texts.File, texts.Drawing}) {
      if (name.empty()) {
        continue;
      }
      SCOPED_TRACE(name);
      ASSERT_TRUE(fs::exists(single_ / name));
      ASSERT_TRUE(fs::exists(tableFolder / name));
      EXPECT_EQ(ReadBytes(tableFolder / name), ReadBytes(single_ / name));
    }
  }

  // Declared first because the two folders below are built from its path, and members are
  // initialised in the order of declaration.
  TTempDir dir_;
  fs::path table_ = dir_.Path() / "strecke";
  fs::path single_ = dir_.Path() / "einzeln";
};

// The bytes a German spreadsheet writes: a byte order mark, CR LF, quoted cells (one with a
// ";", one with a quote), the columns in their own order and case, cells missing at the ends
// of rows, an empty line, one row that fails and one with two lines to report.
const std::string SpreadsheetTable =
    "\xEF\xBB\xBF"
    "Zeichnung; DATEI ;Durchhang;Abstand 2;\"Abstand 1\";fahrdrahth\u00F6he;Abstand 3;Abstand 4\r\n"
    "a.svg;a.qvlobj;4,2;4,5;4,5;5,35;0;0\r\n"
    ";\"b;1.qvlobj\";\"3,8\";3,5;3,5;5,5;4,0\r\n"
    ";c.qvlobj;4,2;4,5;10\r\n"
    "\r\n"
    ";bad.qvlobj;4,2;4,5;\"4\"\"5\";5,35;0;0\r\n"
    ";\"d.qvlobj\";4,2;0;4,5;5,35;3;2\r\n";

struct TRowTexts {
  int Line;
  TTexts Texts;
};

const std::vector<TRowTexts> SpreadsheetRows = {
    {2, {{"4,5", "4,5", "0", "0"}, "a.qvlobj", "4,2", "5,35", "a.svg"}},
    {3, {{"3,5", "3,5", "4,0", "0"}, "b;1.qvlobj", "3,8", "5,5"}},
    {4, {{"10", "4,5"}, "c.qvlobj"}},
    {6, {{"4\"5", "4,5", "0", "0"}, "bad.qvlobj"}},
    {7, {{"4,5", "0", "3", "2"}, "d.qvlobj"}},
};

TEST_F(RunTableTest, OneFailingRowWritesNothingAndKeepGoingWritesTheOthers) {
  std::string reports;
  std::vector<TTexts> good;
  for (const TRowTexts& row : SpreadsheetRows) {
    const TCliResult single = Single(row.Texts);
    EXPECT_EQ(single.Status, row.Texts.File == "bad.qvlobj" ? 2 : 0) << single.Err;
    // The expected report is built from the single runs' own messages, which ties the table to
    // saying the same about a row. The literal text below then fixes the wording itself.
    reports += Reported(row.Line, row.Texts.File, single.Err);
    if (single.Status == 0) {
      good.push_back(row.Texts);
    }
  }
  EXPECT_EQ(reports,
            "Zeile 2 (a.qvlobj): Hinweis: Hänger an Gleis 1 ist 0,00 m lang: das Gleis liegt "
            "in der Mitte der Spannweite\n"
            "Zeile 3 (b;1.qvlobj): Hinweis: Gleisabstand zwischen Gleis 1 und Gleis 2 ist "
            "3,50 m, weniger als 4,00 m\n"
            "Zeile 6 (bad.qvlobj): '4\"5' ist kein gültiger Gleitkommawert.\n"
            "Zeile 7 (d.qvlobj): Abstand 3: \"3\" durch \"0\" ersetzt\n"
            "Zeile 7 (d.qvlobj): Abstand 4: \"2\" durch \"0\" ersetzt\n");
  // The table names the cell whose text is no number as well; the single run has no column.
  reports.insert(reports.find("'4"), "Abstand 1: ");
  const std::string table = WriteTable(SpreadsheetTable);

  // Four of the five rows are good, yet none of them is written: without --keep-going one failing
  // row holds back the whole table, and its status becomes that of the run.
  const TCliResult stopped = RunWith({"--table", table});
  EXPECT_EQ(stopped.Status, 2);
  EXPECT_EQ(stopped.Out, "");
  EXPECT_EQ(stopped.Err, reports + "0 Dateien geschrieben\n");
  EXPECT_EQ(FilesBelow(table_), std::set<std::string>{"t.csv"});

  const TCliResult keptGoing = RunWith({"--table", table, "--keep-going"});
  EXPECT_EQ(keptGoing.Status, 2);
  EXPECT_EQ(keptGoing.Err, reports + "5 Dateien geschrieben\n");
  EXPECT_EQ(FilesBelow(table_), (std::set<std::string>{"t.csv", "a.qvlobj", "a.svg", "b;1.qvlobj",
                                                       "c.qvlobj", "d.qvlobj"}));
  for (const TTexts& texts : good) {
    ExpectSameFiles(texts, table_);
  }
}

TEST_F(RunTableTest, TwoNamesOfOneTargetMakeTheTableUnusable) {
  // The names are compared as targets, not as texts. The folder sub does not exist, and
  // "sub/../b.svg" still counts as b.svg. An object file can clash with a drawing, even with the
  // one of its own row, as in the last case.
  const struct {
    const char* Table;
    const char* Says;
  } cases[] = {
      {"Datei;Abstand 1\r\nd.qvlobj;10\r\n./d.qvlobj;10\r\n",
       "Zeile 3 (./d.qvlobj): \"./d.qvlobj\" ist dieselbe Datei wie in Zeile 2\n"},
      {"Datei;Zeichnung;Abstand 1\r\na.qvlobj;b.svg;10\r\nsub/../b.svg;;10\r\n",
       "Zeile 3 (sub/../b.svg): \"sub/../b.svg\" ist dieselbe Datei wie in Zeile 2\n"},
      {"Datei;Zeichnung;Abstand 1\r\na.qvlobj;./a.qvlobj;10\r\n",
       "Zeile 2 (a.qvlobj): \"./a.qvlobj\" ist dieselbe Datei wie in Zeile 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Table);
    // --keep-going does not help here: a clash of names refuses the whole table with 65, where a
    // failing row would only be passed over.
    const TCliResult result = RunWith({"--table", WriteTable(c.Table), "--keep-going"});
    EXPECT_EQ(result.Status, 65);
    EXPECT_EQ(result.Err, std::string(c.Says) + "0 Dateien geschrieben\n");
    EXPECT_EQ(FilesBelow(dir_.Path()), std::set<std::string>{"strecke/t.csv"});
  }
}

TEST_F(RunTableTest, ANameOutsideTheFolderIsRefusedUnlessAllowed) {
  const std::string table = WriteTable("Datei;Abstand 1\r\n../x.qvlobj;10\r\nok.qvlobj;10\r\n");
  const TCliResult refused = RunWith({"--table", table});
  EXPECT_EQ(refused.Status, 65);
  EXPECT_EQ(refused.Err,
            "Zeile 2 (../x.qvlobj): \"../x.qvlobj\" liegt außerhalb des Ordners der Tabelle; "
            "--allow-outside erlaubt das\n0 Dateien geschrieben\n");
  // Looks from the folder above the table's, because that is where ../x.qvlobj would have landed.
  // The good row ok.qvlobj is held back too.
  EXPECT_EQ(FilesBelow(dir_.Path()), std::set<std::string>{"strecke/t.csv"});

  const TCliResult allowed = RunWith({"--table", table, "--allow-outside"});
  EXPECT_EQ(allowed.Status, 0) << allowed.Err;
  EXPECT_EQ(allowed.Err, "2 Dateien geschrieben\n");
  // The single run takes the name without "../": from single_ the row's own name would lead to the
  // very file that the table has just written, and the comparison would be of that file with
  // itself.
  ASSERT_EQ(Single({{"10"}, "x.qvlobj"}).Status, 0);
  EXPECT_EQ(ReadBytes(dir_.Path() / "x.qvlobj"), ReadBytes(single_ / "x.qvlobj"));
  ASSERT_EQ(Single({{"10"}, "ok.qvlobj"}).Status, 0);
  ExpectSameFiles({{"10"}, "ok.qvlobj"}, table_);
}

TEST_F(RunTableTest, RelativeNamesResolveAgainstTheTablesFolder) {
  // The folder sub has to be there on both sides, since a missing folder is an error and is not
  // created by a run.
  fs::create_directories(table_ / "sub");
  fs::create_directories(single_ / "sub");
  // A third folder to start from. It has to stay empty, which shows that the names in the table
  // are not taken from the current folder, although the table's own path is.
  const fs::path elsewhere = dir_.Path() / "anderswo";
  fs::create_directories(elsewhere);
  // The rows end with "\n" alone, where the other tables have CR LF; both have to be read. The
  // last row leaves out "Abstand 2", which then counts as 0.
  WriteTable("Datei;Zeichnung;Abstand 1;Abstand 2\nsub/a.qvlobj;;4,5;4,5\nb.qvlobj;sub/b.svg;9\n");
  TCliResult result{};
  {
    const TCurrentFolder inElsewhere(elsewhere);
    result = RunWith({"--table", "../strecke/t.csv"});
  }
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err,
            "Zeile 2 (sub/a.qvlobj): Hinweis: Hänger an Gleis 1 ist 0,00 m lang: das Gleis "
            "liegt in der Mitte der Spannweite\n"
            "3 Dateien geschrieben\n");
  EXPECT_TRUE(fs::is_empty(elsewhere));
  const TTexts rows[] = {{{"4,5", "4,5"}, "sub/a.qvlobj"},
                         {{"9"}, "b.qvlobj", "4,2", "5,35", "sub/b.svg"}};
  for (const TTexts& texts : rows) {
    ASSERT_EQ(Single(texts).Status, 0);
    ExpectSameFiles(texts, table_);
  }
}

TEST_F(RunTableTest, AWindows1252TableNamesItsFilesInUtf8) {
  // The bytes F6 and FC never occur in UTF-8, so the table cannot be taken for that and they are
  // read as "ö" and "ü". The literal is split after \xFC because a hex escape takes in all the hex
  // digits behind it, and the "d" of the name is one.
  const std::string table = WriteTable(
      "Datei;Abstand 1;Fahrdrahth\xF6he\r\nS\xFC"
      "d.qvlobj;10;5,35\r\nN\xF6rd.qvlobj;x;5,35\r\n");
  const TCliResult single = Single({{"x"}, "N\u00F6rd.qvlobj"});
  const TCliResult result = RunWith({"--table", table, "--keep-going"});
  EXPECT_EQ(result.Status, 2);
  // The single run's message is the same but for the column, which only the table can name. With
  // one file written the closing line uses the singular "Datei".
  EXPECT_EQ(result.Err,
            Reported(3, "N\u00F6rd.qvlobj", "Abstand 1: " + single.Err) + "1 Datei geschrieben\n");
  EXPECT_EQ(FilesBelow(table_), (std::set<std::string>{"t.csv", "S\u00FCd.qvlobj"}));
  ASSERT_EQ(Single({{"10"}, "S\u00FCd.qvlobj"}).Status, 0);
  ExpectSameFiles({{"10"}, "S\u00FCd.qvlobj"}, table_);
}

TEST_F(RunTableTest, AMissingFolderFailsItsRowBeforeAnythingIsWritten) {
  // The last two cases mirror each other: the file t.csv used as a folder is an invalid name,
  // while the folder "ordner" used as a file is a refused access. Both end with status 3.
  const struct {
    const char* Table;
    const char* Says;
  } cases[] = {
      {"Datei;Abstand 1\r\na.qvlobj;10\r\nfehlt/b.qvlobj;10\r\n",
       "Zeile 3 (fehlt/b.qvlobj): Ungültiger Dateiname.\n"},
      {"Datei;Zeichnung;Abstand 1\r\na.qvlobj;fehlt/a.svg;10\r\n",
       "Zeile 2 (a.qvlobj): Zeichnung \"fehlt/a.svg\": Ungültiger Dateiname.\n"},
      {"Datei;Abstand 1\r\na.qvlobj;10\r\nt.csv/b.qvlobj;10\r\n",
       "Zeile 3 (t.csv/b.qvlobj): Ungültiger Dateiname.\n"},
      {"Datei;Abstand 1\r\nordner;10\r\n", "Zeile 2 (ordner): Dateizugriff verweigert.\n"},
  };
  // Left in place for all the cases; FilesBelow counts regular files only, so it does not disturb
  // the expected set.
  fs::create_directories(table_ / "ordner");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Table);
    const TCliResult result = RunWith({"--table", WriteTable(c.Table)});
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(result.Err, std::string(c.Says) + "0 Dateien geschrieben\n");
    EXPECT_EQ(FilesBelow(table_), std::set<std::string>{"t.csv"});
  }
  // The table says about such a row what a single run says, with the line and the name put in
  // front.
  EXPECT_EQ(Single({{"10"}, "fehlt/b.qvlobj"}).Err, "Ungültiger Dateiname.\n");
}

// A device, the table itself, a device name, two names of one file, and --output naming the
// drawing too: refused before anything is written (a disk that fills while writing is the
// table library's test, over a file system in memory).
TEST_F(RunTableTest, TargetsThatMustNotBeWrittenAreRefused) {
  // nul.qvlobj is refused here too, although a POSIX system would take it like any other name. In
  // the last table both rows lead to one file whose name holds an escape character; the message
  // shows that character as the visible sign U+241B instead of sending it to the terminal.
  const struct {
    const char* Table;
    const char* Says;
  } cases[] = {
      {"Datei;Abstand 1\r\na.qvlobj;10\r\n/dev/full;10\r\n",
       "Zeile 3 (/dev/full): \"/dev/full\" ist keine gewöhnliche Datei (ein Gerät, eine Pipe "
       "oder ein Socket)\n"},
      {"Datei;Abstand 1\r\nt.csv;10\r\n", "Zeile 2 (t.csv): \"t.csv\" ist die Tabelle selbst\n"},
      {"Datei;Abstand 1\r\nnul.qvlobj;10\r\n",
       "Zeile 2 (nul.qvlobj): \"nul.qvlobj\" ist ein Gerätename (CON, PRN, AUX, NUL, COM1 bis "
       "COM9, LPT1 bis LPT9), keine Datei\n"},
      {"Datei;Abstand 1\r\n\"a\x1B[2K.qvlobj\";10\r\n../strecke/a\x1B[2K.qvlobj;10\r\n",
       "Zeile 3 (../strecke/a\u241B[2K.qvlobj): \"../strecke/a\u241B[2K.qvlobj\" ist dieselbe "
       "Datei "
       "wie in Zeile 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Table);
    const std::string table = WriteTable(c.Table);
    // --allow-outside is needed so that /dev/full and ../strecke/ get past the check of the folder
    // and meet the refusal tested here. --keep-going shows that these refusals stop the whole
    // table.
    const TCliResult result = RunWith({"--table", table, "--allow-outside", "--keep-going"});
    EXPECT_EQ(result.Status, 65);
    EXPECT_EQ(result.Err, std::string(c.Says) + "0 Dateien geschrieben\n");
    EXPECT_EQ(FilesBelow(table_), std::set<std::string>{"t.csv"});
    // In the second case the table names itself as a target, so its own bytes have to be unchanged
    // after the run.
    EXPECT_EQ(ReadBytes(table), c.Table);
  }
  // A single run makes the same check of names, but there the names come from options, so it is a
  // usage error with 64 instead of 65.
  const TCurrentFolder inSingle(single_);
  for (const char* svg : {"--svg=s.qvlobj", "--svg=./s.qvlobj"}) {
    const TCliResult same = RunWith({"--gaps=10", "--output=s.qvlobj", svg});
    EXPECT_EQ(same.Status, 64);
    EXPECT_NE(same.Err.find("--output und --svg nennen dieselbe Datei"), std::string::npos);
    EXPECT_FALSE(fs::exists(single_ / "s.qvlobj"));
  }
}

// A read-only file, a read-only folder and a dangling link among good rows: the check names
// each, and nothing is written unless --keep-going, which writes the good rows only.
TEST_F(RunTableTest, UnwritableTargetsOfAnOrdinaryUserAreFoundBeforeWriting) {
  fs::create_directories(table_ / "ro");
  // The old content that both runs below have to leave as it is.
  WriteBytes(table_ / "b.qvlobj", "alt");
  // A relative link is resolved from the folder it lies in. table_ / "fehlt" is never created, so
  // writing through the link fails like any name in a missing folder.
  fs::create_symlink("fehlt/d.qvlobj", table_ / "d.qvlobj");
  // The ordinary user has to be able to enter the test's folder and create files in table_; only
  // the targets set up below may stand in the way.
  fs::permissions(dir_.Path(), fs::perms::all);
  fs::permissions(table_, fs::perms::all);
  fs::permissions(table_ / "b.qvlobj",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Reading and entering stay allowed and only writing is taken away, so the row fails because no
  // file can be created there, not because the folder cannot be reached.
  fs::permissions(table_ / "ro", fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  const std::string table = WriteTable(
      "Datei;Abstand 1\r\na.qvlobj;10\r\nb.qvlobj;10\r\nro/x.qvlobj;10\r\nd.qvlobj;10\r\n"
      "c.qvlobj;10\r\n");
  fs::permissions(table, fs::perms::all);
  const std::string reports =
      "Zeile 3 (b.qvlobj): Dateizugriff verweigert.\n"
      "Zeile 4 (ro/x.qvlobj): Dateizugriff verweigert.\n"
      "Zeile 5 (d.qvlobj): Ungültiger Dateiname.\n";
  // Root writes through permissions: the runs are an ordinary user's.
  testsupport::AsUnprivilegedUser(dir_.Path(), [&] {
    const TCliResult stopped = RunWith({"--table", table});
    EXPECT_EQ(stopped.Status, 3);
    EXPECT_EQ(stopped.Err, reports + "0 Dateien geschrieben\n");
    // b.qvlobj is the file that was there before. The link d.qvlobj is missing from the set
    // because it leads to no regular file.
    EXPECT_EQ(FilesBelow(table_), (std::set<std::string>{"t.csv", "b.qvlobj"}));

    const TCliResult keptGoing = RunWith({"--table", table, "--keep-going"});
    EXPECT_EQ(keptGoing.Status, 3);
    // Only a.qvlobj and c.qvlobj are written; the status stays 3 for the rows that failed.
    EXPECT_EQ(keptGoing.Err, reports + "2 Dateien geschrieben\n");
    EXPECT_EQ(FilesBelow(table_),
              (std::set<std::string>{"t.csv", "a.qvlobj", "b.qvlobj", "c.qvlobj"}));
    EXPECT_EQ(ReadBytes(table_ / "b.qvlobj"), "alt");
  });
}

TEST_F(RunTableTest, AnUnusableOrUnreadableTableWritesNothing) {
  const struct {
    const char* Table;
    int Status;
    const char* Says;
  } cases[] = {
      {"Datei;Abstand 1\r\na.qvlobj;10\r\n\"b.qvlobj;10\r\n", 65,
       "Zeile 3: Anführungszeichen nicht geschlossen\n"},
      {"Datei;Abstand 0\r\na.qvlobj;10\r\n", 65,
       "Zeile 1: Spalte 2 \"Abstand 0\" ist unbekannt; bekannt sind Datei, Zeichnung, GLB, OBJ, "
       "Durchhang, Fahrdrahthöhe, Tragseilabstand und Abstand 1 bis Abstand 21\n"},
      {"Name;Abstand 1\r\n", 65, "Zeile 1: Spalte 1 \"Name\" ist unbekannt"},
      {"Abstand 1\r\n10\r\n", 65, "Zeile 1: keine Spalte \"Datei\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Table);
    const TCliResult result = RunWith({"--table", WriteTable(c.Table)});
    EXPECT_EQ(result.Status, c.Status);
    // The message for an unknown column goes on with the list of known ones, which the third case
    // leaves out; so the beginning and the closing line are checked apart.
    EXPECT_TRUE(result.Err.starts_with(c.Says)) << result.Err;
    EXPECT_TRUE(result.Err.ends_with("\n0 Dateien geschrieben\n")) << result.Err;
    EXPECT_EQ(FilesBelow(table_), std::set<std::string>{"t.csv"});
  }
  // A file that does not exist and a folder given as the table: neither can be read at all, which
  // is 66 and not the 65 of a faulty table.
  for (const fs::path& unreadable : {table_ / "fehlt.csv", table_}) {
    const TCliResult result = RunWith({"--table", unreadable.string()});
    EXPECT_EQ(result.Status, 66);
    EXPECT_EQ(result.Err, "Tabelle \"" + unreadable.string() +
                              "\" kann nicht gelesen werden\n0 Dateien geschrieben\n");
  }
}

TEST_F(RunTableTest, ALongTableShowsItsProgressOnATerminalOnlyInTheReportsLines) {
  // A blank line after row 3 puts row 7 on file line 9 and the last row on line 152.
  std::string table = "Datei;Abstand 1\n";
  for (int row = 1; row <= 150; ++row) {
    table += "r" + std::to_string(row) + ".qvlobj;" + (row == 7 ? "0,0" : "10") + "\n";
    if (row == 3) {
      table += "\n";
    }
  }
  const std::string path = WriteTable(table);
  // Without a terminal the text is compared whole, so any trace of the progress would fail here.
  const TCliResult plain = RunWith({"--table", path, "--keep-going"});
  EXPECT_EQ(plain.Err,
            "Zeile 9 (r7.qvlobj): Bitte Gleisabstände eingeben!\n"
            "149 Dateien geschrieben\n");

  // The last argument says that standard error is a terminal, the only difference from the run
  // before. The status is 1 because the gap "0,0" of row 7 is refused as no gap at all.
  const TCliResult shown = RunWith({"--table", path, "--keep-going"}, true);
  EXPECT_EQ(shown.Status, 1);
  // The progress counts the lines that the report counts.
  EXPECT_NE(shown.Err.find("\rPrüfe Zeile 9 von 152"), std::string::npos) << shown.Err;
  EXPECT_NE(shown.Err.find("\rPrüfe Zeile 152 von 152"), std::string::npos);
  EXPECT_NE(shown.Err.find("\rSchreibe Zeile 152 von 152"), std::string::npos);
  // Reports and the closing line stand on lines of their own, the progress cleared before.
  const std::size_t report = shown.Err.find("Zeile 9 (r7.qvlobj)");
  ASSERT_NE(report, std::string::npos);
  // The carriage return directly before the report has put the cursor back to the start of the
  // line, so the report does not stand behind a piece of progress. The closing line is checked the
  // same way, with the blank that wiped the old text before it.
  EXPECT_EQ(shown.Err[report - 1], '\r');
  EXPECT_TRUE(shown.Err.ends_with(" \r149 Dateien geschrieben\n")) << shown.Err;
}

// The guide's example table, as it stands in docs/, writes what the guide says.
TEST_F(RunTableTest, TheGuidesExampleTableWritesItsFiles) {
  // Three levels up from the test data lies the folder that holds docs. The table is copied from
  // there into table_, so that its files are written into the test's folder and not beside the
  // guide.
  const fs::path docs = fs::path(DRAHTOLIN_TEST_DATA).parent_path().parent_path().parent_path() /
                        "docs" / "beispiel.csv";
  const std::string bytes = ReadBytes(docs);
  // With the byte-order mark by which Excel knows UTF-8.
  EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << bytes.substr(0, 8);
  const std::string table = WriteTable(bytes);
  const TCliResult result = RunWith({"--decimal-separator=,", "--table", table});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err,
            "Zeile 2 (km-12-0.qvlobj): Hinweis: Hänger an Gleis 1 ist 0,00 m lang: das Gleis "
            "liegt in der Mitte der Spannweite\n"
            "6 Dateien geschrieben\n");
  // Four object files and two drawings are the 6 files of the closing line; the table itself is
  // not counted there.
  EXPECT_EQ(FilesBelow(table_),
            (std::set<std::string>{"t.csv", "km-12-0.qvlobj", "km-12-0.svg", "km-12-6.qvlobj",
                                   "bahnhof-einfahrt.qvlobj", "bahnhof-einfahrt.svg",
                                   "bahnhof mitte.qvlobj"}));
}

TEST_F(RunTableTest, OptionsThatDoNotGoWithATableAreUsageErrors) {
  // The test creates no t.csv: status 64 instead of the 66 for an unreadable table shows that the
  // options are judged first. The case with --svg expects the message to point to the column that
  // does its work in a table.
  const struct {
    std::vector<std::string> Arguments;
    const char* Says;
  } cases[] = {
      {{"--table=t.csv", "--gaps=10"}, "\"--gaps\" passt nicht dazu"},
      {{"--output=a.qvlobj", "--table", "t.csv"}, "\"--output\" passt nicht dazu"},
      {{"--table=t.csv", "--svg=a.svg"}, "Spalte \"Zeichnung\""},
      {{"--keep-going", "--gaps=10"}, "--keep-going gilt nur mit --table"},
      {{"--allow-outside"}, "--allow-outside gilt nur mit --table"},
      {{"--table=t.csv", "--keep-going=ja"}, "\"--keep-going\" nimmt keinen Wert"},
      {{"--table"}, "\"--table\" braucht einen Wert"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Says);
    const TCliResult result = RunWith(c.Arguments);
    EXPECT_EQ(result.Status, 64);
    EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
  }
}

TEST_F(RunTableTest, SvgOnASingleRunWritesTheDrawingBesideTheFile) {
  const TCurrentFolder inSingle(single_);
  const TCliResult result = RunWith({"--gaps=4,5/4,5", "--output=a.qvlobj", "--svg=a.svg"});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err,
            "Hinweis: Hänger an Gleis 1 ist 0,00 m lang: das Gleis liegt in der Mitte der "
            "Spannweite\n");
  // The expected drawing is made directly by the drawing library from the same two gaps, with the
  // other texts left as THeadspanInput has them. Each of its lines has to end with CR LF in the
  // file.
  THeadspanInput texts;
  texts.GapTexts[0] = texts.GapTexts[1] = "4,5";
  std::string expected;
  for (const std::string& line : HeadspanSvgLines(DrawingOfRun(texts, "a.qvlobj"))) {
    expected += line + "\r\n";
  }
  EXPECT_EQ(ReadBytes("a.svg"), expected);
  const testsupport::TSvgDocument svg = testsupport::ParseSvg(expected);
  ASSERT_TRUE(svg.WellFormed) << svg.Error;
  // Two gaps enclose one track, hence "1 Gleis" in the title.
  EXPECT_EQ(svg.Texts().front(), "Quertragwerk \u201Ea.qvlobj\u201C: 1 Gleis");

  // A gap of 0 leaves no headspan to draw: the run ends with status 1, and the drawing is not made
  // either.
  const TCliResult notice = RunWith({"--gaps=0", "--output=b.qvlobj", "--svg=b.svg"});
  EXPECT_EQ(notice.Status, 1);
  EXPECT_FALSE(fs::exists("b.svg"));

  // The object file is written before the drawing fails and stays. A table differs here: it finds
  // the missing folder of a drawing in its check, before anything is written.
  const TCliResult missing = RunWith({"--gaps=10", "--output=c.qvlobj", "--svg=fehlt/c.svg"});
  EXPECT_EQ(missing.Status, 3);
  EXPECT_EQ(missing.Err, "Zeichnung \"fehlt/c.svg\": Ungültiger Dateiname.\n");
  EXPECT_TRUE(fs::exists("c.qvlobj"));
}

// Under ".", rows without a sag, height or distance take the defaults written with "." and
// write the golden file; a cell with "," says how to go on. With the option the same table
// reads with "," throughout.
TEST_F(RunTableTest, DefaultsFollowTheSeparatorAndACommaSaysHowToGoOn) {
  SetDecimalSeparator('.');
  // The row a.qvlobj has whole numbers only, so it reads the same under both separators; b.qvlobj
  // can be read only with a comma.
  const std::string table = WriteTable(
      "Datei;Abstand 1;Abstand 2;Abstand 3\r\n"
      "a.qvlobj;5;10;5\r\n"
      "b.qvlobj;4,5;4,5\r\n");
  const TCliResult fullStop = RunWith({"--table", table, "--keep-going"});
  EXPECT_EQ(fullStop.Status, 2);
  EXPECT_EQ(fullStop.Err,
            "Zeile 3 (b.qvlobj): Abstand 1: '4,5' ist kein gültiger Gleitkommawert. "
            "(Dezimaltrennzeichen "
            "ist \".\"; --decimal-separator=, liest Zahlen mit Komma)\n"
            "1 Datei geschrieben\n");
  EXPECT_EQ(ReadBytes(table_ / "a.qvlobj"), testsupport::GoldenFile("Gaps5_10_5.qvlobj"));
  EXPECT_FALSE(fs::exists(table_ / "b.qvlobj"));

  // Both files are checked again after this run: a.qvlobj is written anew and must not change with
  // the separator, and b.qvlobj, refused before, now exists.
  const TCliResult comma = RunWith({"--decimal-separator=,", "--table", table});
  EXPECT_EQ(comma.Status, 0) << comma.Err;
  EXPECT_EQ(ReadBytes(table_ / "a.qvlobj"), testsupport::GoldenFile("Gaps5_10_5.qvlobj"));
  EXPECT_EQ(ReadBytes(table_ / "b.qvlobj"), testsupport::GoldenFile("Gaps4,5_4,5.qvlobj"));
}

// Any stagger column gives every row its arms, an empty cell 0; a row's hints stand in its
// report and leave its file as it is; --no-hints silences them.
TEST_F(RunTableTest, StaggerColumnsAddArmsToEveryRow) {
  // The stagger columns stand in reverse order and differ in case, so the cells -0,3 and 0,3 of
  // a.qvlobj mean +0,3 at track 1 and -0,3 at track 2. b.qvlobj ends before these columns and gets
  // 0 at both. In c.qvlobj the empty cell is track 2, and the 0,5 at track 1 is above the 0,40
  // that a hint allows.
  const std::string table = WriteTable(
      "Datei;Abstand 1;Abstand 2;Abstand 3;Seitenverschiebung 2;seitenverschiebung 1\r\n"
      "a.qvlobj;5;10;5;-0,3;0,3\r\n"
      "b.qvlobj;5;10;5\r\n"
      "c.qvlobj;5;10;5;;0,5\r\n");
  const TCliResult result = RunWith({"--decimal-separator=,", "--table", table});
  EXPECT_EQ(result.Status, 0) << result.Err;
  EXPECT_EQ(result.Err,
            "Zeile 4 (c.qvlobj): Hinweis: Seitenverschiebung an Gleis 1 ist +0,50 m, mehr als "
            "±0,40 m\n"
            "3 Dateien geschrieben\n");
  EXPECT_EQ(ReadBytes(table_ / "a.qvlobj"), testsupport::GoldenFile("Gaps5_10_5_Stagger.qvlobj"));
  EXPECT_EQ(ReadBytes(table_ / "b.qvlobj"),
            testsupport::GoldenFile("Gaps5_10_5_StaggerZero.qvlobj"));
  // Has to be read before the next run, which writes the same file again.
  const std::string hinted = ReadBytes(table_ / "c.qvlobj");

  const TCliResult quiet = RunWith({"--decimal-separator=,", "--no-hints", "--table", table});
  EXPECT_EQ(quiet.Status, 0) << quiet.Err;
  EXPECT_EQ(quiet.Err, "3 Dateien geschrieben\n");
  EXPECT_EQ(ReadBytes(table_ / "c.qvlobj"), hinted);
}

}  // namespace
}  // namespace drahtolin
