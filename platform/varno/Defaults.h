// Default values by section and key, from an ini file:
//
//   const DefaultLocation ini("Formatter.ini");
//   const bool skip = GetDefaultValue("LSP", "skip", false, ini);
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "dibrel/Api.h"

// One ini file, read when the object is made. Sections and keys ignore case; ";" and "#" begin comment lines.
class VARNO_API DefaultLocation {
 public:
  // Holds no file, so that every key has its default.
  DefaultLocation() = default;
  // A relative name is looked for in the runtime's data directory.
  explicit DefaultLocation(std::string_view fileName);

  // Whether the file could be read.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

 private:
  std::map<std::pair<std::string, std::string>, std::string> m_values;
};

// The default is returned when the key is missing or holds no value of the type.
VARNO_API bool GetDefaultValue(std::string_view section, std::string_view key, bool defaultValue,
                               const DefaultLocation& location);
VARNO_API std::string GetDefaultValue(std::string_view section, std::string_view key, const char* defaultValue,
                                      const DefaultLocation& location);
