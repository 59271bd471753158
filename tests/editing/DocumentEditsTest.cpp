// Editing a page of a document that the document pass has been over.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>

#include "EditSession.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageFormatter.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

TestDocument PassedDocument(std::initializer_list<const char*> samples) {
  TestDocument document;
  for (const char* sample : samples) {
    for (CPage& page : LoadHocrFile(SourceTree() / "samples" / sample)) document.Add(std::move(page));
  }
  EXPECT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  return document;
}

// The layout objects at the top of the page, in their order.
ObjIdList TopObjects(const EditSession& session) {
  constexpr NodeType kTopTypes[] = {NodeType::Area, NodeType::Column, NodeType::MultiColumn, NodeType::Frame,
                                    NodeType::RuleLine};
  ObjIdList ids;
  for (const NupaNodePtr& object : session.Editor().m_logPage->m_list) {
    if (std::ranges::count(kTopTypes, object->GetType()) != 0) ids.push_back(object->m_ownID);
  }
  return ids;
}

// The pass leaves the lines of the header and footer paragraphs in the store, and reads the body paragraphs line by
// line. Undo puts back what a deletion took, lines with their ranges.
TEST(DocumentEdits, DeletionsOnAPassedPageAreUndoneToThePageAsItWas) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  TestDocument document = PassedDocument({"report.hocr"});
  for (size_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(StrFormat("page %d", static_cast<int>(index)));
    EditSession session(document, document.Page(index).Id());
    const std::string start = session.State();
    ASSERT_THAT(start, HasSubstr("LTextLine"));
    for (size_t object = 0; object < TopObjects(session).size(); ++object) {
      session.Check(Command(MI_DeleteTLO).Ids({TopObjects(session).at(object)}));
      session.Undo();
      EXPECT_EQ(session.State(), start);
    }
  }
}

// The letters of a deleted area stay among the page's letters, which lines of no area would go to the last area.
TEST(DocumentEdits, ADeletedAreaStaysDeletedWhenThePageIsFormattedAgain) {
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/report.hocr").at(2));
  {
    EditSession session(document, page.Id());
    // The title and the body, in their columns.
    session.Do(Command(MI_DeleteTLO).Ids({session.TLO("Annual")}));
    ASSERT_EQ(page.Text(), "Page 13\n");
  }
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Text(), "Page 13\n");
  EXPECT_THAT(page.Areas(), ElementsAre(Field(&FormattedBlock::firstWords, ElementsAre("Page"))));
  const EditSession again(document, page.Id());
  const NupaPhysPage& letters = *again.Editor().m_physPage;
  const std::vector<Ref<NupaPZone>> zones = CollectNodes<NupaPZone>(letters);
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(Utf8Str(letters.m_letterArray.Text(zones[0]->m_Range.low, zones[0]->m_Range.high)).substr(0, 8),
            "Page 13\n");
}

