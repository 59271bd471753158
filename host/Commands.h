// The things that the command does. All throw `CommandError`.
#pragma once

#include <string>
#include <vector>

// An empty path asks for nothing.
struct OutputOptions {
  bool outline = false;
  std::string xmlFile;
  std::string drawDirectory;
};

struct FormatOptions {
  std::vector<std::string> pageFiles;
  std::string storeFile;
  std::string settingsFile;
  std::vector<std::string> assignments;  // KEY=VALUE
};

void RunFormat(const FormatOptions& options, const OutputOptions& output);
void RunShow(const std::string& storeFile, const OutputOptions& output);
// False when there is no hit.
bool RunFind(const std::string& storeFile, const std::vector<std::string>& texts);
void RunRedact(const std::string& storeFile, const std::vector<std::string>& texts, const std::string& newFile);
