// Reading a table: its encoding, its records, its columns and the names of its files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/DecimalSeparator.h"
#include "table/TablePaths.h"
#include "table/TableRecords.h"
#include "table/TableRows.h"
#include "table/TableTargets.h"
#include "table/TableText.h"

namespace drahtolin {
namespace {

using TCells = std::vector<std::string>;

// A literal's bytes, NUL characters included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // The length is given because a string built from the pointer alone would end at the first NUL,
  // and UTF-16 text is full of them. N - 1 leaves out the NUL that ends the literal.
  return std::string(text, N - 1);
}

// The text a table's bytes read as, through the reader's own passes: the encoding found in
// the bytes, then the records decoded, cells joined with ";" and records with "\n".
std::string TextOf(const std::string& bytes) {
  TTextTableSource source(bytes);
  TTableEncoding encoding;
  const std::size_t skip = ByteOrderMarkOf(bytes.substr(0, 4), encoding);
  TUtf8Watch watch;
  if (encoding == TTableEncoding::Utf8) {
    watch.Feed(bytes.data() + skip, bytes.size() - skip);
    watch.Finish();
    if (watch.FirstInvalidLine() != 0) {
      if (watch.SawMultibyte()) {
        return "refused in line " + std::to_string(watch.FirstInvalidLine());
      }
      encoding = TTableEncoding::Windows1252;
    }
  }
  TTableRecordReader reader(source, encoding, skip);
  TTableRecord record;
  std::string text;
  try {
    while (reader.Next(record)) {
      for (std::size_t i = 0; i < record.Cells.size(); ++i) {
        text += (i == 0 ? "" : ";") + record.Cells[i];
      }
      text += "\n";
    }
  } catch (const ETableError& error) {
    return "refused in line " + std::to_string(error.Line) + ", " + error.Message();
  }
  return text;
}

TEST(TableTextTest, EachCharacterSetReadsAsUtf8) {
  const struct {
    std::string Bytes;
    std::string Text;
  } cases[] = {
      {"\xEF\xBB\xBF"
       "Datei;S\u00FCd\u20AC",
       "Datei;S\u00FCd\u20AC\n"},
      {"Datei;S\u00FCd", "Datei;S\u00FCd\n"},
      {"", ""},
      {"S\xFC"
       "d",
       "S\u00FCd\n"},
      {"\xEF\xBB\xBF"
       "Fahrdrahth\xF6he",
       "Fahrdrahth\u00F6he\n"},
      // The euro sign, the low quote, the unassigned 81 and 9D, and the last letter.
      {"\x80\x84\x81\x9D\xFF", "\u20AC\u201E\u0081\u009D\u00FF\n"},
      // UTF-16 with its mark, both byte orders, with a pair of surrogates (U+1F600).
      {Bytes("\xFF\xFE"
             "a\0;\0\xFC\0=\xD8\0\xDE\r\0\n\0b\0"),
       "a;\u00FC\U0001F600\nb\n"},
      {Bytes("\xFE\xFF"
             "\0a\0;\0\xFC\xD8=\xDE\0\0\r\0b"),
       "a;\u00FC\U0001F600\nb\n"},
      // Damaged UTF-16 is refused where it is, as damaged UTF-8 is: a second half alone, a
      // first half before a line end or at the end, a byte left over.
      {Bytes("\xFF\xFE"
             "a\0\n\0b\0\0\xDC"),
       "refused in line 2, Spalte 2: ein zweites Ersatzzeichen (Surrogat) ohne das erste; die "
       "Tabelle in UTF-16 ist beschädigt"},
      {Bytes("\xFE\xFF"
             "\0a\xD8\0\0\r"),
       "refused in line 1, Spalte 2: ein erstes Ersatzzeichen (Surrogat) ohne das zweite; die "
       "Tabelle in UTF-16 ist beschädigt"},
      {Bytes("\xFF\xFE"
             "a\0\0\xD8"),
       "refused in line 1, Spalte 2: ein erstes Ersatzzeichen (Surrogat) ohne das zweite; die "
       "Tabelle in UTF-16 ist beschädigt"},
      {Bytes("\xFF\xFE"
             "a\0\r\0\n\0bcx"),
       "refused in line 2, Spalte 2: ein einzelnes Byte am Ende, UTF-16 hat zwei je Einheit; "
       "die Tabelle in UTF-16 ist beschädigt"},
      // Valid UTF-8 and bytes that are not: refused, naming the first line with such a byte.
      {"Datei\r\nS\u00FCd\r\nN\xF6rd\r\nS\xFC"
       "d\r\n",
       "refused in line 3"},
      {"Datei\rN\xF6rd\rS\u00FCd\r", "refused in line 2"},
      {"a\n\xC3\n\u00FC", "refused in line 2"},
      // Overlong forms, a surrogate and a code point beyond U+10FFFF are no UTF-8 either.
      {"\u00FC\n\xC0\xAF", "refused in line 2"},
      {"\u00FC\n\n\xE0\x80\xAF", "refused in line 3"},
      {"\u00FC\n\xF0\x82\x82\xAC", "refused in line 2"},
      {"\u00FC\n\xED\xBF\xBF", "refused in line 2"},
      {"\u00FC\n\xF4\x90\x80\x80", "refused in line 2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextOf(c.Bytes), c.Text) << c.Bytes;
  }
}

// Everything a reader gives, in order.
template <typename TItem, typename TReader>
std::vector<TItem> AllOf(TReader& reader) {
  // The same item goes into every call of Next and is copied afterwards. A reader must therefore
  // reset what a short record or row does not fill, or values of the one before would show up in
  // it.
  std::vector<TItem> items;
  TItem item;
  while (reader.Next(item)) {
    items.push_back(item);
  }
  return items;
}

std::vector<TTableRecord> RecordsOf(const std::string& text) {
  TTextTableSource source(text);
  TTableRecordReader reader(source, TTableEncoding::Utf8, 0);
  return AllOf<TTableRecord>(reader);
}

TEST(TableRecordsTest, CellsAsASpreadsheetWritesThem) {
  const std::vector<TTableRecord> records = RecordsOf(
      "a;b\r\n"
      "\r\n"
      "\"x;y\";\"sagt \"\"Hallo\"\"\";\r\n"
      ";;;\n"
      "\"zwei\r\nZeilen\"; blank \n"
      "\"\";last");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].Line, 1);
  EXPECT_EQ(records[0].Cells, (TCells{"a", "b"}));
  EXPECT_EQ(records[1].Line, 3);
  // The separator at the end of the line opens one more cell, which is empty. Doubled quotes
  // inside a quoted cell stand for one.
  EXPECT_EQ(records[1].Cells, (TCells{"x;y", "sagt \"Hallo\"", ""}));
  EXPECT_EQ(records[2].Line, 5);
  // The line break within quotes belongs to the cell and is kept byte for byte, as are the blanks
  // around an unquoted cell.
  EXPECT_EQ(records[2].Cells, (TCells{"zwei\r\nZeilen", " blank "}));
  EXPECT_EQ(records[3].Line, 7);
  EXPECT_EQ(records[3].Cells, (TCells{"", "last"}));
}

