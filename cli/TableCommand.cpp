#include "cli/TableCommand.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "cli/ConsoleHost.h"
#include "cli/FolderCheckFileApi.h"
#include "cli/RunCli.h"
#include "cli/RunDrawing.h"
#include "cli/RunError.h"
#include "cli/TablePaths.h"
#include "cli/TableProgress.h"
#include "cli/TableRecords.h"
#include "cli/TableRows.h"
#include "cli/TableText.h"
#include "cli/WholeFile.h"
#include "frontend/ErrorBoxText.h"
#include "frontend/HeadspanSvg.h"
#include "generator/GenerateHeadspan.h"
#include "objectfile/InOutError.h"
#include "objectfile/TextFileWriter.h"

namespace drahtolin {

namespace {

// A row with the names its writers open.
struct TTableJob {
  TTableRow Row;
  std::string ObjectPath;
  std::string DrawingPath;  // "" for no drawing
  int Status = cliexit::Written;
};

// Where every report of the table goes: each line of a row's text behind "Zeile N (DATEI): ".
class TTableReport {
 public:
  TTableReport(TTextOutput& err, TTableProgress& progress) : err_(err), progress_(progress) {}

  void Row(const TTableRow& row, const std::string& text) {
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t lineEnd = std::min(text.find('\n', start), text.size());
      Line(RowName(row) + ": " + text.substr(start, lineEnd - start));
      start = lineEnd + 1;
    }
  }

  void Line(const std::string& line) {
    progress_.Clear();
    err_.Write(line + '\n');
  }

  static std::string RowName(const TTableRow& row) {
    return "Zeile " + std::to_string(row.Line) + " (" + row.Input.FileNameText + ")";
  }

 private:
  TTextOutput& err_;
  TTableProgress& progress_;
};

std::string ResolvedName(const std::string& folder, const std::string& name) {
  return name.empty() ? name : ResolveInTableFolder(folder, name);
}

// Names that leave the table's folder without --allow-outside, and targets that two names
// share (object files and drawings alike). Answers whether the table can be used.
bool CheckTargets(const std::vector<TTableJob>& jobs, bool allowOutside, TTableReport& report) {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  const std::string currentFolder = error ? "." : Utf8OfPath(current);
  std::unordered_map<std::string, const TTableJob*> owners;
  bool usable = true;
  const auto check = [&](const TTableJob& job, const std::string& name, const std::string& path) {
    if (name.empty()) {
      return;
    }
    if (!allowOutside && LeavesTableFolder(name)) {
      report.Row(job.Row, "\"" + name +
                              "\" liegt außerhalb des Ordners der Tabelle; --allow-outside "
                              "erlaubt das");
      usable = false;
      return;
    }
    const auto [owner, added] = owners.emplace(TargetKey(path, currentFolder), &job);
    if (!added) {
      report.Row(job.Row, "\"" + name + "\" ist dieselbe Datei wie in Zeile " +
                              std::to_string(owner->second->Row.Line));
      usable = false;
    }
  };
  for (const TTableJob& job : jobs) {
    check(job, job.Row.Input.FileNameText, job.ObjectPath);
    check(job, job.Row.DrawingName, job.DrawingPath);
  }
  return usable;
}

// The row's run without writing, and its drawing's name through the writer's checks. Answers
// the status the row would end with and reports what the run would say. messages is only
// emptied, so that ten thousand rows do not build ten thousand buffers.
int RehearseRow(const TTableJob& job, TFileApi& checkApi, TStringOutput& messages,
                TTableReport& report) {
  THeadspanInput input = job.Row.Input;
  input.FileNameText = job.ObjectPath;
  messages.Clear();
  TConsoleHost host(messages, input);
  int status = cliexit::Written;
  try {
    RehearseHeadspan(input, host, checkApi);
    if (host.NoticeShown()) {
      status = cliexit::InputRejected;
    } else if (!job.DrawingPath.empty()) {
      try {
        TTextFileWriter drawing(checkApi);
        drawing.Open(job.DrawingPath);
        drawing.Close();
      } catch (const EInOutError& error) {
        messages.Write(DrawingErrorText(job.Row.DrawingName, ErrorBoxText(error.Message())) + '\n');
        status = cliexit::FileError;
      }
    }
  } catch (...) {
    const TRunError error = CurrentRunError();
    messages.Write(error.Text + '\n');
    status = error.Status;
  }
  if (!messages.Text().empty()) {
    report.Row(job.Row, messages.Text());
  }
  return status;
}

// A host for the rows as they are written: their notices and gap settings were reported when
// they were checked.
class TQuietHost final : public THeadspanHost {
 public:
  void ShowNotice(const std::string& text) override { Notice = text; }
  void SetGapText(int, const std::string&) override {}
  std::string Notice;
};

// Writes the row's object file, then its drawing, counting each file once it is complete.
// Answers nothing when both are written, else how the row failed.
std::optional<TRunError> WriteRow(const TTableJob& job, int& files) {
  THeadspanInput input = job.Row.Input;
  input.FileNameText = job.ObjectPath;
  TQuietHost host;
  try {
    GenerateHeadspan(input, host);
  } catch (...) {
    return CurrentRunError();
  }
  if (!host.Notice.empty()) {
    // Checked before, so it cannot come; were it to, the row is not written.
    return TRunError{cliexit::InputRejected, host.Notice};
  }
  ++files;
  if (!job.DrawingPath.empty()) {
    try {
      WriteHeadspanSvg(job.DrawingPath, DrawingOfRun(job.Row.Input, job.Row.Input.FileNameText));
    } catch (...) {
      TRunError error = CurrentRunError();
      error.Text = DrawingErrorText(job.Row.DrawingName, error.Text);
      return error;
    }
    ++files;
  }
  return std::nullopt;
}

std::string WrittenRowsText(const std::vector<const TTableJob*>& written) {
  if (written.empty()) {
    return "Abgebrochen; vorher keine Zeile geschrieben";
  }
  std::string text = "Abgebrochen; vorher geschrieben: ";
  for (std::size_t i = 0; i < written.size(); ++i) {
    text += (i == 0 ? "" : ", ") + TTableReport::RowName(written[i]->Row);
  }
  return text;
}

}  // namespace

