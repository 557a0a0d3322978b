/*
 * Turns a table's bytes into records in one forward pass. Fill reads a chunk, drops the byte order
 * mark, shows the rest to the optional watch and decodes it into a text buffer; Peek and Get hand
 * that buffer out byte by byte, and the cell readers are built on these two alone. The line
 * counter advances at line ends inside quotes too, so that errors and records carry the line
 * number of the file. After the end of the source nothing more is read.
 */
#include "table/TableRecords.h"

#include <algorithm>

namespace drahtolin {

namespace {

constexpr std::size_t ChunkBytes = 1 << 16;

bool AllCellsEmpty(const TTableRecord& record) {
  return record.TextBeyond == 0 &&
         std::all_of(record.Cells.begin(), record.Cells.end(),
                     [](const std::string& cell) { return cell.empty(); });
}

bool IsLineEnd(int c) {
  return c == '\n' || c == '\r';
}

}  // namespace

TTableRecordReader::TTableRecordReader(TTableSource& source, TTableEncoding encoding,
                                       std::size_t skip, TUtf8Watch* watch)
    : source_(source), decoder_(encoding), watch_(watch), skip_(skip) {
  // The source may have been read before; a reader begins at its first byte.
  source_.Restart();
  raw_.resize(ChunkBytes);
}

bool TTableRecordReader::Fill() {
  // A loop, since a chunk may decode to no text, for instance when it held only the skipped mark.
  while (at_ >= text_.size()) {
    if (ended_) {
      return false;
    }
    text_.clear();
    at_ = 0;
    std::size_t got = source_.Read(raw_.data(), raw_.size());
    const char* data = raw_.data();
    if (got == 0) {
      ended_ = true;
      if (watch_ != nullptr) {
        watch_->Finish();
      }
      // Finishing may still add text, so the loop tests the buffer once more before it reports the
      // end.
      decoder_.Finish(text_);
      RefuseDamage();
      continue;
    }
    // The mark may be split between reads: with 3 bytes to skip and 2 read, 2 go now and 1 from
    // the next chunk.
    const std::size_t skipped = std::min(skip_, got);
    skip_ -= skipped;
    data += skipped;
    got -= skipped;
    if (watch_ != nullptr) {
      watch_->Feed(data, got);
    }
    decoder_.Decode(data, got, text_);
    RefuseDamage();
  }
  return true;
}

void TTableRecordReader::RefuseDamage() const {
  const TUtf16Damage& damage = decoder_.Damage();
  if (damage.Line != 0) {
    throw ETableError(damage.Line, "Spalte " + std::to_string(damage.Column) + ": " + damage.What +
                                       "; die Tabelle in UTF-16 ist beschädigt");
  }
}

int TTableRecordReader::Peek() {
  // The cast keeps bytes from 0x80 up positive, so that none is taken for the -1 of the end.
  return Fill() ? static_cast<unsigned char>(text_[at_]) : -1;
}

int TTableRecordReader::Get() {
  return Fill() ? static_cast<unsigned char>(text_[at_++]) : -1;
}

bool TTableRecordReader::Next(TTableRecord& record) {
  while (Peek() >= 0) {
    ReadRecord(record);
    if (!AllCellsEmpty(record)) {
      return true;
    }
  }
  return false;
}

void TTableRecordReader::ReadRecord(TTableRecord& record) {
  record.Line = line_;
  record.Cells.clear();
  record.TextBeyond = 0;
  // Cells past MaxCells are still parsed, as a quoted one may hold separators and line ends. Their
  // text goes to a scratch string, and only the number of the first with text is kept.
  for (std::size_t field = 1;; ++field) {
    const bool kept = field <= TTableRecord::MaxCells;
    if (kept) {
      record.Cells.emplace_back();
    }
    beyond_.clear();
    ReadCell(kept ? record.Cells.back() : beyond_, field);
    if (!beyond_.empty() && record.TextBeyond == 0) {
      record.TextBeyond = field;
    }
    const int c = Peek();
    if (c < 0) {
      return;
    }
    if (c == ';') {
      // The next round adds a cell even if nothing follows: "a;" gives "a" and an empty cell.
      Get();
      continue;
    }
    SkipLineEnd();
    return;
  }
}

void TTableRecordReader::Append(std::string& cell, char c, std::size_t field) {
  // Tested before adding, so a cell of exactly MaxCellBytes passes and the next byte raises the
  // error.
  if (cell.size() >= TTableRecord::MaxCellBytes) {
    throw ETableError(line_, "Feld " + std::to_string(field) + " ist länger als " +
                                 std::to_string(TTableRecord::MaxCellBytes) + " Bytes");
  }
  cell += c;
}

// Stops on the ";" or line end after the cell, or at the end of the text.
void TTableRecordReader::ReadCell(std::string& cell, std::size_t field) {
  if (Peek() == '"') {
    ReadQuotedCell(cell, field);
    return;
  }
  for (int c = Peek(); c >= 0 && c != ';' && !IsLineEnd(c); c = Peek()) {
    if (c == '"') {
      throw ETableError(line_,
                        "Anführungszeichen mitten in einem Feld; ein Feld mit \" "
                        "steht ganz in Anführungszeichen, mit \"\" für jedes \"");
    }
    Append(cell, static_cast<char>(Get()), field);
  }
}

void TTableRecordReader::ReadQuotedCell(std::string& cell, std::size_t field) {
  // An open quote can swallow the rest of the table; the error names the line where it began.
  const std::int64_t openedOn = line_;
  Get();
  while (true) {
    const int c = Get();
    if (c < 0) {
      throw ETableError(openedOn, "Anführungszeichen nicht geschlossen");
    }
    if (c == '"') {
      // A doubled quote stands for one and the cell goes on: "a""b" in quotes reads as a"b.
      if (Peek() == '"') {
        Get();
        Append(cell, '"', field);
        continue;
      }
      break;
    }
    // CR LF is one line end, and so is CR or LF alone.
    if (c == '\n' || (c == '\r' && Peek() != '\n')) {
      // For CR LF the CR is passed over and the LF counts, so the pair adds one line.
      ++line_;
    }
    Append(cell, static_cast<char>(c), field);
  }
  const int next = Peek();
  if (next >= 0 && next != ';' && !IsLineEnd(next)) {
    throw ETableError(line_, "Text nach dem schließenden Anführungszeichen eines Feldes");
  }
}

void TTableRecordReader::SkipLineEnd() {
  // Called only with a line end next, so the first Get takes a CR or LF and never a cell's text.
  if (Get() == '\r' && Peek() == '\n') {
    Get();
  }
  ++line_;
}

}  // namespace drahtolin
