// Settings that a host may give, read from an environment variable, for the opt-in measures and sweeps.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dibrel/Settings.h"
#include "dibrel/Strings.h"
#include "support/ScopedSetting.h"

// The settings that an environment variable gives, `key=value` separated by ';', each given until the end of the
// scope. A bad entry fails the test.
class HostSettings {
 public:
  explicit HostSettings(const char* variable) {
    const char* list = std::getenv(variable);
    if (!list) return;
    for (const std::string_view entry : SplitAtAny(list, ";")) {
      const size_t equals = entry.find('=');
      if (Trimmed(entry).empty()) continue;
      if (equals == std::string_view::npos) {
        ADD_FAILURE() << variable << ": no '=' in \"" << entry << "\"";
        continue;
      }
      const std::string key(Trimmed(entry.substr(0, equals)));
      if (!kRecSettingGetHandle(key)) {
        ADD_FAILURE() << variable << ": no setting " << key;
        continue;
      }
      m_settings.push_back(std::make_unique<ScopedSetting>(key, std::string(Trimmed(entry.substr(equals + 1)))));
    }
  }
  HostSettings(const HostSettings&) = delete;
  ~HostSettings() {
    while (!m_settings.empty()) m_settings.pop_back();  // the last given first, should a key come twice
  }

 private:
  std::vector<std::unique_ptr<ScopedSetting>> m_settings;
};
