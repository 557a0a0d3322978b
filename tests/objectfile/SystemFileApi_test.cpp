// The writer through the platform's own file calls, where POSIX and Windows promise the same:
// a file that one writer holds is refused to a second one and readable by everyone.
#include <gtest/gtest.h>

#include <string>

#include "objectfile/InOutError.h"
#include "objectfile/TextFileWriter.h"
#include "tests/objectfile/ObjectFileTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::ReadBytes;
using testsupport::TTempDir;

TEST(SystemFileApi, SecondWriterIsRefusedAndTheFirstKeepsItsBytes) {
  const TTempDir dir;
  const std::string name = dir.File("gesperrt.qvlobj");
  TTextFileWriter first;
  first.Open(name);
  first.WriteText(std::string(130, 'e'));  // one block already in the file
  first.EndLine();
  try {
    TTextFileWriter second;
    second.Open(name);
    ADD_FAILURE() << "the second writer was let in";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode, errorcode::SharingViolation);
    EXPECT_EQ(error.Message(), "E/A-Fehler 32");
  }
  // Readers are not kept out, and the refused writer truncated nothing.
  EXPECT_EQ(ReadBytes(name), std::string(128, 'e'));
  first.WriteText("ende");
  first.EndLine();
  first.Close();
  EXPECT_EQ(ReadBytes(name), std::string(130, 'e') + "\r\nende\r\n");

  // Closing gives the file free again.
  TTextFileWriter next;
  next.Open(name);
  next.Close();
  EXPECT_EQ(ReadBytes(name), "");
}

}  // namespace
}  // namespace drahtolin
