// The settings that every sequence of the sweep runs under: the document pass's mode, those that MORVAT_SWEEP_SETTINGS
// gives, and the model check after page formatting, written to a file of its own.
#pragma once

#include <gtest/gtest.h>

#include "DocumentSweep.h"

namespace sweep {

// The settings of MORVAT_SWEEP_SETTINGS, each given until the end of the scope.
class HostSettings {
 public:
  HostSettings() {
    const char* list = std::getenv("MORVAT_SWEEP_SETTINGS");
    if (!list) return;
    for (const std::string_view entry : SplitAtAny(list, ";")) {
      const size_t equals = entry.find('=');
      if (Trimmed(entry).empty()) continue;
      if (equals == std::string_view::npos) {
        ADD_FAILURE() << "MORVAT_SWEEP_SETTINGS: no '=' in \"" << entry << "\"";
        continue;
      }
      const std::string key(Trimmed(entry.substr(0, equals)));
      if (!kRecSettingGetHandle(key)) {
        ADD_FAILURE() << "MORVAT_SWEEP_SETTINGS: no setting " << key;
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

// The settings of a sweep: the model check after page formatting, written to a file of its own.
class SweepSettings {
 public:
  // Hands the sweep, once run, to `look`.
  void Run(uint32_t seed, const std::function<void(const DocumentSweep&)>& look) {
    // Every fourth sequence runs the whole document pass, margins too.
    const ScopedSetting mode("Formatter.df.mode", seed % 4 == 3 ? "DFM_Full" : "DFM_Essay");
    const HostSettings host;
    if (IsVerbose()) std::cout << "seed " << seed << std::endl;
    DocumentSweep sweep(m_log.Sid(), seed, m_modelCheck, m_log.Directory().string());
    sweep.Run();
    look(sweep);
  }

 private:
  const ModelCheckLog m_log;
  ModelCheckFile m_modelCheck{m_log.File()};
};

}  // namespace sweep
