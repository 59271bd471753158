/*
 * Collects the page files at any depth below a folder and appends three fixed samples from the
 * checkout.
 */
#include "support/SourceTree.h"

#include <algorithm>

std::filesystem::path SourceTree() { return MORVAT_SOURCE_DIR; }

std::vector<std::filesystem::path> PageFilesAndSamples(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == ".hocr") files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting makes the list repeatable.
  std::ranges::sort(files);
  for (const char* name : {"letter.hocr", "newsletter.hocr", "report.hocr"})
    files.push_back(SourceTree() / "samples" / name);
  return files;
}
