/*
 * Starts the morvat program as a child process, as a user would from a shell, and judges it by its
 * exit status, what it prints and the files it leaves. Every test works in a temporary directory
 * of its own that starts as a copy of the samples, so relative names in the command lines mean
 * files there. Run replaces out and err at each call, so a test that compares two runs copies the
 * first text before it starts the second. Two tests also start the program without Run: one needs
 * a copy of it elsewhere, the other needs the process id to kill it.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <thread>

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
  // With no options given, copy takes the files directly in samples but does not descend into
  // nested folders.
  Command() { std::filesystem::copy(SourceTree() / "samples", directory.Path()); }

  // The program lies beside this one.
  int Run(const std::string& arguments) {
    // The link resolves to the running test binary, so the program is found whatever the working
    // directory is.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("morvat");
    // The paths are quoted, but the arguments go to the shell as they are: it splits them at
    // spaces and honours their own quotes, so 'dear neighbour' arrives as one argument.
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
  // The letter's first line follows the newsletter's last directly, which pins both the order of
  // the pages and that nothing is printed between them.
  EXPECT_THAT(out, AllOf(StartsWith("The Allotment Post\n"), HasSubstr("\nGarlic\nOctober\n3.10\nDear neighbour,")));
  EXPECT_EQ(err, "");

  const std::string text = out;
  ASSERT_EQ(Run("show kept"), 0) << err;
  EXPECT_EQ(out, text);

  ASSERT_EQ(Run("show kept --outline --xml kept.xml --draw pictures"), 0) << err;
  EXPECT_THAT(out, AllOf(StartsWith("page 12240 x 15840\n"), HasSubstr("\n    table 4 x 3\n      cell 1,1\n")));
  EXPECT_THAT(directory.Read("kept.xml"), HasSubstr("</DumpDocument>"));
  // The empty braces give the end iterator, so this counts the files drawn.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path("pictures")), {}), 2);
}

TEST_F(Command, FindsAndRedactsTextsOfAKeptStore) {
  ASSERT_EQ(Run("format newsletter.hocr letter.hocr -o kept"), 0) << err;
  ASSERT_EQ(Run("find kept 'dear neighbour'"), 0) << err;
  // The query is in lower case and the text is not, so the search must ignore case. The letter was
  // given second, hence page 2. The expression has to match the whole output, not a part of it.
  EXPECT_THAT(out, testing::MatchesRegex("page 2, position [0-9]+: .*Dear neighbour,.*"));

  ASSERT_EQ(Run("redact kept garlic neighbour -o clean"), 0) << err;
  // Status 1 with no output at all is how find reports that nothing matched.
  EXPECT_EQ(Run("find clean garlic neighbour"), 1);
  EXPECT_EQ(out + err, "");
  EXPECT_EQ(Run("find clean October"), 0);
  EXPECT_EQ(Run("find kept garlic"), 0);
  EXPECT_EQ(Run("redact kept garlic -o letter.hocr"), 1);
  // Onto the store that it reads, by any name, it is refused as wrong usage, and the store stays as it was.
  std::filesystem::create_symlink("kept", directory.Path("linked"));
  // A hard link has a path of its own and no target to resolve, so comparing names, even resolved
  // ones, would not reveal that it is the same file.
  std::filesystem::create_hard_link(directory.Path("kept"), directory.Path("hard"));
  const std::string kept = directory.Read("kept");
  for (const char* same : {"kept", "./kept", "linked", "hard"}) {
    EXPECT_EQ(Run(StrFormat("redact kept garlic -o %s", same)), 2) << same;
    EXPECT_THAT(err, HasSubstr("is STORE itself"));
  }
  EXPECT_EQ(Run("redact linked garlic -o kept"), 2);
  // Compares the bytes after all five refusals, those of the loop and the one that reads through
  // the link.
  EXPECT_EQ(directory.Read("kept"), kept);
  EXPECT_EQ(Run("find kept garlic"), 0);
}

TEST_F(Command, OutlinesTheRunningHeaderFooterAndPageNumbersOfAReport) {
  ASSERT_EQ(Run("format --outline report.hocr"), 0) << err;
  // For 11 this looks for " numbered 11" and "Page 11"; the line end or closing quote after the
  // number keeps a longer one such as 110 from matching.
  for (int number = 11; number <= 13; ++number) {
    EXPECT_THAT(out, HasSubstr(StrFormat(" numbered %d\n", number)));
    EXPECT_THAT(out, HasSubstr(StrFormat("    footer group\n      area group: \"Page %d\"\n", number)));
  }
  EXPECT_THAT(out, HasSubstr("    header group\n      area group: \"Annual report of the harbour board\"\n"));
}

TEST_F(Command, RecognisesImages) {
  // Once saved as an image the words exist only as pixels, so the printed text can come only from
  // recognition.
  PageBuilder page({6000, 2000});
  page.Label({500, 700}, "Words in a picture", kBody.Size(16));
  const CPage scan = page.Scan();
  kRecSaveImgFW(0, directory.WidePath("scan.png"), IMF_FORMAT::Png, &scan);

  ASSERT_EQ(Run(StrFormat("format %s scan.png", kSimple)), 0) << err;
  EXPECT_EQ(out, "Words in a picture\n");
}

TEST_F(Command, AMistakeGivesOneLineAndNoOutput) {
  directory.Write("broken.hocr", "<html><body>");
  const std::string report = directory.Read("report.hocr");
  // Ends the file 200 characters after the start of its last "ocr_page", so the pages before that
  // are whole. The position 148:15 expected below depends on the sample's text and moves when the
  // sample is edited.
  directory.Write("cut.hocr", report.substr(0, report.rfind("ocr_page") + 200));
  directory.Write("typo.sts", "Formatter.pf.simplPF = true\n");
  const struct {
    const char* arguments;
    const char* complaint;
  } cases[] = {
      {"format missing.hocr", "missing.hocr: No such file"},
      {"format broken.hocr -o kept", "broken.hocr:1:"},
      {"format letter.hocr cut.hocr -o kept", "cut.hocr:148:15: not well-formed"},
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
  // Holds for all cases together, including the one where a good page precedes the broken one.
  EXPECT_FALSE(std::filesystem::exists(directory.Path("kept")) || std::filesystem::exists(directory.Path("kept.part")));
}

// The document formatter's debug group is read only as the library starts, after which the command sets its keys. The
// command starts it afresh on them through a directory of its own under the temporary one, which it leaves empty, and
// the other settings hold as they were given.
TEST_F(Command, TheDocumentFormattersDebugSettingsTakeEffect) {
  ASSERT_EQ(Run(StrFormat("format letter.hocr %s", kSimple)), 0) << err;
  const std::string text = out;
  constexpr const char* kKeys[] = {"Formatter.debug", "Formatter.debug.dump", "Formatter.debug.df",
                                   "Formatter.debug.df.dump"};
  std::string assignments, file;
  for (const char* key : kKeys) {
    assignments += StrFormat(" --set %s=true", key);
    file += StrFormat("%s = true\n", key);
  }
  directory.Write("debug.sts", file + "Formatter.debug.dump.dumpDir = " + directory.Path("fromfile").string() + "\n");
  const struct {
    std::string arguments;
    const char* folder;
  } cases[] = {
      {assignments + " --set Formatter.debug.dump.dumpDir=" + directory.Path("fromline").string(), "fromline"},
      {"--settings debug.sts", "fromfile"},
  };
  const std::filesystem::path temporary = directory.Path("temporary");
  std::filesystem::create_directory(temporary);
  // Copied into a string because setenv may invalidate what getenv returned.
  const std::string previous(TextOrEmpty(std::getenv("TMPDIR")));
  setenv("TMPDIR", temporary.c_str(), /*overwrite=*/1);
  // The checks in this loop are EXPECT and not ASSERT, since an early return would leave TMPDIR
  // changed for the tests that follow.
  for (const auto& c : cases) {
    EXPECT_EQ(Run(StrFormat("format letter.hocr %s %s", kSimple, c.arguments)), 0) << err;
    EXPECT_TRUE(std::filesystem::exists(directory.Path(c.folder) / "DocFormatter.txt")) << c.arguments;
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << c.arguments;
    EXPECT_EQ(out, text) << c.arguments;
  }
  previous.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", previous.c_str(), /*overwrite=*/1);
}

