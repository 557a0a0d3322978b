#include "table/TableRun.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "arith/CheckedArithmetic.h"
#include "drawing/HeadspanHints.h"
#include "drawing/HeadspanSvg.h"
#include "generator/DecimalParsing.h"
#include "generator/GenerateHeadspan.h"
#include "model3d/GlbDocument.h"
#include "model3d/HeadspanFiles.h"
#include "objectfile/InOutError.h"
#include "run/ConsoleHost.h"
#include "run/DrawingOfRun.h"
#include "run/RunFailure.h"
#include "table/ShownText.h"
#include "table/TableDuplicates.h"
#include "table/TablePaths.h"
#include "table/TableRows.h"
#include "table/TableTargets.h"
#include "text/ErrorBoxText.h"
#include "text/TextOutput.h"

namespace drahtolin {

namespace {

using TKind = TFileEntry::TKind;

TRowEnd RowEndOf(TRunFailure::TKind kind) {
  switch (kind) {
    case TRunFailure::TKind::Conversion:
      return TRowEnd::ConversionError;
    case TRunFailure::TKind::File:
      return TRowEnd::FileError;
    case TRunFailure::TKind::Arithmetic:
      return TRowEnd::ArithmeticError;
    case TRunFailure::TKind::Internal:
      // Internal shares the final return, which also catches a value outside the enumeration.
      break;
  }
  return TRowEnd::InternalError;
}

// A message's cell texts as ShownText shows them, before the message is split into its lines,
// so that a line end inside a cell shows as one and splits nothing.
std::string ShownCells(std::string text, const TTableRow& row) {
  const auto show = [&text](const std::string& cell) {
    if (cell.empty() || !NeedsShowing(cell)) {
      return;
    }
    const std::string shown = ShownText(cell);
    for (std::size_t at = text.find(cell); at != std::string::npos;
         at = text.find(cell, at + shown.size())) {
      text.replace(at, cell.size(), shown);
    }
  };
  show(row.Input.FileNameText);
  show(row.DrawingName);
  show(row.GlbName);
  show(row.ObjName);
  show(row.Input.SagText);
  show(row.Input.ContactWireHeightText);
  show(row.Input.WireDistanceText);
  for (const std::string& gap : row.Input.GapTexts) {
    show(gap);
  }
  for (const std::string& stagger : row.Input.StaggerTexts) {
    show(stagger);
  }
  return text;
}

// "Abstand 2: " where the error being handled is a text that is no number, as the row's other
// reports name a cell: the column of the first cell with that text in the order a run reads
// them (height, distance, sag, the gaps); "" for any other error. Call only inside a catch
// block.
std::string ColumnOfConversionError(const THeadspanInput& input) {
  try {
    throw;
  } catch (const EConvertError& error) {
    const std::string& text = error.Text();
    const auto column = [](const std::string& name) { return name + ": "; };
    if (input.ContactWireHeightText == text) {
      return column("Fahrdrahth\u00F6he");
    }
    if (input.WireDistanceText == text) {
      return column("Tragseilabstand");
    }
    if (input.SagText == text) {
      return column("Durchhang");
    }
    for (std::size_t k = 0; k < input.GapTexts.size(); ++k) {
      if (input.GapTexts[k] == text) {
        return column("Abstand " + std::to_string(k + 1));
      }
    }
  } catch (...) {
  }
  return "";
}

void AddMessages(TRowResult& result, const std::string& text, const TTableRow& row) {
  const std::string shown = ShownCells(text, row);
  for (std::size_t start = 0; start < shown.size();) {
    const std::size_t lineEnd = std::min(shown.find('\n', start), shown.size());
    // Whatever else a line holds (the path of a folder, say) is shown safely too; the line
    // itself is not cut, its cells are.
    result.Messages.push_back(VisibleText(shown.substr(start, lineEnd - start)));
    start = lineEnd + 1;
  }
}

// Answers the writer's CreateAlways during the check from what the check found at the name.
class TCheckFileApi final : public TFileApi {
 public:
  // To be called before each rehearsal: the error belongs to this one path, and an error of 0 lets
  // its creation succeed.
  void Expect(const std::string& path, int error) {
    path_ = path;
    error_ = error;
  }
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override {
    // No file is opened, so the handle is a mere placeholder, which the other calls ignore.
    handle = 0;
    return fileName == path_ ? error_ : 0;
  }
  bool IsCharacterDevice(TFileHandle) override { return false; }
  int Write(TFileHandle, const char*, std::size_t) override { return 0; }
  int Close(TFileHandle) override { return 0; }

