#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "table/TableFileSystem.h"

namespace drahtolin {

// How a row of a table ended.
enum class TRowEnd {
  Written,          // its files are written (in the check: it would be)
  Notice,           // a check of the run or an empty cell refused it
  ConversionError,  // as the run would raise them
  FileError,
  ArithmeticError,
  InternalError,
  Refused,     // its names make the table unusable: outside, a duplicate, the table itself
  NotWritten,  // good, but left unwritten when the writing stopped before it
};

// One row's outcome: its line, its names as its cells give them, how it ended, and what it
// says: cell notices ("Spalte „Durchhang“: leer"), which name the row by its line alone,
// then the run's messages, which name it by its line and file. Cell texts in messages are
// shown as ShownText shows them.
struct TRowResult {
  std::int64_t Line = 0;
  std::string FileName;
  std::string DrawingName;
  TRowEnd End = TRowEnd::Written;
  std::vector<std::string> CellNotices;
  std::vector<std::string> Messages;
  int FilesWritten = 0;
};

// A row by its line and the file it names.
struct TRowName {
  std::int64_t Line = 0;
  std::string FileName;
};

// The outcome of the whole table. Rows' outcomes go to the observer as they end, so that a
// table of any length is run in constant memory.
struct TTableResult {
  enum class TState {
    Run,         // its rows were checked, and written as Rows' outcomes tell
    Unreadable,  // the table cannot be read; nothing is written unless FilesWritten says so
    Unusable,    // a fault of the table itself (Line, Message): nothing is written
  };
  TState State = TState::Run;
  std::int64_t Line = 0;
  // What is wrong: for Unusable always, for Unreadable where more is known than that.
  std::string Message;
  std::size_t Rows = 0;
  // The file line that the last row starts on: rows may span lines or leave blank ones.
  std::int64_t LastLine = 0;
  // How the first row that failed ended, by its place in the table; Written for none.
  TRowEnd FirstFailure = TRowEnd::Written;
  // Whether a row's names made the table unusable (then nothing is written).
  bool Refused = false;
  // Whether a file error while writing stopped the table (the row is the last one reported).
  bool Stopped = false;
  int FilesWritten = 0;
  std::size_t RowsWritten = 0;
  // The first MaxListedRows rows written, for a report that lists them.
  static constexpr std::size_t MaxListedRows = 20;
  std::vector<TRowName> ListedRowsWritten;
};

// How far a run is: the row (from 1) of Rows, and the file line it starts on of the line the
// last row starts on, which is what the reports count.
struct TTableStep {
  std::size_t Done = 0;
  std::size_t Rows = 0;
  std::int64_t Line = 0;
  std::int64_t LastLine = 0;
};

// What a table's run tells while it goes on.
class TTableObserver {
 public:
  virtual ~TTableObserver() = default;
  // Each row as it is reached, while checking and while writing.
  virtual void Checking(const TTableStep&) {}
  virtual void Writing(const TTableStep&) {}
  // Each row once checked (End Written where the check found nothing to stop it).
  virtual void RowChecked(const TRowResult&) {}
  // Each row that the writing reached and that failed there.
  virtual void RowFailedWriting(const TRowResult&) {}
};

struct TTableOptions {
  // The table's file; its folder is where the rows' relative names lead.
  std::string TablePath;
  // Instead, a table read from here (standard input, a pipe): the names lead from the current
  // folder, and the table is copied to a temporary file to be read more than once.
  std::FILE* Input = nullptr;
  bool AllowOutside = false;
  bool KeepGoing = false;
  // Whether each checked row's report lists its hints ("Hinweis: ..."), as a single run does.
  bool Hints = true;
};

// Runs the generate command for each row of the table: reads the table, checks every row
// without writing (its names, its cells, the run, the files it would create), and only when
// none fails (or with KeepGoing, for the good rows) writes their object files and drawings in
// the order of the rows; a file error while writing stops there. Raises nothing but
// std::bad_alloc.
TTableResult RunHeadspanTable(const TTableOptions& options, TTableFileSystem& fileSystem,
                              TTableObserver& observer);

}  // namespace drahtolin
