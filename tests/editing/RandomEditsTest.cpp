// Any sequence of commands, fully undone, restores the page; redone, it gives every state again.
#include <gmock/gmock.h>

#include <random>
#include <set>

#include "EditSession.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "RandomCommands.h"
#include "SamplePages.h"
#include "dibrel/Format.h"
#include "editing/NodeLookup.h"
#include "morvat/DocFormatter.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"
#include "zontak/PageContent.h"
#include "zontak/Recognition.h"

namespace {

constexpr int kCommandsPerSequence = 12;
// Reads every zone as a line of two words that fill its image.
RECERR ReadTwoWords(const CImage& image, ocr::Scope, ocr::PageContent& content) {
  const int32_t width = image.width;
  const int32_t height = image.height;
  if (width < 10 || height < 4) return RECERR::Ok;
  ocr::Word first{.text = u"Read", .box = {0, 0, width * 2 / 5, height}};
  ocr::Word second{.text = u"again", .box = {width / 2, 0, width, height}};
  content.zones.push_back({.lines = {{.words = {first, second}}}});
  return RECERR::Ok;
}

// A command that fails before it has changed anything may leave no undo level behind; it must leave the page too.
void CheckRandomEdits(EditSession& session, unsigned seed, bool reads,
                      const std::set<std::string>& alsoTolerated = {}) {
  session.tolerated = kEditedPageFindings;
  session.tolerated.insert(alsoTolerated.begin(), alsoTolerated.end());
  if (reads) {
    // The zones that are read come back in whole pixels of the image, a few twips larger or smaller than drawn: they
    // may overlap their neighbours, and what the drawn shape cuts (tables, pictures) may stand out of what the zones
    // read cut.
    session.tolerated.insert({"Dosn't contains - PTable", "Dosn't contains - LPicture"});
  }
  RandomCommands commands(session, seed, reads);
  std::vector<std::string> states{session.State()};
  std::string done;
  for (int step = 0; step < kCommandsPerSequence; ++step) {
    const QMVMessage command = commands.Next();
    done += StrFormat("\n%d: ", step) + Describe(command);
    DoTolerantly(session, command);
    ASSERT_FALSE(testing::Test::HasFailure()) << done;
    if (session.UndoCount() == static_cast<int32_t>(states.size())) {
      states.push_back(session.State());
    } else {
      ASSERT_EQ(session.State(), states.back()) << done << "\nleft no level, but changed the page";
    }
  }
  for (size_t level = states.size() - 1; level > 0; --level) {
    session.Undo();
    ASSERT_EQ(session.State(), states[level - 1]) << done << "\nundoing level " << level;
  }
  for (size_t level = 1; level < states.size(); ++level) {
    session.Redo();
    ASSERT_EQ(session.State(), states[level]) << done << "\nredoing level " << level;
  }
}

class RandomEdits : public testing::TestWithParam<unsigned> {};

TEST_P(RandomEdits, AreUndoneAndRedoneStepByStep) {
  EditSession session(MixedPage());
  CheckRandomEdits(session, GetParam(), /*reads=*/false);
}

TEST_P(RandomEdits, WithARecogniserAreUndoneAndRedoneStepByStep) {
  ocr::SetRecogniser(ReadTwoWords);
  EditSession session(MixedPage().Scan(100));
  CheckRandomEdits(session, GetParam(), /*reads=*/true);
  ocr::SetRecogniser(nullptr);
}

// The document pass leaves in the store the lines of the paragraphs it reads as headers and footers, which a page
// formatted alone does not have, and the page's number as a field. What the consistency check finds of zones that
// edits leave outside their areas on this page is a matter of its own.
TEST_P(RandomEdits, OnAPageOfAPassedDocumentAreUndoneAndRedoneStepByStep) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  TestDocument document;
  for (CPage& page : LoadHocrFile(SourceTree() / "samples/report.hocr")) document.Add(std::move(page));
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  EditSession session(document, document.Page(2).Id());
  CheckRandomEdits(session, GetParam(), /*reads=*/false, {"Dosn't contains - PZone", "Dosn't contains - PTable"});
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(0u, 40u));
// Sequences that once resized a rule line, or a multi-column left with only one, around the page's corner.
INSTANTIATE_TEST_SUITE_P(OutlineLess, RandomEdits, testing::Values(84u, 696u, 2290u));

}  // namespace