 private:
  std::string path_;
  int error_ = 0;
};

// The writer's calls for a row's names: beneath the table's folder, never leaving it, unless
// names may lead outside.
class TRowFileApi final : public TFileApi {
 public:
  TRowFileApi(TTableFileSystem& fileSystem, bool allowOutside, const TTableFolder& folder)
      : fileSystem_(fileSystem), allowOutside_(allowOutside), folder_(folder) {}
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override {
    if (allowOutside_) {
      return fileSystem_.CreateAlways(AbsolutePath(folder_.Path, fileName), handle);
    }
    const int error = fileSystem_.CreateBeneath(folder_, fileName, true, handle);
    return error == TTableFileSystem::LeavesFolderError ? errorcode::AccessDenied : error;
  }
  bool IsCharacterDevice(TFileHandle handle) override {
    return fileSystem_.IsCharacterDevice(handle);
  }
  int Write(TFileHandle handle, const char* data, std::size_t size) override {
    return fileSystem_.Write(handle, data, size);
  }
  int Close(TFileHandle handle) override { return fileSystem_.Close(handle); }

 private:
  TTableFileSystem& fileSystem_;
  bool allowOutside_;
  const TTableFolder& folder_;
};

// The folder the table's names lead from is gone, or the current folder that a stream's do.
class ETableFolderGone : public ETableReadError {
 public:
  explicit ETableFolderGone(const std::string& folder, bool current = false)
      : Folder(folder), Current(current) {}
  std::string Folder;  // "" where unknown
  bool Current;
};

// A host for the rows as they are written: their notices and gap settings were reported when
// they were checked.
class TQuietHost final : public THeadspanHost {
 public:
  // Keeps the last notice; WriteRow takes any text here as a sign that the row was not written.
  void ShowNotice(const std::string& text) override { Notice = text; }
  void SetGapText(int, const std::string&) override {}
  std::string Notice;
};

class TTableRunner {
 public:
  TTableRunner(const TTableOptions& options, TTableFileSystem& fileSystem, TTableObserver& observer)
      : options_(options), fileSystem_(fileSystem), observer_(observer) {}
  ~TTableRunner() {
    if (folderOpen_) {
      fileSystem_.CloseFolder(folderHandle_);
    }
  }
  TTableRunner(const TTableRunner&) = delete;
  TTableRunner& operator=(const TTableRunner&) = delete;

  TTableResult Run() {
    try {
      Open();
      Scan();
      Check();
      if (!result_.Refused && (result_.FirstFailure == TRowEnd::Written || options_.KeepGoing)) {
        Write();
      }
      if (source_->Changed()) {
        throw ETableChangedError();
      }
    } catch (const ETableError& error) {
      result_.State = TTableResult::TState::Unusable;
      result_.Line = error.Line;
      result_.Message = error.Message();
    } catch (const ETableFolderGone& error) {
      result_.State = TTableResult::TState::Unreadable;
      result_.Message = std::string(error.Current ? "Der aktuelle Ordner" : "Der Ordner") +
                        (error.Folder.empty() ? "" : " \"" + ShownText(error.Folder) + "\"") +
                        " besteht nicht mehr";
    } catch (const ETableChangedError&) {
      result_.State = TTableResult::TState::Unreadable;
      result_.Message =
          "Die Tabelle wurde während des Laufs überschrieben; geschrieben ist nur, "
          "was vorher geprüft war";
    } catch (const ETableSpoolError&) {
      result_.State = TTableResult::TState::Unreadable;
      result_.Message =
          "Der temporäre Ordner (TMPDIR) ist voll oder nicht beschreibbar; dort "
          "wird eine Tabelle aus einem Datenstrom zwischengespeichert";
    } catch (const ETableReadError&) {
      result_.State = TTableResult::TState::Unreadable;
    }
    return std::move(result_);
  }

