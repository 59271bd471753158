#pragma once

#include <filesystem>

// The root of the checkout, for tests that read samples or fixtures.
std::filesystem::path SourceTree();
