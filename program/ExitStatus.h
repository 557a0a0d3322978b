#pragma once

namespace drahtolin {

// The exit statuses of Drahtolin's programs: drahtolin-cli's every one, and the window
// programs' for --help and --version.
namespace cliexit {
constexpr int Written = 0;
constexpr int InputRejected = 1;
constexpr int ConversionError = 2;
constexpr int FileError = 3;
constexpr int ArithmeticError = 4;
constexpr int UsageError = 64;
constexpr int TableUnusable = 65;
constexpr int TableUnreadable = 66;
constexpr int InternalError = 70;
}  // namespace cliexit

}  // namespace drahtolin