 private:
  // The table's source, the folder its names lead from, and the table's own key.
  void Open() {
    TOpenedTable table = options_.Input != nullptr ? fileSystem_.OpenTableStream(options_.Input)
                                                   : fileSystem_.OpenTableOnce(options_.TablePath);
    if (table.Source == nullptr) {
      throw ETableReadError();
    }
    source_ = std::move(table.Source);
    hasTable_ = table.Regular;
    tableEntry_ = table.Entry;
    tableKey_ = table.Path.empty() ? "" : fileSystem_.NameKey(table.Path);
    // A pipe's rows lead from the current folder, which must still be there.
    std::string current;
    if (table.Folder.empty() || !IsAbsolutePath(table.Folder)) {
      current = fileSystem_.CurrentFolder();
      if (current.empty()) {
        throw ETableFolderGone(fileSystem_.LostCurrentFolder(), true);
      }
    }
    folder_ =
        ResolveTarget(fileSystem_, AbsolutePath(current, table.Folder.empty() ? "." : table.Folder))
            .Path;
    if (fileSystem_.OpenFolder(folder_, folderHandle_) != 0) {
      throw ETableFolderGone(folder_);
    }
    folderOpen_ = true;
    folder_ = folderHandle_.Path;
    folderKey_ = fileSystem_.NameKey(folder_);
  }

  // The first reading: the character set and the number of rows.
  void Scan() {
    source_->Restart();
    std::string start(4, '\0');
    std::size_t got = 0;
    while (got < start.size()) {
      const std::size_t more = source_->Read(start.data() + got, start.size() - got);
      if (more == 0) {
        break;
      }
      got += more;
    }
    start.resize(got);
    skip_ = ByteOrderMarkOf(start, encoding_);
    TUtf8Watch watch;
    const bool utf8 = encoding_ == TTableEncoding::Utf8;
    TTableRecordReader records(*source_, encoding_, skip_, utf8 ? &watch : nullptr);
    TTableRecord record;
    std::size_t count = 0;
    while (records.Next(record)) {
      ++count;
      result_.LastLine = record.Line;
    }
    result_.Rows = count > 0 ? count - 1 : 0;
    if (utf8 && watch.FirstInvalidLine() != 0) {
      if (watch.SawMultibyte()) {
        throw ETableError(watch.FirstInvalidLine(),
                          "Zeichen, die kein UTF-8 sind, in einer Tabelle in UTF-8; "
                          "die Tabelle ist in einem einzigen Zeichensatz zu speichern");
      }
      encoding_ = TTableEncoding::Windows1252;
    }
  }

  TTarget TargetOf(const std::string& name) {
    return ResolveTarget(fileSystem_, AbsolutePath(folder_, name));
  }

  // What the check knows of one name: where its text leads (for the key of the duplicate
  // check), what the writer will find there, and the error it will meet.
  struct TNameCheck {
    TTarget Target;
    TFileEntry Entry;
    int Error = 0;
    bool Leaves = false;
  };

  TNameCheck CheckName(const std::string& name) {
    TNameCheck check;
    check.Target = TargetOf(name);
    if (options_.AllowOutside) {
      check.Entry = check.Target.Entry;
      check.Error = CreateError(name, check.Target);
      if (check.Error == 0) {
        check.Error = fileSystem_.NameError(AbsolutePath(folder_, name));
      }
      return check;
    }
    // "\\" leads out on every platform, so that a table is judged alike wherever it runs.
    check.Leaves = LeavesTableFolder(name);
    if (!check.Leaves) {
      check.Error = fileSystem_.ProbeBeneath(folderHandle_, name, check.Entry);
      check.Leaves = check.Error == TTableFileSystem::LeavesFolderError;
    }
    if (check.Error == 0) {
      check.Error = fileSystem_.NameError(AbsolutePath(folder_, name));
    }
    return check;
  }

