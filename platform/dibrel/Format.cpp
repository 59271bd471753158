#include "dibrel/Format.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace {

// What stands between a percent sign and the end of its conversion letter.
struct Conversion {
  std::string_view flags;
  int width = 0;
  int precision = -1;
  bool isLong = false;
  char letter = 0;

  bool HasFlag(char flag) const { return flags.find(flag) != std::string_view::npos; }
};

constexpr int kMaxWidth = 4096;

std::string_view TakeRunOf(std::string_view& text, std::string_view characters) {
  const std::string_view run = text.substr(0, text.find_first_not_of(characters));
  text.remove_prefix(run.size());
  return run;
}

int TakeNumber(std::string_view& text) {
  return std::min(TextToInt(TakeRunOf(text, "0123456789")).value_or(0), kMaxWidth);
}

std::optional<Conversion> TakeConversion(std::string_view& format) {
  std::string_view rest = format;
  Conversion conversion;
  conversion.flags = TakeRunOf(rest, "-+ #0");
  conversion.width = TakeNumber(rest);
  if (rest.starts_with('.')) {
    rest.remove_prefix(1);
    conversion.precision = TakeNumber(rest);
  }
  conversion.isLong = TakeRunOf(rest, "hlLzjt").starts_with('l');
  if (rest.find_first_of("diuoxXpcCsSfeg") != 0) return std::nullopt;
  conversion.letter = rest.front();
  format = rest.substr(1);
  return conversion;
}

std::string Padded(std::string text, size_t length, const Conversion& conversion) {
  const auto width = static_cast<size_t>(conversion.width);
  if (length < width) text.insert(conversion.HasFlag('-') ? text.size() : 0, width - length, ' ');
  return text;
}

template <class View>
View Clipped(View text, const Conversion& conversion) {
  return conversion.precision < 0 ? text : text.substr(0, conversion.precision);
}

std::string Convert(std::string_view text, const Conversion& conversion) {
  text = Clipped(text, conversion);
  return Padded(std::string(text), text.size(), conversion);
}

std::string Convert(std::u16string_view text, const Conversion& conversion) {
  text = Clipped(text, conversion);
  return Padded(Utf8Str(text), text.size(), conversion);
}

std::string Convert(double number, const Conversion& conversion) {
  constexpr int kDefaultPrecision = 6;
  constexpr int kMaxIntegerDigits = 320;
  const int precision = conversion.precision < 0 ? kDefaultPrecision : conversion.precision;
  const std::chars_format style = conversion.letter == 'f'   ? std::chars_format::fixed
                                  : conversion.letter == 'e' ? std::chars_format::scientific
                                                             : std::chars_format::general;
  std::string text(kMaxIntegerDigits + precision, '\0');
  text.resize(std::to_chars(text.data(), text.data() + text.size(), number, style, precision).ptr - text.data());
  if (conversion.HasFlag('+') && !text.starts_with('-')) text.insert(0, 1, '+');

  const size_t length = text.size();
  if (conversion.HasFlag('0') && !conversion.HasFlag('-') && length < static_cast<size_t>(conversion.width)) {
    return text.insert(text.find_first_not_of("+-"), conversion.width - length, '0');
  }
  return Padded(std::move(text), length, conversion);
}

std::string PrintInteger(int64_t value, char letter, const Conversion& conversion) {
  constexpr int kMaxDigits = 32;
  const std::string format = "%" + std::string(conversion.flags) + "*.*ll" + letter;
  std::string text(kMaxDigits + std::max(conversion.width, conversion.precision), '\0');
  text.resize(std::snprintf(text.data(), text.size(), format.c_str(), conversion.width, conversion.precision,
                            static_cast<long long>(value)));
  return text;
}

std::string Convert(FormatArg::Integer number, const Conversion& conversion) {
  switch (conversion.letter) {
    case 'c':
      if (!conversion.isLong) return Padded(std::string(1, static_cast<char>(number.value)), 1, conversion);
      [[fallthrough]];
    case 'C':
      return Padded(Utf8Str(std::u16string(1, static_cast<char16_t>(number.value))), 1, conversion);
    case 'f':
    case 'e':
    case 'g':
      return Convert(static_cast<double>(number.value), conversion);
    case 'p':
      return PrintInteger(number.value, 'x', conversion);
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      return PrintInteger(number.is64Bit ? number.value : static_cast<uint32_t>(number.value), conversion.letter,
                          conversion);
    default:
      return PrintInteger(number.is64Bit ? number.value : static_cast<int32_t>(number.value), 'd', conversion);
  }
}

}  // namespace

std::string StrFormatArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  for (size_t percent = format.find('%'); percent != std::string_view::npos; percent = format.find('%')) {
    out += format.substr(0, percent);
    format.remove_prefix(percent + 1);
    if (format.starts_with('%')) {
      format.remove_prefix(1);
      out += '%';
    } else if (const auto conversion = args.empty() ? std::nullopt : TakeConversion(format)) {
      out += std::visit([&](auto value) { return Convert(value, *conversion); }, args.front().value);
      args = args.subspan(1);
    } else {
      out += '%';
    }
  }
  return out += format;
}