TEST(TableRecordsTest, QuotesThatDoNotCloseOrStandAloneMakeTheTableUnusable) {
  const struct {
    const char* Text;
    int Line;
  } cases[] = {
      {"Datei\r\n\"offen;1\r\nweiter\r\n", 2},
      {"Datei\r\na\r\n\"zu\"viel;1\r\n", 3},
      {"Datei\r\nmit\"ten;1\r\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      RecordsOf(c.Text);
      ADD_FAILURE() << "no error";
    } catch (const ETableError& error) {
      EXPECT_EQ(error.Line, c.Line);
      EXPECT_NE(error.Message().find("Anführungszeichen"), std::string::npos) << error.Message();
    }
  }
}

// Builds the row reader and reads it to the end, so a fault in the header surfaces here whether
// the constructor or the first Next finds it.
std::vector<TTableRow> RowsOf(const std::string& text) {
  TTextTableSource source(text);
  TTableRecordReader records(source, TTableEncoding::Utf8, 0);
  TTableRowReader reader(records);
  return AllOf<TTableRow>(reader);
}

TEST(TableRowsTest, ColumnsInAnyOrderAndCaseWithDefaultsForWhatIsMissing) {
  // The separator is global and shapes the default texts, so the commas expected below hold only
  // after this call.
  SetDecimalSeparator(',');
  const std::vector<TTableRow> rows = RowsOf(
      " abstand 2\t;FAHRDRAHTH\u00D6HE;Datei;Abstand 1;zeichnung\n"
      " 4,5 ;6;a.qvlobj;x;a.svg\n"
      "7\n");
  ASSERT_EQ(rows.size(), 2u);
  const THeadspanInput& first = rows[0].Input;
  EXPECT_EQ(rows[0].Line, 2);
  // Gap numbers start at 1 and the array at 0, so the column "abstand 2" fills index 1. The header
  // name matches despite its blank, tab and small letter, while the cell keeps its blanks.
  EXPECT_EQ(first.GapTexts[1], " 4,5 ");
  EXPECT_EQ(first.GapTexts[0], "x");
  EXPECT_EQ(first.ContactWireHeightText, "6");
  EXPECT_EQ(first.FileNameText, "a.qvlobj");
  EXPECT_EQ(rows[0].DrawingName, "a.svg");
  EXPECT_EQ(first.SagText, "4,2");
  EXPECT_EQ(first.WireDistanceText, "2,4");
  // These gaps have no column in the header at all and still get "0", not an empty text.
  for (int gap = 3; gap <= GapCount; ++gap) {
    EXPECT_EQ(first.GapTexts[gap - 1], "0");
  }
  // Cells missing at the end: gap 1 holds "0", the height its default, no names.
  const THeadspanInput& second = rows[1].Input;
  // The only cell of the row belongs to the first column of the header, which is gap 2 and not gap
  // 1.
  EXPECT_EQ(second.GapTexts[1], "7");
  EXPECT_EQ(second.GapTexts[0], "0");
  EXPECT_EQ(second.ContactWireHeightText, "5,35");
  EXPECT_EQ(second.FileNameText, "");
  EXPECT_EQ(rows[1].DrawingName, "");
}

