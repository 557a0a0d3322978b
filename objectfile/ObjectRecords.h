#pragma once

#include <cstdint>

#include "arith/ExtendedReal.h"
#include "objectfile/TextFileWriter.h"

namespace drahtolin {

// The records of the object file. Each line goes to the writer piece by piece and ends with
// EndLine, so an output error ends the document at the line where it happened.
void WriteObjectHeader(TTextFileWriter& output);
void WritePointRecord(TTextFileWriter& output, bool indented, Extended x, Extended y);
void WriteFaceRecord(TTextFileWriter& output, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                     std::int32_t i4);
void WriteObjectFooter(TTextFileWriter& output);

}  // namespace drahtolin
