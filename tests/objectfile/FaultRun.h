#pragma once

// The run that the tests of planted system-call faults make: three lines through the text
// file writer, in blocks of 128 bytes (two full ones at the writes, the rest at the close).
#include <string>

#include "objectfile/InOutError.h"
#include "objectfile/TextFileWriter.h"

namespace drahtolin::testsupport {

// What the file held before the run, where one was there.
inline const std::string OldContent = "alter Inhalt\r\n";
inline const std::string FaultRunLines[] = {std::string(200, 'a'), std::string(100, 'b'), "c"};

// The file of a run that nothing stopped.
inline std::string WholeFaultRun() {
  std::string content;
  for (const std::string& line : FaultRunLines) {
    content += line + "\r\n";
  }
  return content;
}

// Writes the lines as a run does; answers the message it ended with, "" when none.
inline std::string RunEndsWith(const std::string& name) {
  TTextFileWriter writer;
  try {
    writer.Open(name);
    for (const std::string& line : FaultRunLines) {
      writer.WriteText(line);
      writer.EndLine();
    }
    writer.Close();
  } catch (const EInOutError& error) {
    return error.Message();
  }
  return "";
}

}  // namespace drahtolin::testsupport
