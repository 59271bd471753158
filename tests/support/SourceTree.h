#pragma once

#include <filesystem>
#include <vector>

// The root of the checkout, for tests that read samples or fixtures.
std::filesystem::path SourceTree();

// The hOCR pages under the folder, in the order of their paths, and then the samples.
std::vector<std::filesystem::path> PageFilesAndSamples(const std::filesystem::path& folder);
