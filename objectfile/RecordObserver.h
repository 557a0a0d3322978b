#pragma once

#include <cstdint>

#include "arith/ExtendedReal.h"

namespace drahtolin {

// Hears the records of an object file as the record writers write them: every point with the
// coordinates as computed, before the real text form rounds them, and every face with its
// corners, in the order of the file. The 3D formats are built from exactly these, so whatever
// the generator writes reaches them without a geometry of their own.
class TObjectRecordObserver {
 public:
  virtual ~TObjectRecordObserver() = default;
  virtual void PointRecorded(Extended x, Extended y) = 0;
  virtual void FaceRecorded(std::int32_t i1, std::int32_t i2, std::int32_t i3, std::int32_t i4) = 0;
  // The closing line has been written: the document is whole.
  virtual void DocumentEnded() = 0;
};

}  // namespace drahtolin
