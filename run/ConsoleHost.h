#pragma once

#include <array>
#include <ostream>
#include <string>

#include "generator/HeadspanTypes.h"

namespace drahtolin {

// The run's host on a console: notices go to the error stream as the message box shows them,
// and a gap that the normalisation changes is reported there in one line.
class TConsoleHost final : public THeadspanHost {
 public:
  TConsoleHost(std::ostream& err, const THeadspanInput& input);

  void ShowNotice(const std::string& text) override;
  void SetGapText(int index, const std::string& text) override;

  bool NoticeShown() const { return noticeShown_; }

 private:
  std::ostream& err_;
  std::array<std::string, GapCount> gapTexts_;
  bool noticeShown_ = false;
};

}  // namespace drahtolin
