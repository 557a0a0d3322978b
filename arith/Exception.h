#pragma once

#include <exception>
#include <string>
#include <utility>

namespace drahtolin {

// Base of every error that ends a command. The front ends show Message() in the default
// error box; texts are UTF-8.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace drahtolin
