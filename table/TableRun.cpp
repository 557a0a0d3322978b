#include "table/TableRun.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "arith/CheckedArithmetic.h"
#include "drawing/HeadspanSvg.h"
#include "generator/GenerateHeadspan.h"
#include "model3d/HeadspanFiles.h"
#include "objectfile/InOutError.h"
#include "run/ConsoleHost.h"
#include "run/DrawingOfRun.h"
#include "run/RunFailure.h"
#include "table/ShownText.h"
#include "table/TablePaths.h"
#include "table/TableRows.h"
#include "table/TableTargets.h"
#include "text/ErrorBoxText.h"
#include "text/TextOutput.h"

namespace drahtolin {

namespace {

using TKind = TFileEntry::TKind;

// What the duplicate check keeps of a name: two independent 64-bit hashes of its key, so that
// a table of millions of rows keeps 16 bytes per name, and two keys meet by chance with a
// likelihood far below that of a failing disk.
struct TKeyHash {
  std::uint64_t First;
  std::uint64_t Second;
  bool operator==(const TKeyHash&) const = default;
};

TKeyHash HashOfKey(const std::string& key) {
  std::uint64_t fnv = 0xCBF29CE484222325ull;
  for (const char c : key) {
    fnv = (fnv ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  }
  return {fnv, std::hash<std::string>()(key) * 0x9E3779B97F4A7C15ull + key.size()};
}

struct THashOfPair {
  std::size_t operator()(const TKeyHash& key) const {
    return static_cast<std::size_t>(key.First ^ (key.Second >> 1));
  }
};

TRowEnd RowEndOf(TRunFailure::TKind kind) {
  switch (kind) {
    case TRunFailure::TKind::Conversion:
      return TRowEnd::ConversionError;
    case TRunFailure::TKind::File:
      return TRowEnd::FileError;
    case TRunFailure::TKind::Arithmetic:
      return TRowEnd::ArithmeticError;
    case TRunFailure::TKind::Internal:
      break;
  }
  return TRowEnd::InternalError;
}

// A message's cell texts as ShownText shows them.
std::string ShownLine(std::string line, const TTableRow& row) {
  const auto show = [&line](const std::string& cell) {
    if (cell.empty() || !NeedsShowing(cell)) {
      return;
    }
    const std::string shown = ShownText(cell);
    for (std::size_t at = line.find(cell); at != std::string::npos;
         at = line.find(cell, at + shown.size())) {
      line.replace(at, cell.size(), shown);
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
  // Whatever else a line holds (the path of a folder, say) is shown safely too; the line
  // itself is not cut, its cells are.
  return VisibleText(line);
}

void AddMessages(TRowResult& result, const std::string& text, const TTableRow& row) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t lineEnd = std::min(text.find('\n', start), text.size());
    result.Messages.push_back(ShownLine(text.substr(start, lineEnd - start), row));
    start = lineEnd + 1;
  }
}

// Answers the writer's CreateAlways during the check from what the check found at the name.
class TCheckFileApi final : public TFileApi {
 public:
  void Expect(const std::string& path, int error) {
    path_ = path;
    error_ = error;
  }
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override {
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

// A host for the rows as they are written: their notices and gap settings were reported when
// they were checked.
class TQuietHost final : public THeadspanHost {
 public:
  void ShowNotice(const std::string& text) override { Notice = text; }
  void SetGapText(int, const std::string&) override {}
  std::string Notice;
};

class TTableRunner {
 public:
  TTableRunner(const TTableOptions& options, TTableFileSystem& fileSystem, TTableObserver& observer)
      : options_(options), fileSystem_(fileSystem), observer_(observer) {}

  TTableResult Run() {
    try {
      Open();
      Scan();
      Check();
      if (!result_.Refused && (result_.FirstFailure == TRowEnd::Written || options_.KeepGoing)) {
        Write();
      }
    } catch (const ETableError& error) {
      result_.State = TTableResult::TState::Unusable;
      result_.Line = error.Line;
      result_.Message = error.Message();
    } catch (const ETableReadError&) {
      result_.State = TTableResult::TState::Unreadable;
    }
    return std::move(result_);
  }

 private:
  // The table's source, the folder its names lead from, and the table's own key.
  void Open() {
    const std::string current = fileSystem_.CurrentFolder();
    if (options_.Input != nullptr) {
      source_ = std::make_unique<TSpooledTableSource>(
          std::make_unique<TFileOnceTableSource>(options_.Input));
      folder_ = ResolveTarget(fileSystem_, current).Path;
    } else {
      const TTarget table = ResolveTarget(fileSystem_, AbsolutePath(current, options_.TablePath));
      const bool regular = table.Entry.Kind == TKind::File;
      source_ = fileSystem_.OpenTable(regular ? table.Path : options_.TablePath);
      if (source_ == nullptr) {
        throw ETableReadError();
      }
      if (!regular) {
        // A pipe such as /dev/stdin or <(…), whose links lead to no file: read once, and no
        // folder of its own. A folder fails at the first read.
        source_ = std::make_unique<TSpooledTableSource>(std::move(source_));
        folder_ = ResolveTarget(fileSystem_, current).Path;
      } else {
        const std::string folder = FolderOfTable(options_.TablePath);
        folder_ =
            ResolveTarget(fileSystem_, AbsolutePath(current, folder.empty() ? "." : folder)).Path;
        hasTable_ = true;
        tableKey_ = fileSystem_.NameKey(table.Path);
        tableEntry_ = table.Entry;
      }
    }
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

  // A 3D file of a row: its name as the row gives it (the OBJ's companions as they follow
  // from it), and where it leads.
  struct TModelFile {
    std::string Name;
    TTarget Target;
  };

  struct TRowTargets {
    TTarget Object;
    TTarget Drawing;
    std::vector<TModelFile> Models;  // the GLB, then the OBJ, its .mtl and its .png
  };

  TTarget TargetOf(const std::string& name) {
    return ResolveTarget(fileSystem_, AbsolutePath(folder_, name));
  }

  TRowTargets TargetsOf(const TTableRow& row) {
    TRowTargets targets;
    targets.Object = TargetOf(row.Input.FileNameText);
    if (!row.DrawingName.empty()) {
      targets.Drawing = TargetOf(row.DrawingName);
    }
    if (!row.GlbName.empty()) {
      targets.Models.push_back({row.GlbName, TargetOf(row.GlbName)});
    }
    if (!row.ObjName.empty()) {
      const TTarget obj = TargetOf(row.ObjName);
      targets.Models.push_back({row.ObjName, obj});
      targets.Models.push_back({ObjMaterialPath(row.ObjName), TargetOf(ObjMaterialPath(obj.Path))});
      targets.Models.push_back({ObjTexturePath(row.ObjName), TargetOf(ObjTexturePath(obj.Path))});
    }
    return targets;
  }

  // Only the glTF file can fail in its making, with a coordinate beyond float32; the check
  // makes it and drops it.
  static bool GlbCanBeMade(const TTableRow& row, const THeadspanInput& input) {
    if (row.GlbName.empty()) {
      return true;
    }
    TQuietHost quiet;
    THeadspanInput again = input;
    try {
      RehearseHeadspanFiles(again, quiet, THeadspanTargets{false, row.GlbName, ""});
    } catch (const EOverflow&) {
      return false;
    }
    return true;
  }

  static std::string ModelErrorText(const std::string& name, const std::string& errorText) {
    return "3D-Datei \"" + name + "\": " + errorText;
  }

  // A name's refusal that makes the table unusable, "" for none; remembers the name.
  std::string RefusalOf(const std::string& name, const TTarget& target, int line) {
    const std::string quoted = "\"" + ShownText(name) + "\"";
    if (IsDeviceName(name)) {
      return quoted +
             " ist ein Gerätename (CON, PRN, AUX, NUL, COM1 bis COM9, LPT1 bis LPT9), keine "
             "Datei";
    }
    const std::string key = fileSystem_.NameKey(target.Path);
    const bool sameAsTable = hasTable_ && (key == tableKey_ || SameFile(target.Entry, tableEntry_));
    if (sameAsTable) {
      return quoted + " ist die Tabelle selbst";
    }
    if (!options_.AllowOutside && !KeyIsInside(key, folderKey_)) {
      return quoted + " liegt außerhalb des Ordners der Tabelle; --allow-outside erlaubt das";
    }
    if (target.Entry.Kind == TKind::Other) {
      return quoted + " ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket)";
    }
    const auto [owner, added] = names_.emplace(HashOfKey(key), line);
    int earlier = added ? 0 : owner->second;
    if (target.Entry.HasId && earlier == 0) {
      const auto [idOwner, idAdded] =
          ids_.emplace(TKeyHash{target.Entry.Device, target.Entry.Inode}, line);
      earlier = idAdded ? 0 : idOwner->second;
    }
    if (earlier != 0) {
      return quoted + " ist dieselbe Datei wie in Zeile " + std::to_string(earlier);
    }
    return "";
  }

  static bool SameFile(const TFileEntry& a, const TFileEntry& b) {
    return a.HasId && b.HasId && a.Device == b.Device && a.Inode == b.Inode;
  }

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
    const TRowTargets targets = TargetsOf(row);
    for (const auto& [name, target] : {std::pair{&row.Input.FileNameText, &targets.Object},
                                       std::pair{&row.DrawingName, &targets.Drawing}}) {
      if (name->empty()) {
        continue;
      }
      if (const std::string refusal = RefusalOf(*name, *target, row.Line); !refusal.empty()) {
        result.Messages.push_back(refusal);
        result.End = TRowEnd::Refused;
      }
    }
    for (const TModelFile& model : targets.Models) {
      if (const std::string refusal = RefusalOf(model.Name, model.Target, row.Line);
          !refusal.empty()) {
        result.Messages.push_back(refusal);
        result.End = TRowEnd::Refused;
      }
    }
    if (result.End == TRowEnd::Refused) {
      return result;
    }
    THeadspanInput input = row.Input;
    input.FileNameText = row.Input.FileNameText.empty() ? "" : targets.Object.Path;
    checkApi_.Expect(input.FileNameText, CreateError(row.Input.FileNameText, targets.Object));
    messages_.Clear();
    TConsoleHost host(messages_, input);
    try {
      RehearseHeadspan(input, host, checkApi_);
      if (host.NoticeShown()) {
        result.End = TRowEnd::Notice;
      } else if (!GlbCanBeMade(row, input)) {
        messages_.Write(ModelErrorText(row.GlbName, ErrorBoxText(EOverflow().Message())) + '\n');
        result.End = TRowEnd::ArithmeticError;
      } else {
        if (!row.DrawingName.empty()) {
          if (const int error = CreateError(row.DrawingName, targets.Drawing); error != 0) {
            messages_.Write(
                DrawingErrorText(row.DrawingName, ErrorBoxText(EInOutError(error).Message())) +
                '\n');
            result.End = TRowEnd::FileError;
          }
        }
        for (const TModelFile& model : targets.Models) {
          if (const int error = CreateError(model.Name, model.Target); error != 0) {
            messages_.Write(ModelErrorText(model.Name, ErrorBoxText(EInOutError(error).Message())) +
                            '\n');
            result.End = TRowEnd::FileError;
          }
        }
      }
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      const TRunFailure failure = CurrentRunFailure();
      messages_.Write(failure.Text + '\n');
      result.End = RowEndOf(failure.Kind);
    }
    AddMessages(result, messages_.Text(), row);
    return result;
  }

  // Reads the rows again from the start; each(row, done) answers whether to go on.
  template <typename TEach>
  void ForEachRow(TEach each) {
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
      observer_.Checking(done, result_.Rows);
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
    const TRowTargets targets = TargetsOf(row);
    THeadspanInput input = row.Input;
    input.FileNameText = targets.Object.Path;
    THeadspanTargets files;
    for (const TModelFile& model : targets.Models) {
      if (model.Name == row.GlbName && files.Glb.empty()) {
        files.Glb = model.Target.Path;
      } else if (model.Name == row.ObjName && files.Obj.empty()) {
        files.Obj = model.Target.Path;
      }
    }
    TQuietHost host;
    THeadspanFilesProgress progress;
    try {
      GenerateHeadspanFiles(input, host, fileSystem_, files, progress);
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
      std::string text = failure.Text;
      for (const TModelFile& model : targets.Models) {
        if (progress.Writing == model.Target.Path) {
          text = ModelErrorText(model.Name, failure.Text);
          break;
        }
      }
      AddMessages(result, text, row);
      return false;
    }
    if (!row.DrawingName.empty()) {
      try {
        WriteHeadspanSvg(targets.Drawing.Path, DrawingOfRun(row.Input, row.Input.FileNameText),
                         fileSystem_);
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
      observer_.Writing(done, result_.Rows);
      if (done > failed_.size() || failed_[done - 1]) {
        return true;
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
  std::string folderKey_;
  bool hasTable_ = false;
  std::string tableKey_;
  TFileEntry tableEntry_;
  std::unordered_map<TKeyHash, int, THashOfPair> names_;
  std::unordered_map<TKeyHash, int, THashOfPair> ids_;
  std::unordered_map<std::string, TFileEntry> folders_;
  std::vector<bool> failed_;
  std::size_t firstFailureRow_ = 0;
  TCheckFileApi checkApi_;
  TStringOutput messages_;
};

}  // namespace

TTableResult RunHeadspanTable(const TTableOptions& options, TTableFileSystem& fileSystem,
                              TTableObserver& observer) {
  return TTableRunner(options, fileSystem, observer).Run();
}

}  // namespace drahtolin