// The data directory is the program's own: a copy of it reads the "formatter.sts" beside it. The library prepares the
// dump directory that the file names once, whatever the command is given: the last run's dumps move aside and stay.
TEST_F(Command, ItsSettingsKeepTheDumpsOfTheLastRun) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("morvat");
  std::filesystem::create_directory(directory.Path("bin"));
  std::filesystem::copy_file(program, directory.Path("bin/morvat"));
  directory.Write("bin/formatter.sts",
                  "Formatter.debug = true\nFormatter.debug.dump = true\nFormatter.debug.dump.keepLast = 1\n"
                  "Formatter.debug.dump.dumpDir = " +
                      directory.Path("dump").string() + "\n");
  directory.Write("dump/last.txt", "the last run");
  const std::string line =
      StrFormat("cd '%s' && bin/morvat format letter.hocr %s >out 2>err", directory.Path().string(), kSimple);
  ASSERT_EQ(std::system(line.c_str()), 0) << directory.Read("err");
  EXPECT_EQ(directory.Read("dump_Old/last.txt"), "the last run");
}

// Saving writes a new file beside the old one and renames it over, so a kill at any moment leaves one of the two whole.
// What a kill leaves beside is only a file with a name of its own.
TEST_F(Command, KillingItWhileItSavesLeavesTheOldStoreWhole) {
  constexpr int kAttempts = 6;
  constexpr int kCopies = 8;  // of the pages, for a file that takes a while to write
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("morvat");
  // Started without a shell, so that the process id is the program's own and the signal hits it.
  // No directory is changed either, hence the absolute paths.
  std::vector<std::string> arguments = {program.string(), "format", "-o", directory.Path("kept").string()};
  for (int copy = 0; copy < kCopies; ++copy) arguments.push_back(directory.Path("newsletter.hocr").string());
  std::string pages;
  for (int copy = 0; copy < kCopies; ++copy) pages += " newsletter.hocr";
  ASSERT_EQ(Run("format -o kept" + pages), 0) << err;
  ASSERT_EQ(Run("show kept"), 0) << err;
  const std::string newText = out;
  // The short letter goes in last, so that the first attempt finds the old store in place.
  ASSERT_EQ(Run("format letter.hocr -o kept"), 0) << err;
  ASSERT_EQ(Run("show kept"), 0) << err;
  const std::string oldText = out;

  const auto temporaries = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
      if (entry.path().filename().string().starts_with(".dorvu-")) found.push_back(entry.path());
    }
    return found;
  };
  int killedWhileSaving = 0, keptOld = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    // waitpid gives 0 while the child runs. If it ends before a temporary file is seen, its status
    // is filled in here and nothing is killed.
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (temporaries().empty()) continue;
      // Later and later into the writing.
      std::this_thread::sleep_for(std::chrono::microseconds(attempt == 0 ? 0 : 125 << attempt));
      // The delay before this was 0, 250, 500, 1000, 2000 and 4000 microseconds for attempts 0 to
      // 5. A child that has ended meanwhile is not yet reaped, so its id still belongs to it, and
      // its status shows a normal exit.
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    killedWhileSaving += WIFSIGNALED(status);
    ASSERT_EQ(Run("show kept"), 0) << err;
    if (out == oldText) {
      ++keptOld;
      // The old text is acceptable only after a kill; a run that ended by itself must have
      // replaced the store.
      EXPECT_TRUE(WIFSIGNALED(status)) << "attempt " << attempt;
    } else {
      EXPECT_EQ(out, newText) << "attempt " << attempt;
      // Puts the old store back, or the next attempt could not tell the two outcomes apart.
      ASSERT_EQ(Run("format letter.hocr -o kept"), 0) << err;
    }
    // A leftover would make the next attempt believe at once that saving had begun, and kill the
    // child too early.
    for (const std::filesystem::path& temporary : temporaries()) std::filesystem::remove(temporary);
  }
  EXPECT_GT(keptOld, 0) << "no attempt caught the command while it saved";
  std::cout << killedWhileSaving << " of " << kAttempts << " killed while saving, " << keptOld
            << " of them before the new file took the old one's place\n";
}
}  // namespace