  // A name's refusal that makes the table unusable, "" for none; remembers the name.
  std::string RefusalOf(const std::string& name, const TNameCheck& check, std::int64_t line) {
    const std::string quoted = "\"" + ShownText(name) + "\"";
    if (IsDeviceName(name)) {
      return quoted +
             " ist ein Gerätename (CON, PRN, AUX, NUL, COM1 bis COM9, LPT1 bis LPT9), keine "
             "Datei";
    }
    const TTarget& target = check.Target;
    const TFileEntry& entry = check.Entry;
    const std::string key = fileSystem_.NameKey(target.Path);
    const bool sameAsTable =
        hasTable_ && ((!tableKey_.empty() && key == tableKey_) || SameFile(entry, tableEntry_) ||
                      SameFile(target.Entry, tableEntry_));
    if (sameAsTable) {
      return quoted + " ist die Tabelle selbst";
    }
    if (!options_.AllowOutside && (check.Leaves || !KeyIsInside(key, folderKey_))) {
      return quoted + " liegt außerhalb des Ordners der Tabelle; --allow-outside erlaubt das";
    }
    if (entry.Kind == TKind::Other) {
      return quoted + " ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket)";
    }
    if (!options_.AllowOutside && entry.Kind == TKind::File && entry.Links > 1) {
      return quoted +
             " hat mehr als einen Namen (harte Verknüpfungen), einer kann außerhalb des Ordners "
             "der Tabelle liegen; --allow-outside erlaubt das";
    }
    std::int64_t earlier = digests_.Add(key, line);
    if (entry.HasId && earlier == 0) {
      // Apart from every name's key, which is a path.
      earlier = digests_.Add(
          "\x01" + std::to_string(entry.Device) + ":" + std::to_string(entry.Inode), line);
    }
    if (earlier != 0) {
      return quoted + " ist dieselbe Datei wie in Zeile " + std::to_string(earlier);
    }
    return "";
  }

  // The row's 3D files as the row names them: the GLB, then the OBJ, its .mtl and its .png.
  static std::vector<std::string> ModelNames(const TTableRow& row) {
    std::vector<std::string> names;
    if (!row.GlbName.empty()) {
      names.push_back(row.GlbName);
    }
    if (!row.ObjName.empty()) {
      names.insert(names.end(),
                   {row.ObjName, ObjMaterialPath(row.ObjName), ObjTexturePath(row.ObjName)});
    }
    return names;
  }

  static std::string ModelErrorText(const std::string& name, const std::string& errorText) {
    return "3D-Datei \"" + name + "\": " + errorText;
  }

  static bool SameFile(const TFileEntry& a, const TFileEntry& b) {
    // Without an identity on both sides the answer is false, as nothing then shows the files to be
    // the same.
    return a.HasId && b.HasId && a.Device == b.Device && a.Inode == b.Inode;
  }

  // Remembers what was found for a folder, so that rows sharing it do not resolve it again. The
  // entry is returned by value because a later call may clear the map.
  TFileEntry LookFolder(const std::string& folder) {
    const auto known = folders_.find(folder);
    if (known != folders_.end()) {
      return known->second;
    }
    // A table names few folders; one that names a new folder in every row does not grow this.
    if (folders_.size() >= 4096) {
      folders_.clear();
    }
    const TFileEntry entry = ResolveTarget(fileSystem_, folder).Entry;
    folders_.emplace(folder, entry);
    return entry;
  }

  int CreateError(const std::string& name, const TTarget& target) {
    return CreateErrorOf(name, target,
                         [this](const std::string& folder) { return LookFolder(folder); });
  }

