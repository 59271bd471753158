#include <gmock/gmock.h>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/lines/LineLetters.h"
#include "core/ReadStoredPage.h"

namespace {

using testing::ElementsAre;

// A stored page of one area whose paragraphs hold the words, a blank behind each, in the order of the tree.
class StoredPageOfWords {
 public:
  explicit StoredPageOfWords(const std::vector<std::u16string>& words) {
    LetterArray& letters = page->GetOrCreatePhysPage()->m_letterArray;
    const Ref<NupaLArea> area = CreateChildNode<NupaLArea>(*page->GetOrCreateLogPage());
    for (const std::u16string& word : words) {
      const Ref<NupaLPara> para = CreateChildNode<NupaLPara>(*area);
      para->m_Range.low = letters.Count();
      for (const char16_t code : word + u" ") letters.push_back(BareLetter(code));
      para->m_Range.high = letters.Count();
      paras.push_back(para);
    }
  }

  // The article that reads the paragraphs in this order.
  void ReadIn(const std::vector<size_t>& order) const {
    const Ref<NupaLArticle> article = CreateChildNode<NupaLArticle>(*page->m_logPage);
    const Ref<NupaLGroup> group = CreateChildNode<NupaLGroup>(*article);
    group->m_groupType = L_GT_BODY;
    for (const size_t index : order) group->AppendMember(paras.at(index));
  }

  // The place in the record's reading order of each paragraph, as a line of all its shown letters asks for it.
  std::vector<size_t> Places(const StoredPage& stored) const {
    std::vector<size_t> places;
    for (const Ref<NupaLPara>& para : paras) {
      const StoredLine line = stored.LineOf(para->m_Range.low, para->m_Range.high - 2);
      places.push_back(stored.PlaceOf(line).value_or(99));
    }
    return places;
  }

  // The tree's nodes refer to each other: the owner frees them with the page.
  ScopedNodeOwner owner;
  const Ref<NupaPageHeader> page = MakeNode<NupaPageHeader>();
  std::vector<Ref<NupaLPara>> paras;
};

TEST(StoredPageRecord, NumbersTheParagraphsInTheOrderTheStoreReadsThem) {
  const StoredPageOfWords page({u"one", u"two", u"Head"});
  page.ReadIn({0, 2, 1});
  EXPECT_THAT(page.Places(ReadStoredPage(*page.page, StoredPage::Keeps::Decisions).value()), ElementsAre(0, 2, 1))
      << "the article reads Head second";
}

TEST(StoredPageRecord, AParagraphThatNoArticleReadsComesBehindThoseItReads) {
  const StoredPageOfWords page({u"one", u"two", u"three"});
  page.ReadIn({2, 1});
  EXPECT_THAT(page.Places(ReadStoredPage(*page.page, StoredPage::Keeps::Decisions).value()), ElementsAre(2, 1, 0));
}

// A line tells where the stored paragraph that holds its end went on, by where that paragraph begins; one that the
// page showed going on in none, and the paragraph that another went on in, tell none.
TEST(StoredPageRecord, TellsALineWhereItsParagraphWentOn) {
  const StoredPageOfWords page({u"one", u"two", u"three"});
  page.paras[0]->m_para2Link = page.paras[2];
  const StoredPage stored = ReadStoredPage(*page.page, StoredPage::Keeps::Decisions).value();
  std::vector<int32_t> goesOnIn;
  for (const Ref<NupaLPara>& para : page.paras) {
    goesOnIn.push_back(stored.LineOf(para->m_Range.low, para->m_Range.high - 2).goesOnIn);
  }
  EXPECT_THAT(goesOnIn, ElementsAre(page.paras[2]->m_Range.low, -1, -1));
  EXPECT_TRUE(stored.LineOf(page.paras[2]->m_Range.low, page.paras[2]->m_Range.high - 2).startsContinuation);
}

// Two stored paragraphs that begin at the same letter are one: an unaligned one leaves the other's alignment, two that
// disagree leave none.
TEST(StoredPageRecord, TwoParagraphsOfOneStartShowTheAlignmentThatThoseAlignedAgreeOn) {
  struct Case {
    const char* name;
    std::vector<_LE_ALIGNMENT> alignments;
    std::optional<_LE_ALIGNMENT> shown;
  };
  const Case cases[] = {
      {"unaligned behind", {L_ALIGN_CENTERED, L_ALIGN_NOSET}, L_ALIGN_CENTERED},
      {"unaligned in front", {L_ALIGN_NOSET, L_ALIGN_CENTERED}, L_ALIGN_CENTERED},
      {"agreeing", {L_ALIGN_RIGHT, L_ALIGN_RIGHT}, L_ALIGN_RIGHT},
      {"disagreeing", {L_ALIGN_RIGHT, L_ALIGN_CENTERED}, std::nullopt},
      {"disagreeing, then one more", {L_ALIGN_RIGHT, L_ALIGN_CENTERED, L_ALIGN_RIGHT}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoredPageOfWords page({u"Title"});
    const Ref<NupaLPara> shared = page.paras.front();
    for (size_t index = 0; index < c.alignments.size(); ++index) {
      const Ref<NupaLPara> para = index == 0 ? shared : CreateChildNode<NupaLPara>(*shared->m_Parent);
      para->m_Range = shared->m_Range;
      if (c.alignments[index] == L_ALIGN_NOSET) continue;
      para->m_Format.set |= L_PF_ALIGNMENT;
      para->m_Format.alignment = c.alignments[index];
    }
    const StoredPage stored = ReadStoredPage(*page.page, StoredPage::Keeps::Decisions).value();

    // The paragraph formatted again: one line of the stored one's letters.
    const Ref<NupaLPara> again = MakeNode<NupaLPara>();
    const Ref<NupaLTextLine> line = CreateChildNode<NupaLTextLine>(*again);
    line->stored = stored.LineOf(0, 4);
    EXPECT_EQ(stored.AlignmentOf(*again), c.shown);
  }
}

// The reader spells a list item's marker back in front of its paragraph and keeps it. A run whose paragraphs no longer
// show it, the marker read as the first word of its item, shows fewer markers of its kind than the record keeps.
TEST(StoredPageRecord, ToldWhetherTheParagraphsShowEveryMarkerItKeeps) {
  const StoredPageOfWords page({u"Clear", u"Paint"});
  for (const Ref<NupaLPara>& para : page.paras) para->m_Format.bullets.type = L_BULT_NUMBER;
  const std::optional<StoredPage> stored = ReadStoredPage(*page.page, StoredPage::Keeps::Decisions);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Markers().size(), 2u);
  EXPECT_TRUE(ShowsEveryStoredMarker(*page.page, *stored));
  page.paras.back()->m_Format.bullets.type = L_BULT_BULLET;
  EXPECT_FALSE(ShowsEveryStoredMarker(*page.page, *stored)) << "a bullet stands for no number";
  page.paras.back()->m_Format.bullets.type = L_BULT_NONE;
  EXPECT_FALSE(ShowsEveryStoredMarker(*page.page, *stored));
}

}  // namespace
