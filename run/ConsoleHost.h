#pragma once

#include <array>
#include <string>

#include "generator/HeadspanTypes.h"
#include "text/TextOutput.h"

namespace drahtolin {

// The run's host on a console: notices go to the error stream as the message box shows them,
// and a gap that the normalisation changes is reported there in one line.
class TConsoleHost final : public THeadspanHost {
 public:
  TConsoleHost(TTextOutput& err, const THeadspanInput& input);

  void ShowNotice(const std::string& text) override;
  void SetGapText(int index, const std::string& text) override;

  bool NoticeShown() const { return noticeShown_; }

 private:
  TTextOutput& err_;
  std::array<std::string, GapCount> gapTexts_;
  bool noticeShown_ = false;
};

}  // namespace drahtolin
