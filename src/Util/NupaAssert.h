#pragma once

#include <string_view>

// Takes note of a broken expectation and returns: of the library's own (internal), or about its input (external).
class INupaAssert {
 public:
  virtual void InternalAssert(std::string_view text, std::u16string_view documentName, const char* file, int line,
                              const char* module) = 0;
  virtual void ExternalAssert(std::string_view text, std::u16string_view documentName, const char* file, int line,
                              const char* module) = 0;

 protected:
  ~INupaAssert() = default;
};
