// Fuzzes a table's reading, checking and writing over a file system in memory with injected
// failures. The input:
//   byte 0     bit 0 --keep-going, bit 1 --allow-outside, bit 2 separator "." (else ",");
//   byte 1     the files around the table: bit 0 a read-only b.qvlobj, bit 1 a link "sub"
//              to the folder outside, bit 2 a loop of links "loop", bit 3 a device "dev",
//              bit 4 a link "v.qvlobj" to the file outside, bit 5 a read-only folder "ro";
//   byte 2     the disk fills after this many blocks of 256 bytes, 0 for never;
//   the rest   the table's bytes.
// Whatever the table holds, the table itself is never written, nothing is written when the
// table is unusable or a row fails without --keep-going, nothing outside the table's folder
// without --allow-outside, and no report holds a control character.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "generator/DecimalSeparator.h"
#include "table/TableRun.h"
#include "tests/table/MemoryFileSystem.h"

namespace drahtolin::fuzz {
namespace {

using testsupport::TMemoryFileSystem;

constexpr std::size_t HeaderSize = 3;

bool HasControl(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      return true;
    }
  }
  return false;
}

class TCheckingObserver final : public TTableObserver {
 public:
  void RowChecked(const TRowResult& row) override { Look(row); }
  void RowFailedWriting(const TRowResult& row) override { Look(row); }

 private:
  static void Look(const TRowResult& row) {
    for (const std::string& text : row.Messages) {
      Check(!HasControl(text), "a report holds no control character");
    }
    for (const std::string& text : row.CellNotices) {
      Check(!HasControl(text), "a cell notice holds no control character");
    }
  }
};

}  // namespace
}  // namespace drahtolin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drahtolin;
  using namespace drahtolin::fuzz;
  if (size < HeaderSize) {
    return 0;
  }
  const std::uint8_t flags = data[0];
  const std::uint8_t files = data[1];
  SetDecimalSeparator((flags & 4) != 0 ? '.' : ',');
  const std::string table(reinterpret_cast<const char*>(data + HeaderSize), size - HeaderSize);

  TMemoryFileSystem fileSystem;
  fileSystem.AddFolder("/t");
  fileSystem.AddFolder("/else");
  fileSystem.AddFile("/else/victim.txt", "keep");
  fileSystem.AddFile("/t/t.csv", table);
  if ((files & 1) != 0) {
    fileSystem.AddFile("/t/b.qvlobj", "alt", false);
  }
  if ((files & 2) != 0) {
    fileSystem.AddLink("/t/sub", "/else");
  }
  if ((files & 4) != 0) {
    fileSystem.AddLink("/t/loop", "loop");
  }
  if ((files & 8) != 0) {
    fileSystem.AddDevice("/t/dev");
  }
  if ((files & 16) != 0) {
    fileSystem.AddLink("/t/v.qvlobj", "../else/victim.txt");
  }
  if ((files & 32) != 0) {
    fileSystem.AddFolder("/t/ro", false);
  }
  if (data[2] != 0) {
    fileSystem.FillDiskAfter(std::size_t{data[2]} * 256);
  }
  fileSystem.SetCurrentFolder("/t");
  const auto before = fileSystem.Files();

  TTableOptions options;
  options.TablePath = "t.csv";
  options.KeepGoing = (flags & 1) != 0;
  options.AllowOutside = (flags & 2) != 0;
  TCheckingObserver observer;
  const TTableResult result = RunHeadspanTable(options, fileSystem, observer);

  const auto after = fileSystem.Files();
  Check(after.at("/t/t.csv") == table, "the table is never written");
  const bool mayWrite =
      result.State == TTableResult::TState::Run && !result.Refused &&
      (result.FirstFailure == TRowEnd::Written || options.KeepGoing || result.Stopped);
  if (!mayWrite) {
    Check(after == before, "an unusable table or a failing row writes nothing");
    Check(result.FilesWritten == 0, "nothing written counts no file");
  }
  if (!options.AllowOutside) {
    Check(after.at("/else/victim.txt") == "keep", "nothing outside without --allow-outside");
    for (const auto& [path, bytes] : after) {
      Check(path.starts_with("/t/") || before.count(path) == 1,
            "no file appears outside without --allow-outside");
    }
  }
  Check(result.RowsWritten <= result.Rows, "no more rows written than the table has");
  Check(result.ListedRowsWritten.size() ==
            std::min<std::size_t>(result.RowsWritten, TTableResult::MaxListedRows),
        "the listed rows are the first ones written");
  Check(!HasControl(result.Message), "a table's fault holds no control character");
  return 0;
}
