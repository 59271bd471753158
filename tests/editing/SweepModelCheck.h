// The findings of the model check that page formatting runs at its end: the sweep reports each as a finding of the
// step that ran it.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace sweep {

// The findings of the model check that page formatting runs at its end, from the file that it lists them in.
class ModelCheckFile {
 public:
  explicit ModelCheckFile(std::string path) : m_path(std::move(path)) {}

  std::vector<std::string> NewFindings() {
    std::ifstream file(m_path);
    std::vector<std::string> findings;
    std::string line;
    for (size_t number = 0; std::getline(file, line); ++number) {
      if (number < m_linesRead) continue;
      m_linesRead = number + 1;
      constexpr std::string_view kPoint = " - AfterPF - ";
      const size_t at = line.find(kPoint);
      if (at != std::string::npos) findings.push_back(line.substr(at + kPoint.size()));
    }
    return findings;
  }

 private:
  std::string m_path;
  size_t m_linesRead = 0;
};

}  // namespace sweep
