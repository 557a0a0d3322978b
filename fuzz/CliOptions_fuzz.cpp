// Fuzzes the command line's option parser: the input is the argument list after the program
// name, the arguments separated by NUL bytes as the kernel hands them over. Whatever the
// list, the parser must end with options or a usage error that says something, and the
// usage text must follow for the separator given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliOptions.h"
#include "fuzz/FuzzCheck.h"

namespace drahtolin::fuzz {
namespace {

std::vector<std::string> ArgumentsFrom(std::string_view bytes) {
  std::vector<std::string> arguments;
  if (bytes.empty()) {
    return arguments;
  }
  while (true) {
    const std::size_t end = bytes.find('\0');
    arguments.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) {
      return arguments;
    }
    bytes.remove_prefix(end + 1);
  }
}

void CheckArguments(const std::vector<std::string>& arguments) {
  TCliOptions options;
  try {
    options = ParseCliOptions(arguments);
  } catch (const ECliUsageError& e) {
    Check(!e.Message().empty(), "a usage error says what is wrong");
    return;
  } catch (...) {
    Check(false, "only ECliUsageError passes out of the option parser");
  }
  Check(!CliUsageText(options.DecimalSeparator.value_or(',')).empty(), "there is a usage text");
}

}  // namespace
}  // namespace drahtolin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  drahtolin::fuzz::CheckArguments(drahtolin::fuzz::ArgumentsFrom(bytes));
  return 0;
}
