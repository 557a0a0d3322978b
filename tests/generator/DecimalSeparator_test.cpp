/*
 * Checks that the separator set last governs TextToReal: 2.5 is read with that one and refused
 * with the other, both ways round.
 */
#include "generator/DecimalSeparator.h"

#include <gtest/gtest.h>

#include "generator/DecimalParsing.h"

namespace drahtolin {
namespace {

class DecimalSeparatorTest : public ::testing::Test {
 protected:
  // The setting outlives a test, so the comma is put back even when an expectation fails.
  void TearDown() override { SetDecimalSeparator(','); }
};

TEST_F(DecimalSeparatorTest, SetDecimalSeparatorChangesTheConversion) {
  SetDecimalSeparator('.');
  EXPECT_EQ(DecimalSeparator(), '.');
  EXPECT_EQ(TextToReal("2.5"), Extended(2.5L));
  EXPECT_THROW(TextToReal("2,5"), EConvertError);
  SetDecimalSeparator(',');
  EXPECT_EQ(DecimalSeparator(), ',');
  EXPECT_EQ(TextToReal("2,5"), Extended(2.5L));
  EXPECT_THROW(TextToReal("2.5"), EConvertError);
}

}  // namespace
}  // namespace drahtolin