// The defaults are written with the separator in force; a cell stays as it stands.
TEST(TableRowsTest, DefaultsFollowTheSeparatorInForce) {
  const struct {
    char Separator;
    const char* Sag;
    const char* ContactWireHeight;
    const char* WireDistance;
  } cases[] = {
      {',', "4,2", "5,35", "2,4"},
      {'.', "4.2", "5.35", "2.4"},
      {'\'', "4'2", "5'35", "2'4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Separator);
    SetDecimalSeparator(c.Separator);
    // The row has a cell too few, so its last column takes the default just like the columns that
    // the header lacks.
    const std::vector<TTableRow> rows = RowsOf("Datei;Abstand 1;Durchhang\na.qvlobj;4,5\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Input.SagText, c.Sag);
    EXPECT_EQ(rows[0].Input.ContactWireHeightText, c.ContactWireHeight);
    EXPECT_EQ(rows[0].Input.WireDistanceText, c.WireDistance);
    // Stays "4,5" even where the separator is a period: the reader neither converts nor checks a
    // cell.
    EXPECT_EQ(rows[0].Input.GapTexts[0], "4,5");
  }
  // Puts the comma back for tests that run later in the same process.
  SetDecimalSeparator(',');
}

TEST(TableRowsTest, HeaderFaultsNameTheirLine) {
  const struct {
    const char* Text;
    int Line;
    const char* Says;
  } cases[] = {
      {"", 1, "leer"},
      {"Datei;Abstand 22\na;1\n", 1, "\"Abstand 22\" ist unbekannt"},
      {"\n\nAbstand 1;Durchhang\n1;2\n", 3, "keine Spalte \"Datei\""},
      {"Datei;Abstand 1; datei\n", 1, "\" datei\" steht schon weiter links"},
      {"Datei;;Abstand 1\n", 1, "Spalte 2 hat keinen Namen"},
      {"Datei;Abstand 1\na;1;;\nb;1;2\n", 3, "Feld 3 steht rechts der letzten Spalte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      RowsOf(c.Text);
      ADD_FAILURE() << "no error";
    } catch (const ETableError& error) {
      EXPECT_EQ(error.Line, c.Line);
      EXPECT_NE(error.Message().find(c.Says), std::string::npos) << error.Message();
    }
  }
}

TEST(TablePathsTest, TheTablesFolderIsItsPathsFolderPart) {
  EXPECT_EQ(FolderOfTable("t.csv"), "");
  EXPECT_EQ(FolderOfTable("strecke/t.csv"), "strecke");
  EXPECT_EQ(FolderOfTable("../strecke//t.csv"), "../strecke");
  EXPECT_EQ(FolderOfTable("/t.csv"), "/");
}

// What counts is where the path leads, not whether ".." occurs: "sub/../a.qvlobj" goes down and
// back up, but "sub/../../x" ends one level above the folder. Backslashes, server names and drive
// letters are judged by the same rules on every platform, and two dots inside a name mean nothing.
TEST(TablePathsTest, WhatLeavesTheTablesFolder) {
  const struct {
    const char* Name;
    bool Leaves;
  } cases[] = {
      {"a.qvlobj", false},      {"./a.qvlobj", false},
      {"sub/a.qvlobj", false},  {"sub/../a.qvlobj", false},
      {"sub\\a.qvlobj", false}, {"a..b.qvlobj", false},
      {"../x.qvlobj", true},    {"sub/../../x", true},
      {"..\\x.qvlobj", true},   {"/etc/x", true},
      {"\\x.qvlobj", true},     {"\\\\server\\x", true},
      {"C:\\x.qvlobj", true},   {"c:x.qvlobj", true},
      {"./../x", true},         {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeavesTableFolder(c.Name), c.Leaves) << c.Name;
  }
}

// A folder whose name begins with the table folder's name (t2 beside t) is outside it.
TEST(TablePathsTest, InsideMeansBelowTheFolderNotBesideIt) {
  const struct {
    const char* Key;
    const char* Folder;
    bool Inside;
  } cases[] = {
      {"/x/t/a.qvlobj", "/x/t", true},    {"/x/t", "/x/t", true},
      {"/x/t/sub/a", "/x/t", true},       {"/x/t2/a.qvlobj", "/x/t", false},
      {"/x/t2", "/x/t", false},           {"/x/tt/a", "/x/t", false},
      {"/x/t.qvlobj", "/x/t", false},     {"/x/a.qvlobj", "/x/t", false},
      {"/a.qvlobj", "/", true},           {"/x/t/a.qvlobj", "/x/t/", true},
      {"/x/t2/a.qvlobj", "/x/t/", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyIsInside(c.Key, c.Folder), c.Inside) << c.Key << " in " << c.Folder;
  }
}

}  // namespace
}  // namespace drahtolin
