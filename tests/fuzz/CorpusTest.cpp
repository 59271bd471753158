#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FuzzTargets.h"
#include "support/SourceTree.h"

namespace {

// A corpus of which nothing is accepted has gone stale, and tests only the first check.
void Replay(const char* corpus, bool (*target)(std::string_view)) {
  int accepted = 0;
  for (const auto& file : std::filesystem::directory_iterator(SourceTree() / "fuzz/corpus" / corpus)) {
    accepted += target((std::ostringstream() << std::ifstream(file.path(), std::ios::binary).rdbuf()).str());
  }
  EXPECT_GT(accepted, 0);
}

TEST(Corpus, Hocr) { Replay("Hocr", FuzzHocr); }
TEST(Corpus, StoreFile) { Replay("StoreFile", FuzzStoreFile); }
TEST(Corpus, FormFile) { Replay("FormFile", FuzzFormFile); }
TEST(Corpus, SettingsFile) { Replay("SettingsFile", FuzzSettingsFile); }
TEST(Corpus, Tokenizer) { Replay("Tokenizer", FuzzTokenizer); }
TEST(Corpus, Search) { Replay("Search", FuzzSearch); }

}  // namespace
