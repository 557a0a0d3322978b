/*
 * Runs TTextFileWriter against a fake of the system's file calls that records each call and fails
 * on request, so block sizes, call counts and error timing can be checked without a disk. A test
 * sets the fake's codes first, hands the fake to the writer, then opens, writes and closes, and
 * finally compares the recorded blocks with the expected ones. The cases pin down two flushing
 * modes, whole blocks for files and line by line for character devices. They also fix when a
 * failed write surfaces: at the line end that follows it, or at Close if no line end came first.
 */
#include "objectfile/TextFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objectfile/InOutError.h"

namespace drahtolin {
namespace {

// Records what the writer sends to the system and fails where a test asks it to.
class TRecordingFileApi : public TFileApi {
 public:
  // The name is recorded before a refusal is returned, so an empty createdNames proves that the
  // writer never asked. The handle is set only on success; its 7 is a marker that Write and Close
  // check for.
  int CreateAlways(const std::string& fileName, TFileHandle& handle) override {
    createdNames.push_back(fileName);
    if (createCode != 0) {
      return createCode;
    }
    handle = 7;
    return 0;
  }
  bool IsCharacterDevice(TFileHandle) override { return characterDevice; }
  int Write(TFileHandle handle, const char* data, std::size_t size) override {
    EXPECT_EQ(handle, 7);
    ++writeCalls;
    // The count goes up first, so 1 fails the first call and 0 matches none. Just that one call
    // fails: a writer that carried on after it would leave its later blocks in writes.
    if (writeCalls == failingWrite) {
      return failCode;
    }
    writes.emplace_back(data, size);
    return 0;
  }
  // The call is counted even when closeCode makes it fail, so tests can tell a failed close from
  // one never attempted.
  int Close(TFileHandle handle) override {
    EXPECT_EQ(handle, 7);
    ++closeCalls;
    return closeCode;
  }

  std::string Content() const {
    std::string content;
    for (const std::string& block : writes) {
      content += block;
    }
    return content;
  }
  std::vector<std::size_t> WriteSizes() const {
    std::vector<std::size_t> sizes;
    for (const std::string& block : writes) {
      sizes.push_back(block.size());
    }
    return sizes;
  }

  int createCode = 0;
  bool characterDevice = false;
  int failingWrite = 0;  // 1-based number of the write call that fails, 0 for none
  int failCode = errorcode::DiskFull;
  int closeCode = 0;

