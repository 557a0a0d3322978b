/*
 * Sends text through WriteAllToDescriptor; the first error latches failed_, which Flush reports
 * from then on.
 */
#include "platform/posix/StandardStream.h"

#include "platform/posix/FileApi.h"

namespace drahtolin {

void TPosixStandardStream::Write(std::string_view text) {
  if (!failed_) {
    failed_ = WriteAllToDescriptor(descriptor_, text.data(), text.size()) != 0;
  }
}

}  // namespace drahtolin
