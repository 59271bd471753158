// The settings that every sequence of the sweep runs under: the document pass's mode, those that MORVAT_SWEEP_SETTINGS
// gives, and the model check after page formatting, written to a file of its own.
#pragma once

#include <gtest/gtest.h>

#include "DocumentSweep.h"
#include "support/HostSettings.h"

namespace sweep {

// The settings of a sweep: the model check after page formatting, written to a file of its own.
class SweepSettings {
 public:
  // Hands the sweep, once run, to `look`.
  void Run(uint32_t seed, const std::function<void(const DocumentSweep&)>& look) {
    // Every fourth sequence runs the whole document pass, margins too.
    const ScopedSetting mode("Formatter.df.mode", seed % 4 == 3 ? "DFM_Full" : "DFM_Essay");
    const HostSettings host("MORVAT_SWEEP_SETTINGS");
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
