/*
 * Checks the records of an object file byte for byte, sending them through a text writer into an
 * in-memory file. The fixture opens the writer before each test. A test writes its records and
 * then asks for the result, which closes the writer first, so that step comes last.
 */
#include "objectfile/ObjectRecords.h"

#include <gtest/gtest.h>

#include "objectfile/InOutError.h"
#include "tests/objectfile/ObjectFileTestSupport.h"

namespace drahtolin {
namespace {

using testsupport::TMemoryFileApi;

class ObjectRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { output_.Open("records"); }
  // Text may still sit in the writer's buffer until it is closed, so contents read earlier could
  // lack their end.
  std::string Written() {
    output_.Close();
    return api_.Contents;
  }

  // Must stay above output_, which is constructed from it and destroyed before it.
  TMemoryFileApi api_;
  TTextFileWriter output_{api_};
};

TEST_F(ObjectRecordsTest, HeaderIsThreeFixedPlainLines) {
  WriteObjectHeader(output_);
  EXPECT_EQ(Written(),
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
            "<OBJECT>\r\n"
            "<Props AutoRotate=\"FALSE\" Beleuchtet=\"FALSE\" Drawrueckseiten=\"TRUE\" "
            "FileAuthor=\"Jorin Kessel\" FileInfo=\"automatisch erstellt\" FilePicture=\"\" "
            "Texture=\"\\Objekte\\Fahrleitung\\allqtw.bmp\" TransTexture=\"\" "
            "Transparent=\"TRUE\" TransparentTyp=\"1\"/>\r\n");
}

TEST_F(ObjectRecordsTest, PointRecordsInBothFormsFaceAndFooter) {
  WritePointRecord(output_, false, -5.0L, 12.05L);
  // Negative zero keeps its minus sign, while 10 gets a blank in the sign's place.
  WritePointRecord(output_, true, 10.0L, -0.0L);
  WriteFaceRecord(output_, 128, 129, 131, 130);
  WriteObjectFooter(output_);
  EXPECT_EQ(
      Written(),
      "<Point>\r\n"
      "<Props Normal=\"1;1;1\" Vekt=\"-5.00000000000000E+0000; 1.20500000000000E+0001;0\"/>\r\n"
      "</Point>\r\n"
      " <Point>\r\n"
      " <Props Normal=\"1;1;1\" Vekt=\" 1.00000000000000E+0001;-0.00000000000000E+0000;0\"/>\r\n"
      " </Point>\r\n"
      " <Flaeche>\r\n"
      " <Props Points=\"128;129;131;130\" Texture=\"1,3;1,43;200,43;200,3\"/>\r\n"
      " </Flaeche>\r\n"
      " </OBJECT>\r\n");
}

TEST_F(ObjectRecordsTest, WriteFailureEndsTheRecordAtItsLine) {
  api_.FailingWrite = 1;
  // The header's third line fills the first block, whose write fails.
  EXPECT_THROW(WriteObjectHeader(output_), EInOutError);
  // Just the first write call is set to fail, so a later one would show up here: closing must not
  // deliver the rest.
  EXPECT_EQ(Written(), "");
}

}  // namespace
}  // namespace drahtolin
