/*
 * Runs a headspan table for the command line and turns the outcome into German report lines and an
 * exit status. RunTable translates the options and hands RunHeadspanTable an observer, which
 * receives steps and row results during the run and writes them to err. The closing lines go
 * through the same observer, so a progress line still standing is cleared before them. The state
 * of the table is looked at first, then a refusal, then an early stop; after these the first
 * failure gives the status.
 */
#include "cli/TableCommand.h"

#include <memory>

#include "cli/RunCli.h"
#include "cli/TableProgress.h"
#include "table/ShownText.h"
#include "table/TableRun.h"

namespace drahtolin {

namespace {

// InternalError leaves the switch and shares the last return with values outside the enumeration;
// without a default label, a compiler can warn about an enumerator left out.
int StatusOf(TRowEnd end) {
  switch (end) {
    case TRowEnd::Written:
    case TRowEnd::NotWritten:
      return cliexit::Written;
    case TRowEnd::Notice:
      return cliexit::InputRejected;
    case TRowEnd::ConversionError:
      return cliexit::ConversionError;
    case TRowEnd::FileError:
      return cliexit::FileError;
    case TRowEnd::ArithmeticError:
      return cliexit::ArithmeticError;
    case TRowEnd::Refused:
      return cliexit::TableUnusable;
    case TRowEnd::InternalError:
      break;
  }
  return cliexit::InternalError;
}

std::string RowName(std::int64_t line, const std::string& fileName) {
  return "Zeile " + std::to_string(line) + " (" + ShownText(fileName) + ")";
}

// Every report of the table on err, the progress line cleared before each.
class TCliTableObserver final : public TTableObserver {
 public:
  TCliTableObserver(TTextOutput& err, bool errIsTerminal) : err_(err), terminal_(errIsTerminal) {}

  void Checking(const TTableStep& step) override { Show("Prüfe", step); }
  void Writing(const TTableStep& step) override { Show("Schreibe", step); }
  void RowChecked(const TRowResult& row) override { Report(row); }
  void RowFailedWriting(const TRowResult& row) override { Report(row); }

  // The progress line has no line end, so text written without clearing it first would land on the
  // same line. progress_ is null until the first step arrives.
  void Line(const std::string& line) {
    if (progress_) {
      progress_->Clear();
    }
    err_.Write(line + '\n');
  }

 private:
  void Show(const char* verb, const TTableStep& step) {
    if (!progress_ || progressRows_ != step.Rows) {
      // Destroying the old object clears its line; with an unchanged row count the object stays
      // and remembers how much the next line must cover.
      progress_.reset();
      progress_ = std::make_unique<TTableProgress>(err_, terminal_, step.Rows, step.LastLine);
      progressRows_ = step.Rows;
    }
    progress_->Show(verb, step.Done, step.Line);
  }

  void Report(const TRowResult& row) {
    for (const std::string& notice : row.CellNotices) {
      Line("Zeile " + std::to_string(row.Line) + ", " + notice);
    }
    for (const std::string& message : row.Messages) {
      Line(RowName(row.Line, row.FileName) + ": " + message);
    }
  }

  TTextOutput& err_;
  bool terminal_;
  std::unique_ptr<TTableProgress> progress_;
  std::size_t progressRows_ = 0;
};

std::string WrittenRowsText(const TTableResult& result) {
  if (result.RowsWritten == 0) {
    return "Abgebrochen; vorher keine Zeile geschrieben";
  }
  std::string listed;
  // The list can be shorter than RowsWritten, so both counts go to RowListText.
  for (const TRowName& row : result.ListedRowsWritten) {
    listed += (listed.empty() ? "" : ", ") + RowName(row.Line, row.FileName);
  }
  return "Abgebrochen; vorher geschrieben: " +
         RowListText(listed, result.ListedRowsWritten.size(), result.RowsWritten);
}

}  // namespace

std::string FilesWrittenText(int files) {
  return std::to_string(files) + (files == 1 ? " Datei geschrieben" : " Dateien geschrieben");
}

int RunTable(const TCliOptions& options, std::FILE* in, TTextOutput& err, bool errIsTerminal) {
  TTableOptions tableOptions;
  // TablePath must be set before the call, as it is dereferenced here.
  const std::string& tablePath = *options.TablePath;
  if (tablePath == "-") {
    tableOptions.Input = in;
  } else {
    tableOptions.TablePath = tablePath;
  }
  tableOptions.AllowOutside = options.AllowOutside;
  tableOptions.KeepGoing = options.KeepGoing;
  tableOptions.Hints = !options.NoHints;
  TCliTableObserver observer(err, errIsTerminal);
  const TTableResult result = RunHeadspanTable(tableOptions, SystemTableFileSystem(), observer);
  switch (result.State) {
    case TTableResult::TState::Unreadable:
      observer.Line(!result.Message.empty()
                        ? result.Message
                        : "Tabelle \"" +
                              ShownText(tablePath == "-" ? "Standardeingabe" : tablePath) +
                              "\" kann nicht gelesen werden");
      // With no file written, the count line alone follows the message.
      if (result.FilesWritten > 0) {
        observer.Line(WrittenRowsText(result));
      }
      observer.Line(FilesWrittenText(result.FilesWritten));
      return cliexit::TableUnreadable;
    case TTableResult::TState::Unusable:
      observer.Line("Zeile " + std::to_string(result.Line) + ": " + result.Message);
      observer.Line(FilesWrittenText(result.FilesWritten));
      return cliexit::TableUnusable;
    case TTableResult::TState::Run:
      break;
  }
  // A refused run reports 0 files and ends before FirstFailure is consulted.
  if (result.Refused) {
    observer.Line(FilesWrittenText(0));
    return cliexit::TableUnusable;
  }
  if (result.Stopped) {
    observer.Line(WrittenRowsText(result));
  }
  observer.Line(FilesWrittenText(result.FilesWritten));
  return StatusOf(result.FirstFailure);
}

}  // namespace drahtolin
