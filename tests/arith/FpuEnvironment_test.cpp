/*
 * Runs inexact and overflowing arithmetic under TFpuEnvironmentGuard in each of
 * CallerEnvironments, expecting round-to-nearest results and an unchanged caller state.
 * RunInEnvironment snapshots that state on either side of the lambda, so every guard must be
 * created and destroyed inside it. Scopes are left by return, by exception and through nesting.
 */
#include "arith/FpuEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "arith/ExtendedReal.h"
#include "tests/arith/FpuTestSupport.h"

namespace drahtolin {
namespace {

using test::CallerEnvironments;
using test::RunInEnvironment;
using test::TCallerEnvironment;
using test::TFpuState;

// Rounding-sensitive work: a quotient that is not exact, and an overflow that traps when the
// overflow exception is unmasked.
struct TGuardedResults {
  Extended Third;
  Extended Overflowed;
};

TGuardedResults GuardedWork() {
  TFpuEnvironmentGuard guard;
  // Volatile operands keep the arithmetic at run time, inside the guard's scope.
  volatile Extended one = 1;
  volatile Extended three = 3;
  volatile Extended big = 1e4000L;
  return {one / three, big * big};
}

class FpuEnvironmentGuardTest : public ::testing::TestWithParam<TCallerEnvironment> {};

TEST_P(FpuEnvironmentGuardTest, RoundsToNearestInsideAndRestoresEverythingAfter) {
  test::ResetFpu();
  volatile Extended one = 1;
  volatile Extended three = 3;
  const Extended nearestThird = one / three;
  test::ResetFpu();

  TGuardedResults results{};
  TFpuState before, after;
  RunInEnvironment(
      GetParam(), [&] { results = GuardedWork(); }, before, after);
  // The work raises inexact and overflow, so equality also shows that its flags do not leak out.
  EXPECT_EQ(after, before);
  EXPECT_EQ(BitsOf(results.Third), BitsOf(nearestThird));
  EXPECT_TRUE(std::isinf(results.Overflowed));
}

TEST_P(FpuEnvironmentGuardTest, RestoresWhenAnExceptionLeavesTheScope) {
  TFpuState before, after;
  bool caught = false;
  RunInEnvironment(
      GetParam(),
      [&] {
        try {
          TFpuEnvironmentGuard guard;
          volatile Extended big = 1e4000L;
          volatile Extended product = big * big;
          (void)product;
          // Thrown after the overflow and caught inside the lambda, so unwinding has destroyed the
          // guard before the after state is read.
          throw std::runtime_error("leaves the scope");
        } catch (const std::runtime_error&) {
          caught = true;
        }
      },
      before, after);
  EXPECT_TRUE(caught);
  EXPECT_EQ(after, before);
}

TEST_P(FpuEnvironmentGuardTest, NestedGuardsRestoreTheOutermostCaller) {
  TFpuState before, after;
  Extended third = 0;
  RunInEnvironment(
      GetParam(),
      [&] {
        TFpuEnvironmentGuard outer;
        volatile Extended tiny = 1e-4940L;
        // About 1e-9880, far below the smallest subnormal near 3.6e-4951.
        volatile Extended smaller = tiny * tiny;  // raises underflow inside the outer scope
        (void)smaller;
        third = GuardedWork().Third;
      },
      before, after);
  EXPECT_EQ(after, before);
  // One third is AAAA... repeating; to nearest the last digit becomes B, while rounding towards
  // zero would leave A.
  EXPECT_EQ(BitsOf(third), (TExtendedBits{0xAAAAAAAAAAAAAAABull, 0x3FFD}));
}

INSTANTIATE_TEST_SUITE_P(CallerStates, FpuEnvironmentGuardTest,
                         ::testing::ValuesIn(CallerEnvironments));

}  // namespace
}  // namespace drahtolin
