#pragma once

#include <string>

#include "arith/Exception.h"

namespace drahtolin {

// Error numbers are Windows system error codes, as the messages table is keyed by them.
namespace errorcode {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;  // "Ungültiger Dateiname"
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int SharingViolation = 32;  // another writer holds the file
constexpr int DiskFull = 112;
constexpr int InvalidName = 123;
constexpr int FileNameTooLong = 206;
constexpr int PipeNotConnected = 233;  // a FIFO that nobody reads
}  // namespace errorcode

// The message of the output error for an error number.
std::string InOutErrorMessage(int errorCode);

class EInOutError : public Exception {
 public:
  explicit EInOutError(int errorCode);
  int ErrorCode;
};

}  // namespace drahtolin
