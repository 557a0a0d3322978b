// The guide on POSIX systems: the installation's documentation folder, fixed at build time.
#include "program/GuidePath.h"

namespace drahtolin {

std::string GuidePath() {
  return DRAHTOLIN_GUIDE_PATH;
}

}  // namespace drahtolin