  std::vector<std::string> createdNames;
  std::vector<std::string> writes;  // the successful ones
  int writeCalls = 0;
  int closeCalls = 0;
};

std::string Line(std::size_t length, char fill) {
  return std::string(length, fill);
}

// Writes the line in pieces of every kind so that a piece boundary never hides a buffer bug.
void WriteLine(TTextFileWriter& writer, const std::string& text) {
  // "eins" goes out as "ei", 'n' and "s". With one character both text pieces are empty, and with
  // none the branch is skipped, which also keeps substr(half + 1) within the string.
  const std::size_t half = text.size() / 2;
  writer.WriteText(std::string_view(text).substr(0, half));
  if (half < text.size()) {
    writer.WriteChar(text[half]);
    writer.WriteText(std::string_view(text).substr(half + 1));
  }
  writer.EndLine();
}

TEST(TextFileWriter, OpenThenCloseSendsNothing) {
  TRecordingFileApi api;
  TTextFileWriter writer(api);
  writer.Open("leer.qvlobj");
  EXPECT_TRUE(writer.IsOpen());
  writer.Close();
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(api.writeCalls, 0);
  EXPECT_EQ(api.closeCalls, 1);
}

TEST(TextFileWriter, FileGrowsInWholeBlocksAndCloseWritesOnlyTheRest) {
  struct TCase {
    std::size_t length;
    std::vector<std::size_t> writeSizes;
  };
  // 300 bytes give two full blocks during writing and the remaining 44 at Close. The exact
  // multiples 128, 256 and 384 show that Close adds no empty write when the buffer has just been
  // emptied.
  const TCase cases[] = {
      {2, {2}},          {127, {127}},          {128, {128}},           {129, {128, 1}},
      {256, {128, 128}}, {300, {128, 128, 44}}, {384, {128, 128, 128}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.length);
    TRecordingFileApi api;
    TTextFileWriter writer(api);
    writer.Open("f");
    // One line of the whole length, its CR LF included.
    writer.WriteText(Line(c.length - 2, 'x'));
    writer.EndLine();
    writer.Close();
    EXPECT_EQ(api.WriteSizes(), c.writeSizes);
    EXPECT_EQ(api.Content().size(), c.length);
  }
}

TEST(TextFileWriter, LinesArriveIntactWithCrLfAcrossBlocks) {
  TRecordingFileApi api;
  TTextFileWriter writer(api);
  writer.Open("f");
  // The six lines take 302, 3, 128, 2, 129 and 3 bytes with their CR LF, 567 in all: four full
  // blocks and 55 bytes left for Close.
  std::string expected;
  // A piece longer than the buffer, then lines whose ends fall on and around block borders.
  const std::string lines[] = {Line(300, 'a'), "b", Line(126, 'c'), "", Line(127, 'd'), "e"};
  for (const std::string& text : lines) {
    writer.WriteText(text);
    writer.EndLine();
    expected += text + "\r\n";
  }
  writer.Close();
  EXPECT_EQ(api.Content(), expected);
  // The last write may be short, so it is left out. Adding 1 to i, rather than subtracting from
  // the unsigned size, keeps the loop correct when nothing was written.
  for (std::size_t i = 0; i + 1 < api.writes.size(); ++i) {
    EXPECT_EQ(api.writes[i].size(), TTextFileWriter::BufferSize) << "write " << i;
  }
}

TEST(TextFileWriter, NumbersAppendTheirTextForms) {
  TRecordingFileApi api;
  TTextFileWriter writer(api);
  writer.Open("f");
  writer.WriteInteger(-2147483648);
  writer.WriteChar(';');
  writer.WriteInteger(131);
  writer.WriteChar(';');
  writer.WriteReal(-5.0L);
  writer.EndLine();
  writer.Close();
  EXPECT_EQ(api.Content(), "-2147483648;131;-5.00000000000000E+0000\r\n");
}

// Each case: the lengths of the lines' texts and the block whose write fails.
struct TFailureCase {
  // Lengths without the CR LF that the test adds to each line.
  std::vector<std::size_t> lineLengths;
  // Counted from 1. It doubles as the number of the failing write call, because each earlier block
  // takes exactly one call.
  int failingBlock;
};

// GoogleTest finds this function through the parameter's namespace and uses it to describe the
// case, so it has to stay beside TFailureCase.
void PrintTo(const TFailureCase& c, std::ostream* out) {
  *out << "block " << c.failingBlock << " of lines";
  for (const std::size_t length : c.lineLengths) {
    *out << " " << length;
  }
}

class TextFileWriterWriteFailure : public testing::TestWithParam<TFailureCase> {};

// Lays out the whole document first to work out which line holds the failing block's last byte,
// then writes it line by line and expects an error from that line alone.
TEST_P(TextFileWriterWriteFailure, RaisedByTheLineEndOfItsLineAndNothingMoreReachesTheFile) {
  const TFailureCase& c = GetParam();
  TRecordingFileApi api;
  api.failingWrite = c.failingBlock;
  api.failCode = errorcode::DiskFull;

  std::string document;
  std::vector<std::size_t> lineEnds;  // offset one past each line's LF
  for (std::size_t i = 0; i < c.lineLengths.size(); ++i) {
    document += Line(c.lineLengths[i], static_cast<char>('a' + i % 26)) + "\r\n";
    lineEnds.push_back(document.size());
  }
  // The block is written when its last byte is appended; that byte's line must raise.
  const std::size_t lastByteOfBlock = c.failingBlock * TTextFileWriter::BufferSize - 1;
  // Also guarantees that the search below stops at an existing entry of lineEnds.
  ASSERT_GT(document.size(), lastByteOfBlock) << "the failing block must lie inside the lines";
  std::size_t failingLine = 0;
  // An end is one past the LF, so an end equal to the last byte's offset belongs to an earlier
  // line. For block 1 that offset is 127: a first line of 126 ends at 128 and must raise, while
  // one of 125 ends at 127 and leaves the error to the second line.
  while (lineEnds[failingLine] <= lastByteOfBlock) {
    ++failingLine;
  }

  TTextFileWriter writer(api);
  writer.Open("f");
  std::size_t start = 0;
  for (std::size_t i = 0; i < lineEnds.size(); ++i) {
    const std::string text = document.substr(start, lineEnds[i] - start - 2);
    start = lineEnds[i];
    if (i == failingLine) {
      try {
        WriteLine(writer, text);
        ADD_FAILURE() << "line " << i << " did not raise";
      } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode, errorcode::DiskFull);
        EXPECT_EQ(error.Message(), "E/A-Fehler 112");
      }
    } else {
      // Lines after the failing one must not raise again: the error is reported once and later
      // output is dropped silently.
      EXPECT_NO_THROW(WriteLine(writer, text)) << "line " << i;
    }
  }
  // Taken before Close so that the two counts together show that neither the later lines nor Close
  // tried another write.
  const int writeCallsBeforeClose = api.writeCalls;
  EXPECT_NO_THROW(writer.Close());
  EXPECT_EQ(api.writeCalls, c.failingBlock);
  EXPECT_EQ(writeCallsBeforeClose, c.failingBlock);
  EXPECT_EQ(api.closeCalls, 1);
  // Only the blocks before the failing one arrive; with block 3 failing, that is the first 256
  // bytes.
  EXPECT_EQ(api.Content(), document.substr(0, (c.failingBlock - 1) * TTextFileWriter::BufferSize));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TextFileWriterWriteFailure,
    testing::Values(
        // Short lines: the first block fails in the middle of the third line.
        TFailureCase{std::vector<std::size_t>(20, 50), 1},
        TFailureCase{std::vector<std::size_t>(20, 50), 3},
        // The failing block ends on the line's CR or LF, so EndLine's own append fails.
        TFailureCase{{126, 10, 10}, 1}, TFailureCase{{127, 10, 10}, 1},
        TFailureCase{{125, 10, 10}, 1},
        // A line over several blocks: blocks 2 and 3 both fall inside it.
        TFailureCase{{40, 400, 30, 40}, 2}, TFailureCase{{40, 400, 30, 40}, 3},
        TFailureCase{{40, 400, 30, 40}, 4}));

