#pragma once

#include <cmath>

#include "arith/Exception.h"
#include "arith/ExtendedReal.h"

namespace drahtolin {

class EOverflow : public Exception {
 public:
  EOverflow() : Exception("Gleitkommaüberlauf") {}
};

class EZeroDivide : public Exception {
 public:
  EZeroDivide() : Exception("Gleitkommadivision durch Null") {}
};

[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseZeroDivide();

// The operands of the geometry are always finite (parsing rejects overflow), so a result
// that is not finite can only come from leaving the extended range. Underflow and inexact
// results pass silently. The check reads the result only and leaves the FPU flags alone.
inline Extended CheckedResult(Extended result) {
  if (IsInfinite(result)) {
    RaiseOverflow();
  }
  return result;
}

// One value of the geometry. Each operator rounds once, in the order the expression is
// written (C++ groups a * x * x as (a * x) * x), and raises EOverflow or EZeroDivide.
class TCheckedReal {
 public:
  constexpr TCheckedReal() = default;
  constexpr explicit TCheckedReal(Extended value) : value_(value) {}
  constexpr Extended Value() const { return value_; }

  friend TCheckedReal operator+(TCheckedReal a, TCheckedReal b) {
    return TCheckedReal(CheckedResult(a.value_ + b.value_));
  }
  friend TCheckedReal operator-(TCheckedReal a, TCheckedReal b) {
    return TCheckedReal(CheckedResult(a.value_ - b.value_));
  }
  friend TCheckedReal operator*(TCheckedReal a, TCheckedReal b) {
    return TCheckedReal(CheckedResult(a.value_ * b.value_));
  }
  friend TCheckedReal operator/(TCheckedReal a, TCheckedReal b) {
    if (b.value_ == 0) {
      RaiseZeroDivide();
    }
    return TCheckedReal(CheckedResult(a.value_ / b.value_));
  }
  // Negation is exact and flips the sign bit, also of zero.
  friend constexpr TCheckedReal operator-(TCheckedReal a) { return TCheckedReal(-a.value_); }
  friend bool operator==(TCheckedReal a, TCheckedReal b) { return a.value_ == b.value_; }

 private:
  Extended value_{};
};

}  // namespace drahtolin
