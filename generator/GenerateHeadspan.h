#pragma once

#include "generator/HeadspanTypes.h"
#include "objectfile/FileApi.h"

namespace drahtolin {

// One run of the generate command: converts and checks the input, normalises the gap row
// (reporting each setting to the host), computes span and coefficient and writes the object
// file. Ends with the file written, or one notice shown, or an error (EConvertError,
// EInOutError, EOverflow, EZeroDivide) passed on after a created file has been closed.
void GenerateHeadspan(THeadspanInput& input, THeadspanHost& host);
// The same, writing through the given file functions (tests inject failures here).
void GenerateHeadspan(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi);
// The same, telling records of each point and face record as it is written (the 3D formats
// are built from them).
void GenerateHeadspan(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi,
                      TObjectRecordObserver& records);

// A run that writes no byte: the same conversions, checks, notices, normalisation and
// geometry in the same order, and the file name opened and closed through fileApi, whose
// CreateAlways is to answer what it can know without touching a file. It ends as the run
// would end, but for the failures of writing itself. A table checks every row this way before
// it writes any.
void RehearseHeadspan(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi);
// The same rehearsal for texts whose outline has been made (OutlineHeadspan answered true for
// these very texts): their points came from the same code and cannot fail now, so only the
// conversions, checks, notices, normalisation and the opening of the file name remain.
void RehearseOutlinedHeadspan(THeadspanInput& input, THeadspanHost& host, TFileApi& fileApi);

// Everything of a run before the file is created: the conversions, the checks, the gap row's
// normalisation, H, W, a and the left mast in run. False when a check showed its notice and
// the run ends there. Touches no file.
bool PrepareHeadspanRun(THeadspanInput& input, THeadspanHost& host, THeadspanRun& run);

}  // namespace drahtolin
