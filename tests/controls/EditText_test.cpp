// The editing rules of a field without a toolkit's edit control: what a character that passed
// the handler, or an editing key, makes of the text and the selection.
#include "controls/EditText.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace drahtolin {
namespace {

// Positions count char32_t elements, so a character beyond 16 bits takes one. Anchor equal to
// Caret means no selection, and Anchor greater than Caret means one made backwards.
struct TEditCase {
  const char* What;
  std::u32string Text;
  std::size_t Anchor;
  std::size_t Caret;
  // The alternative held picks the method under test: a TKeyChar goes to Receive, a TKey to
  // PerformKey.
  std::variant<TKeyChar, TKey> Input;
  std::u32string After;
  std::size_t AnchorAfter;
  std::size_t CaretAfter;
  // Rows that leave this out expect no clipboard request.
  TClipboardRequest Request = TClipboardRequest::None;
};

// Copy, cut and paste come back only as a request, with text and selection unchanged; the
// replacing itself is tested through ReplaceSelection below.
TEST(EditText, CharactersAndKeysChangeTextAndSelection) {
  const TKeyChar Backspace = U'\b';
  // For example, anchor 1 and caret 3 in "14,75" select "4,"; typing x gives "1x75" with both
  // positions at 2, just after the x.
  const TEditCase cases[] = {
      {"a character at the caret", U"1,5", 1, 1, U'7', U"17,5", 2, 2},
      {"a character replaces the selection", U"14,75", 1, 3, U'x', U"1x75", 2, 2},
      {"a backward selection is replaced too", U"14,75", 3, 1, U'x', U"1x75", 2, 2},
      {"backspace before the caret", U"4,5", 2, 2, Backspace, U"45", 1, 1},
      {"backspace at the start", U"4,5", 0, 0, Backspace, U"4,5", 0, 0},
      {"backspace takes the selection only", U"4,5", 3, 1, Backspace, U"4", 1, 1},
      {"backspace takes a whole character beyond 16 bits", U"a\U0001F600", 2, 2, Backspace, U"a", 1,
       1},
      {"Delete after the caret", U"4,5", 1, 1, vk::Delete, U"45", 1, 1},
      {"Delete at the end", U"4,5", 3, 3, vk::Delete, U"4,5", 3, 3},
      {"Delete takes the selection only", U"4,5", 0, 2, vk::Delete, U"5", 0, 0},
      {"Ctrl+A selects all", U"4,5", 1, 1, U'\x01', U"4,5", 0, 3},
      {"Ctrl+C with a selection", U"4,5", 0, 2, U'\x03', U"4,5", 0, 2, TClipboardRequest::Copy},
      {"Ctrl+C without one", U"4,5", 2, 2, U'\x03', U"4,5", 2, 2},
      {"Ctrl+X asks first, the text stays", U"4,5", 2, 0, U'\x18', U"4,5", 2, 0,
       TClipboardRequest::Cut},
      {"Ctrl+X without a selection", U"4,5", 1, 1, U'\x18', U"4,5", 1, 1},
      {"Ctrl+V", U"4,5", 1, 1, U'\x16', U"4,5", 1, 1, TClipboardRequest::Paste},
      {"Enter does nothing", U"4,5", 0, 3, U'\r', U"4,5", 0, 3},
      {"Escape does nothing", U"4,5", 1, 1, U'\x1b', U"4,5", 1, 1},
      {"Ctrl+Backspace does nothing", U"4,5", 3, 3, U'\x7f', U"4,5", 3, 3},
      {"Left collapses a selection to its start", U"4,5", 3, 1, vk::Left, U"4,5", 1, 1},
      {"Left at the start", U"4,5", 0, 0, vk::Left, U"4,5", 0, 0},
      {"Right moves one", U"4,5", 1, 1, vk::Right, U"4,5", 2, 2},
      {"Home", U"4,5", 2, 2, vk::Home, U"4,5", 0, 0},
      {"End", U"4,5", 0, 1, vk::End, U"4,5", 3, 3},
      {"positions beyond the text is its end", U"4,5", 9, 7, U'1', U"4,51", 4, 4},
  };
  for (const TEditCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A fresh object for each row, so no row depends on an earlier one. The last row passes 9 and
    // 7 for a text of length 3: both count as 3, and the typed 1 lands at the end.
    TEditText text(c.Text, c.Anchor, c.Caret);
    // Stays None for a key, since only Receive hands back a request.
    TClipboardRequest request = TClipboardRequest::None;
    if (const TKeyChar* character = std::get_if<TKeyChar>(&c.Input)) {
      request = text.Receive(*character);
    } else {
      text.PerformKey(std::get<TKey>(c.Input));
    }
    EXPECT_EQ(text.Text(), c.After);
    // Anchor and caret are compared separately, so a backward selection that got turned round
    // would fail, as in the Ctrl+X row that must keep 2 and 0.
    EXPECT_EQ(text.Anchor(), c.AnchorAfter);
    EXPECT_EQ(text.Caret(), c.CaretAfter);
    EXPECT_EQ(request, c.Request);
  }
}

// A paste and a cut's second half put their text in place of the selection.
TEST(EditText, ReplaceSelectionPutsTheCaretAfterTheText) {
  // Selected backwards, from 4 to 1, yet Selected gives elements 1 to 3 in text order.
  TEditText text(U"14,75", 4, 1);
  EXPECT_EQ(text.Selected(), U"4,7");
  text.ReplaceSelection(U"\U0001F600b");
  EXPECT_EQ(text.Text(), U"1\U0001F600b5");
  // The start 1 plus two inserted characters; counting in 16-bit units would give 4.
  EXPECT_EQ(text.Caret(), 3u);
  // Nothing stays selected, so the next character typed is inserted and does not replace the
  // pasted text.
  EXPECT_EQ(text.Anchor(), 3u);
}

}  // namespace
}  // namespace drahtolin
