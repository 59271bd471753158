// printf formats with typed arguments: StrFormat("%S has %d words", name, count).
//
// The argument's own type decides how it is read, so length modifiers are ignored and a mismatch cannot crash. "%s"
// and "%S" take any byte or wide string (null is empty), "%C" and "%lc" a wide character; enumerations are numbers.
// The output does not depend on the locale.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "dibrel/Api.h"
#include "dibrel/Strings.h"

// One argument of a format. It borrows strings.
struct FormatArg {
  struct Integer {
    int64_t value;
    bool is64Bit;  // else a negative value has 32 bits under "%u" and "%x"
  };

  template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T> FormatArg(T number)
      : value(Integer{static_cast<int64_t>(number), sizeof(T) == sizeof(int64_t)}) {}
  FormatArg(double number) : value(number) {}
  FormatArg(const char* text) : value(TextOrEmpty(text)) {}
  FormatArg(const char16_t* text) : value(TextOrEmpty(text)) {}
  FormatArg(std::string_view text) : value(text) {}
  FormatArg(std::u16string_view text) : value(text) {}
  FormatArg(const std::string& text) : value(std::string_view(text)) {}
  FormatArg(const std::u16string& text) : value(std::u16string_view(text)) {}
  FormatArg(const void* pointer) : value(Integer{reinterpret_cast<intptr_t>(pointer), true}) {}

  std::variant<Integer, double, std::string_view, std::u16string_view> value;
};

// A conversion that has no argument left is copied as it stands.
DIBREL_API std::string StrFormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string StrFormat(std::string_view format, const Args&... args) {
  return StrFormatArgs(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

template <class... Args>
std::u16string WideFormat(std::string_view format, const Args&... args) {
  return Utf8toUtf16(StrFormat(format, args...));
}
