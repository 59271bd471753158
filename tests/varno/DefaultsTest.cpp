/*
 * Checks that values come from an ini file in the data directory, and that the caller's default
 * serves when the file is missing.
 */
#include "support/TempDirectory.h"
#include "varno/Defaults.h"

namespace {

TEST(Defaults, ReadsKeysBySectionFromTheDataDirectory) {
  const TempDataDirectory data;
  // Case and outer spaces do not count, quotes keep inner spaces, and "perhaps" is no bool.
  data.Write("a.ini", "[LSP]\r\n; draw = 1\r\nSkip = yes\r\nfile = \" a=b \"\r\nodd = perhaps\r\n[ Other ]\r\nskip=0");
  const DefaultLocation ini("a.ini");

  EXPECT_TRUE(GetDefaultValue("lsp", "skip", false, ini));
  EXPECT_FALSE(GetDefaultValue("Other", "skip", true, ini));
  EXPECT_EQ(GetDefaultValue("LSP", "file", "", ini), " a=b ");
  EXPECT_FALSE(GetDefaultValue("LSP", "draw", false, ini));
  EXPECT_TRUE(GetDefaultValue("LSP", "odd", true, ini));
}

TEST(Defaults, WithoutTheFileEveryKeyHasItsDefault) {
  const TempDataDirectory data;
  const DefaultLocation ini("a.ini");
  EXPECT_EQ(GetDefaultValue("LSP", "file", "default", ini), "default");
}

}  // namespace