std::string FilesWrittenText(int files) {
  return std::to_string(files) + (files == 1 ? " Datei geschrieben" : " Dateien geschrieben");
}

int RunTable(const TCliOptions& options, TTextOutput& err, bool errIsTerminal) {
  const std::string& tablePath = *options.TablePath;
  std::string bytes;
  if (!ReadWholeFile(tablePath, bytes)) {
    err.Write("Tabelle \"" + tablePath + "\" kann nicht gelesen werden\n" + FilesWrittenText(0) +
              '\n');
    return cliexit::TableUnreadable;
  }
  std::vector<TTableJob> jobs;
  try {
    const std::string folder = FolderOfTable(tablePath);
    for (TTableRow& row : ReadTableRows(SplitTableRecords(TableTextAsUtf8(bytes)))) {
      TTableJob job;
      job.ObjectPath = ResolvedName(folder, row.Input.FileNameText);
      job.DrawingPath = ResolvedName(folder, row.DrawingName);
      job.Row = std::move(row);
      jobs.push_back(std::move(job));
    }
  } catch (const ETableError& error) {
    err.Write("Zeile " + std::to_string(error.Line) + ": " + error.Message() + '\n' +
              FilesWrittenText(0) + '\n');
    return cliexit::TableUnusable;
  }

  TTableProgress progress(err, errIsTerminal, jobs.size());
  TTableReport report(err, progress);
  if (!CheckTargets(jobs, options.AllowOutside, report)) {
    report.Line(FilesWrittenText(0));
    return cliexit::TableUnusable;
  }

  TFolderCheckFileApi checkApi;
  TStringOutput messages;
  int firstFailure = cliexit::Written;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    progress.Show("Prüfe", i + 1);
    jobs[i].Status = RehearseRow(jobs[i], checkApi, messages, report);
    if (firstFailure == cliexit::Written) {
      firstFailure = jobs[i].Status;
    }
  }
  if (firstFailure != cliexit::Written && !options.KeepGoing) {
    report.Line(FilesWrittenText(0));
    return firstFailure;
  }

  int files = 0;
  std::vector<const TTableJob*> written;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    progress.Show("Schreibe", i + 1);
    const TTableJob& job = jobs[i];
    if (job.Status != cliexit::Written) {
      continue;
    }
    if (const std::optional<TRunError> error = WriteRow(job, files)) {
      report.Row(job.Row, error->Text);
      report.Line(WrittenRowsText(written));
      report.Line(FilesWrittenText(files));
      // The first failing row by its place in the table: one checked before, or this one.
      for (std::size_t k = 0; k < i; ++k) {
        if (jobs[k].Status != cliexit::Written) {
          return jobs[k].Status;
        }
      }
      return error->Status;
    }
    written.push_back(&job);
  }
  report.Line(FilesWrittenText(files));
  return firstFailure;
}

}  // namespace drahtolin
