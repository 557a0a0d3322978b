#include "run/ConsoleHost.h"

namespace drahtolin {

TConsoleHost::TConsoleHost(TTextOutput& err, const THeadspanInput& input)
    : err_(err), gapTexts_(input.GapTexts) {}

void TConsoleHost::ShowNotice(const std::string& text) {
  err_.Write(text + '\n');
  noticeShown_ = true;
}

void TConsoleHost::SetGapText(int index, const std::string& text) {
  std::string& shown = gapTexts_[index - 1];
  // The run sets every gap after the first "0", also those that read "0" already; only a
  // text that really changes is worth a line.
  if (shown == text) {
    return;
  }
  err_.Write("Abstand " + std::to_string(index) + ": \"" + shown + "\" durch \"" + text +
             "\" ersetzt\n");
  shown = text;
}

}  // namespace drahtolin