// A line end flushes at once here, but a full buffer still does too: the 200 characters go out as
// 128, then the other 72 with their CR LF.
TEST(TextFileWriter, CharacterDeviceGetsEachLineAtItsEnd) {
  TRecordingFileApi api;
  api.characterDevice = true;
  TTextFileWriter writer(api);
  writer.Open("/dev/tty");
  writer.WriteText("eins");
  EXPECT_EQ(api.writeCalls, 0);
  writer.EndLine();
  writer.WriteText(Line(200, 'z'));
  writer.EndLine();
  writer.Close();
  EXPECT_EQ(api.writes,
            (std::vector<std::string>{"eins\r\n", Line(128, 'z'), Line(72, 'z') + "\r\n"}));
}

TEST(TextFileWriter, CharacterDeviceFailureIsRaisedByTheSameLineEnd) {
  TRecordingFileApi api;
  api.characterDevice = true;
  api.failingWrite = 2;
  api.failCode = 1117;
  TTextFileWriter writer(api);
  writer.Open("/dev/lp0");
  WriteLine(writer, "eins");
  // Stays outside the try block because the text is only buffered; the second write, the one that
  // fails, happens in EndLine.
  writer.WriteText("zwei");
  try {
    writer.EndLine();
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, 1117);
  }
  // After the reported failure this line is accepted but never sent, which is why the call count
  // stays at 2.
  EXPECT_NO_THROW(WriteLine(writer, "drei"));
  EXPECT_NO_THROW(writer.Close());
  EXPECT_EQ(api.writes, std::vector<std::string>{"eins\r\n"});
  EXPECT_EQ(api.writeCalls, 2);
}

