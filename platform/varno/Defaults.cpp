/*
 * Reads an ini file once into a map keyed by lower-cased section and key, then answers lookups
 * from it. A file that cannot be opened yields no lines, so the map stays empty and lookups fall
 * back to the caller's defaults.
 */
#include "varno/Defaults.h"

#include <filesystem>
#include <fstream>

#include "dibrel/Files.h"
#include "dibrel/Strings.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

bool IsEnclosed(std::string_view text, char open, char close) {
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  return text.size() >= 2 && text.front() == open && text.back() == close;
}

std::string_view Inside(std::string_view text) { return text.substr(1, text.size() - 2); }

}  // namespace

DefaultLocation::DefaultLocation(std::string_view fileName) {
  std::ifstream file(std::filesystem::path(Utf8Str(kRecGetDataPathW())) / fileName);
  std::string section;
  for (std::string text; std::getline(file, text);) {
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    const std::string_view line = Trimmed(text);
    if (line.starts_with(';') || line.starts_with('#')) continue;
    if (IsEnclosed(line, '[', ']')) {
      section = LowerCased(Trimmed(Inside(line)));
    } else if (const size_t equals = line.find('='); equals != line.npos) {
      const std::string_view value = Trimmed(line.substr(equals + 1));
      // try_emplace keeps the first of two equal keys. Quotes are taken off after trimming, so " a
      // " in quotes keeps its inner spaces.
      m_values.try_emplace({section, LowerCased(Trimmed(line.substr(0, equals)))},
                           IsEnclosed(value, '"', '"') ? Inside(value) : value);
    }
  }
}

std::optional<std::string> DefaultLocation::Find(std::string_view section, std::string_view key) const {
  // A key with nothing after its "=" is found and gives an empty string, so the text version of
  // GetDefaultValue returns that and not the default.
  const auto entry = m_values.find({LowerCased(section), LowerCased(key)});
  return entry == m_values.end() ? std::nullopt : std::optional(entry->second);
}

bool GetDefaultValue(std::string_view section, std::string_view key, bool defaultValue,
                     const DefaultLocation& location) {
  return TextToBool(location.Find(section, key).value_or("")).value_or(defaultValue);
}

std::string GetDefaultValue(std::string_view section, std::string_view key, const char* defaultValue,
                            const DefaultLocation& location) {
  return location.Find(section, key).value_or(std::string(TextOrEmpty(defaultValue)));
}
