// Turns on, for its scope, the model check that every page run ends with, and reads what it lists:
//
//   const ModelCheckLog check;
//   document.Formatter().FormatPageInPlace(page.Id());
//   EXPECT_THAT(check.Findings(), IsEmpty());
//
// Make it before the page formatter, which copies its debug switches when it is made.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"

class ModelCheckLog {
 public:
  // The collection that holds the switches, and a directory of its own for other files of the test.
  int Sid() const { return m_settings.Sid(); }
  std::filesystem::path Directory() const { return m_directory.Path(); }
  const std::string& File() const { return m_file; }

  // The messages in the order of the runs, each without the object it names: "Empty shape\"".
  std::vector<std::string> Findings() const {
    constexpr std::string_view kPoint = " - AfterPF - ";
    std::vector<std::string> findings;
    std::ifstream in(m_file);
    for (std::string line; std::getline(in, line);) {
      if (const size_t at = line.find(kPoint); at != std::string::npos) {
        findings.push_back(line.substr(at + kPoint.size()));
      }
    }
    return findings;
  }

 private:
  const ScopedSettingsCollection m_settings;
  const TempDirectory m_directory;
  const std::string m_file = m_directory.Path("findings.txt").string();
  const ScopedSetting m_debug{"Formatter.pf.debug", true}, m_check{"Formatter.pf.debug.check", true},
      m_afterFormatting{"Formatter.pf.debug.check.afterPF", true}, m_list{"Formatter.pf.debug.check.list", true},
      m_log{"Formatter.pf.debug.statistics", true}, m_logName{"Formatter.pf.debug.statistics.filePathType", 0},
      m_logPath{"Formatter.pf.debug.statistics.statisticsFilePath", m_file};
};
