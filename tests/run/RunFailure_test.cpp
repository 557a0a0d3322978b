// How an error that ends a run is classified and worded, running out of memory included.
#include "run/RunFailure.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "objectfile/InOutError.h"

namespace drahtolin {
namespace {

TEST(RunFailureTest, EachErrorHasItsKindAndAGermanText) {
  using TKind = TRunFailure::TKind;
  const struct {
    std::function<void()> Raise;
    TKind Kind;
    const char* Text;
  } cases[] = {
      {[] { throw EInOutError(errorcode::AccessDenied); }, TKind::File, "Dateizugriff verweigert."},
      {[] { throw std::bad_alloc(); }, TKind::Internal, "Nicht genug Arbeitsspeicher."},
      {[] { throw 42; }, TKind::Internal, "Unbekannter Fehler."},
  };
  for (const auto& c : cases) {
    try {
      c.Raise();
      ADD_FAILURE() << "nothing raised";
    } catch (...) {
      const TRunFailure failure = CurrentRunFailure();
      EXPECT_EQ(failure.Kind, c.Kind);
      EXPECT_EQ(failure.Text, c.Text);
    }
  }
}

}  // namespace
}  // namespace drahtolin
