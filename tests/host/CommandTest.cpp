#include <gmock/gmock.h>
#include <sys/wait.h>

#include "support/PageBuilder.h"
#include "support/SourceTree.h"
#include "support/TempDirectory.h"
#include "zontak/Images.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr char kSimple[] = "--set Formatter.pf.simplePF=true";

class Command : public testing::Test {
 protected:
  Command() { std::filesystem::copy(SourceTree() / "samples", directory.Path()); }

  // The program lies beside this one.
  int Run(const std::string& arguments) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("morvat");
    const std::string line =
        StrFormat("cd '%s' && '%s' %s >out 2>err", directory.Path().string(), program.string(), arguments);
    const int status = std::system(line.c_str());
    out = directory.Read("out");
    err = directory.Read("err");
    return WEXITSTATUS(status);
  }

  TempDirectory directory;
  std::string out, err;
};

TEST_F(Command, PrintsTheTextOfAllPagesAndShowsAKeptStoreAlike) {
  ASSERT_EQ(Run(StrFormat("format %s newsletter.hocr letter.hocr -o kept", kSimple)), 0) << err;
  EXPECT_THAT(out, AllOf(StartsWith("The Allotment Post\n"), HasSubstr("\nGarlic\nOctober\n3.10\nDear neighbour,")));
  EXPECT_EQ(err, "");

  const std::string text = out;
  ASSERT_EQ(Run("show kept"), 0) << err;
  EXPECT_EQ(out, text);

  ASSERT_EQ(Run("show kept --outline --xml kept.xml --draw pictures"), 0) << err;
  EXPECT_THAT(out, AllOf(StartsWith("page 12240 x 15840\n"), HasSubstr("\n    table 4 x 3\n      cell 1,1\n")));
  EXPECT_THAT(directory.Read("kept.xml"), HasSubstr("</DumpDocument>"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path("pictures")), {}), 2);
}

TEST_F(Command, FindsAndRedactsTextsOfAKeptStore) {
  ASSERT_EQ(Run("format newsletter.hocr letter.hocr -o kept"), 0) << err;
  ASSERT_EQ(Run("find kept 'dear neighbour'"), 0) << err;
  EXPECT_THAT(out, testing::MatchesRegex("page 2, position [0-9]+: .*Dear neighbour,.*"));

  ASSERT_EQ(Run("redact kept garlic neighbour -o clean"), 0) << err;
  EXPECT_EQ(Run("find clean garlic neighbour"), 1);
  EXPECT_EQ(out + err, "");
  EXPECT_EQ(Run("find clean October"), 0);
  EXPECT_EQ(Run("find kept garlic"), 0);
  EXPECT_EQ(Run("redact kept garlic -o letter.hocr"), 1);
}

TEST_F(Command, OutlinesTheRunningHeaderFooterAndPageNumbersOfAReport) {
  ASSERT_EQ(Run("format --outline report.hocr"), 0) << err;
  for (int number = 11; number <= 13; ++number) {
    EXPECT_THAT(out, HasSubstr(StrFormat(" numbered %d\n", number)));
    EXPECT_THAT(out, HasSubstr(StrFormat("    footer group\n      area group: \"Page %d\"\n", number)));
  }
  EXPECT_THAT(out, HasSubstr("    header group\n      area group: \"Annual report of the harbour board\"\n"));
}

TEST_F(Command, RecognisesImages) {
  PageBuilder page({6000, 2000});
  page.Label({500, 700}, "Words in a picture", kBody.Size(16));
  const CPage scan = page.Scan();
  kRecSaveImgFW(0, directory.WidePath("scan.png"), IMF_FORMAT::Png, &scan);

  ASSERT_EQ(Run(StrFormat("format %s scan.png", kSimple)), 0) << err;
  EXPECT_EQ(out, "Words in a picture\n");
}

TEST_F(Command, AMistakeGivesOneLineAndNoOutput) {
  directory.Write("broken.hocr", "<html><body>");
  directory.Write("typo.sts", "Formatter.pf.simplPF = true\n");
  const struct {
    const char* arguments;
    const char* complaint;
  } cases[] = {
      {"format missing.hocr", "missing.hocr: No such file"},
      {"format broken.hocr -o kept", "broken.hocr:1:"},
      {"format --set Formatter.pf.simplPF=true letter.hocr", "unknown setting Formatter.pf.simplPF"},
      {"format --settings typo.sts letter.hocr", "unknown setting Formatter.pf.simplPF"},
      {"format --set Formatter.pf.debug.pageNumber=many letter.hocr", "\"many\" is not a value"},
      {"format -o newsletter.hocr letter.hocr", "newsletter.hocr: exists and is not a store file"},
      {"format", "PAGE is required"},
      {"show letter.hocr", "not a readable store file"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Run(c.arguments), 0) << c.arguments;
    EXPECT_EQ(out, "");
    EXPECT_THAT(err, AllOf(StartsWith("morvat: "), HasSubstr(c.complaint)));
    EXPECT_EQ(std::ranges::count(err, '\n'), 1) << err;
  }
  EXPECT_FALSE(std::filesystem::exists(directory.Path("kept")) || std::filesystem::exists(directory.Path("kept.part")));
}

}  // namespace