  TRowResult CheckRow(const TTableRow& row) {
    TRowResult result;
    result.Line = row.Line;
    result.FileName = row.Input.FileNameText;
    result.DrawingName = row.DrawingName;
    result.CellNotices = row.CellNotices;
    if (!row.CellNotices.empty()) {
      result.End = TRowEnd::Notice;
      return result;
    }
    const TNameCheck object = CheckName(row.Input.FileNameText);
    const TNameCheck drawing = row.DrawingName.empty() ? TNameCheck() : CheckName(row.DrawingName);
    for (const auto& [name, check] :
         {std::pair{&row.Input.FileNameText, &object}, std::pair{&row.DrawingName, &drawing}}) {
      if (name->empty()) {
        continue;
      }
      if (const std::string refusal = RefusalOf(*name, *check, row.Line); !refusal.empty()) {
        result.Messages.push_back(refusal);
        result.End = TRowEnd::Refused;
      }
    }
    const std::vector<std::string> modelNames = ModelNames(row);
    std::vector<TNameCheck> models;
    for (const std::string& name : modelNames) {
      models.push_back(CheckName(name));
      if (const std::string refusal = RefusalOf(name, models.back(), row.Line); !refusal.empty()) {
        result.Messages.push_back(refusal);
        result.End = TRowEnd::Refused;
      }
    }
    if (result.End == TRowEnd::Refused) {
      return result;
    }
    // The run sees the name as the row gives it, as a single run in the table's folder would.
    THeadspanInput input = row.Input;
    checkApi_.Expect(input.FileNameText, object.Error);
    messages_.Clear();
    TConsoleHost host(messages_, input);
    try {
      // The geometry once, for the hints, the rehearsal and the glTF file, where one of them
      // asks for it; a row without them is rehearsed as before.
      THeadspanOutline outline;
      std::string outlineMessage;
      const bool outlined = (options_.Hints || !row.GlbName.empty()) &&
                            OutlineHeadspan(input, outline, outlineMessage);
      // As a single run tells them: first, and changing nothing.
      if (options_.Hints && outlined) {
        for (const std::string& hint : HeadspanHints(outline)) {
          messages_.Write("Hinweis: " + hint + '\n');
        }
      }
      if (outlined) {
        RehearseOutlinedHeadspan(input, host, checkApi_);
      } else {
        RehearseHeadspan(input, host, checkApi_);
      }
      // A rehearsal that went through had its outline made: the same texts, the same points.
      if (host.NoticeShown()) {
        result.End = TRowEnd::Notice;
      } else if (!row.GlbName.empty() && !GlbCanBeMade(outline)) {
        messages_.Write(ModelErrorText(row.GlbName, ErrorBoxText(EOverflow().Message())) + '\n');
        result.End = TRowEnd::ArithmeticError;
      } else {
        if (!row.DrawingName.empty() && drawing.Error != 0) {
          messages_.Write(DrawingErrorText(row.DrawingName,
                                           ErrorBoxText(EInOutError(drawing.Error).Message())) +
                          '\n');
          result.End = TRowEnd::FileError;
        }
        for (std::size_t i = 0; i < models.size(); ++i) {
          if (models[i].Error != 0) {
            messages_.Write(ModelErrorText(modelNames[i],
                                           ErrorBoxText(EInOutError(models[i].Error).Message())) +
                            '\n');
            result.End = TRowEnd::FileError;
          }
        }
      }
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      const TRunFailure failure = CurrentRunFailure();
      messages_.Write(ColumnOfConversionError(input) + failure.Text + '\n');
      result.End = RowEndOf(failure.Kind);
    }
    AddMessages(result, messages_.Text(), row);
    return result;
  }

  TTableStep StepAt(const TTableRow& row, std::size_t done) const {
    return {done, result_.Rows, row.Line, result_.LastLine};
  }

  // Reads the rows again from the start; each(row, done) answers whether to go on.
  template <typename TEach>
  void ForEachRow(TEach each) {
    // The header is read and judged again each time. Rows are numbered from 1 in table order, so
    // both passes give a row the same number.
    TTableRecordReader records(*source_, encoding_, skip_);
    TTableRowReader rows(records);
    TTableRow row;
    std::size_t done = 0;
    while (rows.Next(row)) {
      if (!each(row, ++done)) {
        return;
      }
    }
  }

  void Check() {
    ForEachRow([this](const TTableRow& row, std::size_t done) {
      observer_.Checking(StepAt(row, done));
      const TRowResult checked = CheckRow(row);
      failed_.push_back(checked.End != TRowEnd::Written);
      if (checked.End == TRowEnd::Refused) {
        result_.Refused = true;
      } else if (checked.End != TRowEnd::Written && result_.FirstFailure == TRowEnd::Written) {
        result_.FirstFailure = checked.End;
        firstFailureRow_ = done;
      }
      observer_.RowChecked(checked);
      return true;
    });
  }

