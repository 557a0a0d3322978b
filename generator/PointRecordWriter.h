#pragma once

#include "generator/HeadspanTypes.h"
#include "objectfile/ObjectRecords.h"

namespace drahtolin {

// The visitor that turns each visited point into its record in the run's object file.
inline TPointVisitor PointRecordWriter(THeadspanRun& run) {
  return [&run](bool indented, Extended x, Extended y) {
    WritePointRecord(run.Output, indented, x, y);
  };
}

}  // namespace drahtolin