// Text made a picture is no deleted text: the picture's zone keeps its letters, and formatting the page again places
// them as it places any letters in a picture.
TEST(DocumentEdits, TextMadeAPictureKeepsItsLettersWhenThePageIsFormattedAgain) {
  const std::vector<std::pair<const char*, std::function<Command(const EditSession&)>>> edits = {
      {"zone type",
       [](const EditSession& s) { return Command(MI_ChangeZoneType, s.Zone("Annual")).Int(L_ZONE_GRAPHIC); }},
      {"picture area", [](const EditSession& s) { return Command(MI_CreatePictureArea).Ids({s.TLO("Annual")}); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/report.hocr").at(2));
    {
      EditSession session(document, page.Id());
      session.Do(edit(session));
      ASSERT_EQ(page.Text(), "Page 13\n");
    }
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    LS_OBJID layer;
    ASSERT_EQ(L_PGGetPhysicalPage(page.Id(), &layer), RECERR::Ok);
    const _LS_LETTER* letters = nullptr;
    int32_t count = 0;
    ASSERT_EQ(L_PPGGetLetters(layer, &letters, &count), RECERR::Ok);
    std::u16string codes;
    for (int32_t i = 0; i < count; ++i) codes += letters[i].charCode;
    EXPECT_THAT(Utf8Str(codes), HasSubstr("Annual report of the harbour board"));
    EXPECT_THAT(page.Text(), HasSubstr("Mooring fees paid"));
  }
}

// The letters of the page's text, sorted, blanks aside.
std::string SortedLetters(const FormattedPage& page) {
  std::string letters = page.Text();
  std::erase_if(letters, [](char letter) { return std::isspace(static_cast<unsigned char>(letter)); });
  std::ranges::sort(letters);
  return letters;
}

// An edit that replaces a zone gives the new zone copies of the letters and leaves the old ones in the page's
// letters, under the new zone's shape but outside its range; undoing it leaves the copies there in the same way, and
// pictures drawn over one another each hold a copy of the letters where they meet. Formatting the page again reads
// each letter once: none more often than the page had before the edit, and none less, the text under a picture
// among them.
TEST(DocumentEdits, LettersThatAnEditCopiedAreReadOnceWhenThePageIsFormattedAgain) {
  const tagRECT body{1152, 720, 7099, 2650}, left{2000, 1500, 4000, 2400}, right{3000, 1500, 5000, 2400};
  const std::vector<std::pair<const char*, std::function<void(EditSession&)>>> edits = {
      {"shape, undone",
       [&](EditSession& s) {
         s.Do(Command(MI_ChangeZoneShape, s.Zone("Fog")).Shape({Inflated(body, 0, -100)}));
         s.Undo();
       }},
      {"zone type table", [](EditSession& s) { s.Do(Command(MI_ChangeZoneType, s.Zone("Fog")).Int(L_ZONE_TABLE)); }},
      {"zone type table, undone",
       [](EditSession& s) {
         s.Do(Command(MI_ChangeZoneType, s.Zone("Fog")).Int(L_ZONE_TABLE));
         s.Undo();
       }},
      {"pictures over one another",
       [&](EditSession& s) {
         s.Do(Command(MI_AddRect).Rect(left).Int(L_ZONE_GRAPHIC));
         s.Do(Command(MI_AddRect).Rect(right).Int(L_ZONE_GRAPHIC));
       }},
      {"new pictures over one another",
       [&](EditSession& s) {
         s.Do(Command(MI_CreateNewGraphicZone).Shape({left}));
         s.Do(Command(MI_CreateNewGraphicZone).Shape({right}));
       }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/report.hocr").at(1));
    const std::string original = SortedLetters(page);
    {
      EditSession session(document, page.Id());
      edit(session);
    }
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    const std::string again = SortedLetters(page);
    std::string twice, lost;
    std::ranges::set_difference(again, original, std::back_inserter(twice));
    std::ranges::set_difference(original, again, std::back_inserter(lost));
    EXPECT_EQ(twice, "");
    EXPECT_EQ(lost, "");
  }
}

// Inside a section the document formatter maps each font that an edit makes or changes to a document font. A new
// grid gives the page fonts of its own, which the document has never tied: they have no document font to forget.
TEST(DocumentEdits, FontsThatAnEditMakesInASectionAreMappedWithoutAnInternalError) {
  TestDocument document;
  const WatchedManager manager(document.Storage());
  const FormattedPage page = document.Add(MixedPage());
  const LogCapture log;  // of the calls and the closing of the page; the session looks at its commands itself
  ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  {
    EditSession session(document, page.Id());  // fails the test on a failure in the log
    const size_t fontsBefore = NodesOf<NupaLFont>(session.Editor().m_logPage->m_list).size();
    EXPECT_THAT(session.Do(Command(MI_ChangeTableGrids, session.Zone("Name")).Int(0)), ElementsAre(RECERR::Ok));
    EXPECT_GT(NodesOf<NupaLFont>(session.Editor().m_logPage->m_list).size(), fontsBefore);
  }
  const DF_TUpdatePageStruct update{page.Id(), 0};
  EXPECT_EQ(UpdatePage(0, document.Storage(), page.Id(), nullptr, nullptr, &update, 1), RECERR::Ok);
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
