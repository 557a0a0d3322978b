/*
 * Writes the object file's records as lines of XML and reports points, faces and the end of the
 * document to the writer's observer, if it has one. The records carry no numbering of their own,
 * so the order of the calls decides the order in the file and in a collected model. The header
 * comes first and the footer last.
 */
#include "objectfile/ObjectRecords.h"

#include <string_view>

namespace drahtolin {

namespace {

// A record's form: the plain form starts with "<", the indented form with one space before it.
void BeginLine(TTextFileWriter& output, bool indented) {
  if (indented) {
    output.WriteChar(' ');
  }
}

// For lines of fixed text; a line with numbers in it is put together between BeginLine and
// EndLine.
void WriteLine(TTextFileWriter& output, bool indented, std::string_view text) {
  BeginLine(output, indented);
  output.WriteText(text);
  output.EndLine();
}

}  // namespace

void WriteObjectHeader(TTextFileWriter& output) {
  WriteLine(output, false, R"(<?xml version="1.0" encoding="iso-8859-1"?>)");
  WriteLine(output, false, "<OBJECT>");
  WriteLine(output, false,
            R"(<Props AutoRotate="FALSE" Beleuchtet="FALSE" Drawrueckseiten="TRUE" )"
            R"(FileAuthor="Jorin Kessel" FileInfo="automatisch erstellt" FilePicture="" )"
            R"(Texture="\Objekte\Fahrleitung\allqtw.bmp" TransTexture="" Transparent="TRUE" )"
            R"(TransparentTyp="1"/>)");
}

void WritePointRecord(TTextFileWriter& output, bool indented, Extended x, Extended y) {
  WriteLine(output, indented, "<Point>");
  BeginLine(output, indented);
  output.WriteText(R"(<Props Normal="1;1;1" Vekt=")");
  output.WriteReal(x);
  output.WriteChar(';');
  output.WriteReal(y);
  // The z coordinate is always the literal 0.
  output.WriteText(R"(;0"/>)");
  output.EndLine();
  WriteLine(output, indented, "</Point>");
  // Told only after the record's last line, so a write that raises leaves the point unreported.
  // The observer gets the computed values, not their rounded text.
  if (TObjectRecordObserver* observer = output.RecordObserver()) {
    observer->PointRecorded(x, y);
  }
}

// The indices count points from 0 in the order they were written.
void WriteFaceRecord(TTextFileWriter& output, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                     std::int32_t i4) {
  WriteLine(output, true, "<Flaeche>");
  BeginLine(output, true);
  output.WriteText(R"(<Props Points=")");
  output.WriteInteger(i1);
  output.WriteChar(';');
  output.WriteInteger(i2);
  output.WriteChar(';');
  output.WriteInteger(i3);
  output.WriteChar(';');
  output.WriteInteger(i4);
  // The "," inside each texture pair belongs to the format, whatever the decimal separator.
  output.WriteText(R"(" Texture="1,3;1,43;200,43;200,3"/>)");
  output.EndLine();
  WriteLine(output, true, "</Flaeche>");
  if (TObjectRecordObserver* observer = output.RecordObserver()) {
    observer->FaceRecorded(i1, i2, i3, i4);
  }
}

void WriteObjectFooter(TTextFileWriter& output) {
  WriteLine(output, true, "</OBJECT>");
  // This call makes TModelCollector::Ended true, without which GenerateHeadspanFiles returns
  // before any 3D file.
  if (TObjectRecordObserver* observer = output.RecordObserver()) {
    observer->DocumentEnded();
  }
}

}  // namespace drahtolin
