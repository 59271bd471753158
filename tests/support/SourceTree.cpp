#include "support/SourceTree.h"

std::filesystem::path SourceTree() { return MORVAT_SOURCE_DIR; }