TEST(TextFileWriter, FailureAtCloseIsRaisedAfterClosing) {
  struct TCase {
    bool finalWriteFails;
    int closeCode;
    int expectedCode;
  };
  const TCase cases[] = {
      {true, 0, errorcode::DiskFull},
      {false, errorcode::AccessDenied, errorcode::AccessDenied},
      // The write-out failed first; its number is the one reported.
      {true, 1117, errorcode::DiskFull},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.expectedCode);
    TRecordingFileApi api;
    // The line takes 132 bytes, so write 1 is the full block sent while writing and write 2 the 4
    // bytes left for Close.
    api.failingWrite = c.finalWriteFails ? 2 : 0;
    api.closeCode = c.closeCode;
    TTextFileWriter writer(api);
    writer.Open("f");
    writer.WriteText(Line(130, 'q'));
    writer.EndLine();
    try {
      writer.Close();
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode, c.expectedCode);
      // The file must be closed once even when the final write failed, otherwise the error would
      // leave the handle open.
      EXPECT_EQ(api.closeCalls, 1);
      EXPECT_FALSE(writer.IsOpen());
    }
    EXPECT_EQ(api.writeCalls, 2);
    EXPECT_NO_THROW(writer.Close());  // already closed: nothing more happens
    EXPECT_EQ(api.closeCalls, 1);
  }
}

TEST(TextFileWriter, FailureNotYetRaisedByALineEndIsRaisedByClose) {
  TRecordingFileApi api;
  api.failingWrite = 1;
  TTextFileWriter writer(api);
  writer.Open("f");
  // The first 128 characters fill the buffer and their write fails here, yet WriteText does not
  // raise. Close reports the error and does not try the other 72.
  writer.WriteText(Line(200, 'r'));  // the caller closes before ending the line
  try {
    writer.Close();
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, errorcode::DiskFull);
  }
  EXPECT_EQ(api.writeCalls, 1);
  EXPECT_EQ(api.closeCalls, 1);
}

TEST(TextFileWriter, RefusedCreationLeavesTheWriterClosed) {
  TRecordingFileApi api;
  api.createCode = errorcode::AccessDenied;
  TTextFileWriter writer(api);
  try {
    writer.Open("geschuetzt.qvlobj");
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, errorcode::AccessDenied);
    EXPECT_EQ(error.Message(), "Dateizugriff verweigert");
  }
  EXPECT_FALSE(writer.IsOpen());
  // No handle was obtained, so Close has nothing to release and must not reach the system.
  EXPECT_NO_THROW(writer.Close());
  EXPECT_EQ(api.closeCalls, 0);
  EXPECT_EQ(api.writeCalls, 0);
}

TEST(TextFileWriter, NameGoesToTheSystemUnchangedUpTo259Characters) {
  // "ä" is two bytes in UTF-8 but one character.
  std::string longest;
  // The 130 two-byte characters and 129 single bytes make 389 bytes, so a limit counted in bytes
  // would wrongly refuse this name.
  for (int i = 0; i < 259; ++i) {
    longest += i % 2 == 0 ? "\xC3\xA4" : "b";
  }
  // The blanks and the missing extension show that the name is neither trimmed nor completed.
  const std::string names[] = {" Quer tragwerk .qvlobj ", "ohne_endung", longest};
  for (const std::string& name : names) {
    TRecordingFileApi api;
    TTextFileWriter writer(api);
    writer.Open(name);
    writer.Close();
    EXPECT_EQ(api.createdNames, std::vector<std::string>{name});
  }
}

TEST(TextFileWriter, NameOver259CharactersIsRefusedBeforeTheSystemSeesIt) {
  TRecordingFileApi api;
  TTextFileWriter writer(api);
  try {
    writer.Open(std::string(260, 'n'));
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, errorcode::FileNameTooLong);
    EXPECT_EQ(error.Message(), "E/A-Fehler 206");
  }
  EXPECT_TRUE(api.createdNames.empty());
  EXPECT_FALSE(writer.IsOpen());
}

TEST(TextFileWriter, DestructorWritesOutAndClosesWithoutRaising) {
  // With 1117 an explicit Close would raise; the destructor has to swallow the error, since an
  // exception leaving it would normally end the program.
  for (const int closeCode : {0, 1117}) {
    TRecordingFileApi api;
    api.closeCode = closeCode;
    {
      // The inner scope destroys the writer before the checks, while the fake it refers to is
      // still alive.
      TTextFileWriter writer(api);
      writer.Open("f");
      writer.WriteText("abc");
    }
    EXPECT_EQ(api.Content(), "abc");
    EXPECT_EQ(api.closeCalls, 1);
  }
}

}  // namespace
}  // namespace drahtolin
