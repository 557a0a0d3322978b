/*
 * Checks that ErrorBoxText adds a period exactly when the last character's code lies above that of
 * '.' (2E): letters, digits and '/' (2F) get one, while '!', blank, apostrophe, '-' (2D), '.'
 * itself and an empty message leave the text unchanged.
 */
#include "text/ErrorBoxText.h"

#include <gtest/gtest.h>

namespace drahtolin {
namespace {

TEST(ErrorBoxTextTest, AddsPeriodOnlyAfterCharactersAboveFullStop) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"'1,2,3' ist kein gültiger Gleitkommawert", "'1,2,3' ist kein gültiger Gleitkommawert."},
      {"E/A-Fehler 112", "E/A-Fehler 112."},
      {"Gleitkommaüberlauf", "Gleitkommaüberlauf."},
      {"Bitte Eingabe machen!", "Bitte Eingabe machen!"},
      {"Schon fertig.", "Schon fertig."},
      {"endet mit Blank ", "endet mit Blank "},
      {"endet mit Anführung'", "endet mit Anführung'"},
      {"endet mit Bindestrich-", "endet mit Bindestrich-"},
      {"endet mit Schrägstrich/", "endet mit Schrägstrich/."},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
  }
}

}  // namespace
}  // namespace drahtolin