  // Writes the row's object file, its 3D files, then its drawing, counting each file once it
  // is complete.
  bool WriteRow(const TTableRow& row, TRowResult& result) {
    TQuietHost host;
    THeadspanFilesProgress progress;
    try {
      THeadspanInput input = row.Input;
      GenerateHeadspanFiles(input, host, rowFiles_,
                            THeadspanTargets{true, row.GlbName, row.ObjName}, progress);
      result.FilesWritten += progress.Written;
      if (!host.Notice.empty()) {
        // Checked before, so it cannot come; were it to, the row is not written.
        result.End = TRowEnd::Notice;
        AddMessages(result, host.Notice, row);
        return false;
      }
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      result.FilesWritten += progress.Written;
      const TRunFailure failure = CurrentRunFailure();
      result.End = RowEndOf(failure.Kind);
      // The object file's failure as a single run shows it; a 3D file's names that file.
      const std::vector<std::string> modelNames = ModelNames(row);
      const bool model =
          std::find(modelNames.begin(), modelNames.end(), progress.Writing) != modelNames.end();
      AddMessages(result,
                  model ? ModelErrorText(progress.Writing, failure.Text)
                        : ColumnOfConversionError(row.Input) + failure.Text,
                  row);
      return false;
    }
    if (!row.DrawingName.empty()) {
      try {
        WriteHeadspanSvg(row.DrawingName, DrawingOfRun(row.Input, row.Input.FileNameText),
                         rowFiles_);
      } catch (const std::bad_alloc&) {
        throw;
      } catch (...) {
        const TRunFailure failure = CurrentRunFailure();
        result.End = RowEndOf(failure.Kind);
        AddMessages(result, DrawingErrorText(row.DrawingName, failure.Text), row);
        return false;
      }
      ++result.FilesWritten;
    }
    return true;
  }

  void Write() {
    ForEachRow([this](const TTableRow& row, std::size_t done) {
      observer_.Writing(StepAt(row, done));
      if (done > failed_.size() || failed_[done - 1]) {
        return true;
      }
      // A row read again from a table written meanwhile may not be the row checked.
      if (source_->Changed()) {
        throw ETableChangedError();
      }
      TRowResult written;
      written.Line = row.Line;
      written.FileName = row.Input.FileNameText;
      written.DrawingName = row.DrawingName;
      const bool ok = WriteRow(row, written);
      result_.FilesWritten += written.FilesWritten;
      if (!ok) {
        result_.Stopped = true;
        if (firstFailureRow_ == 0 || firstFailureRow_ > done) {
          result_.FirstFailure = written.End;
        }
        observer_.RowFailedWriting(written);
        return false;
      }
      ++result_.RowsWritten;
      if (result_.ListedRowsWritten.size() < TTableResult::MaxListedRows) {
        result_.ListedRowsWritten.push_back({row.Line, row.Input.FileNameText});
      }
      return true;
    });
  }

  const TTableOptions& options_;
  TTableFileSystem& fileSystem_;
  TTableObserver& observer_;
  TTableResult result_;
  std::unique_ptr<TTableSource> source_;
  TTableEncoding encoding_ = TTableEncoding::Utf8;
  std::size_t skip_ = 0;
  std::string folder_;
  TTableFolder folderHandle_;
  bool folderOpen_ = false;
  std::string folderKey_;
  bool hasTable_ = false;
  std::string tableKey_;
  TFileEntry tableEntry_;
  TDigestLines digests_{OpenSpoolOf, &fileSystem_};
  std::unordered_map<std::string, TFileEntry> folders_;
  std::vector<bool> failed_;
  std::size_t firstFailureRow_ = 0;
  TCheckFileApi checkApi_;
  TRowFileApi rowFiles_{fileSystem_, options_.AllowOutside, folderHandle_};
  TStringOutput messages_;
};

}  // namespace

TTableResult RunHeadspanTable(const TTableOptions& options, TTableFileSystem& fileSystem,
                              TTableObserver& observer) {
  // A new runner for each call, so no names or verdicts carry over from one table to the next.
  return TTableRunner(options, fileSystem, observer).Run();
}

}  // namespace drahtolin
