// Editing a page of a document that the document pass has been over.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>

#include "EditSession.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "SamplePages.h"
#include "dibrel/Format.h"
#include "dibrel/Strings.h"
#include "dorvu/Store.h"
#include "editing/NodeLookup.h"
#include "morvat/DocFormatter.h"
#include "morvat/FindText.h"
#include "morvat/PageFormatter.h"
#include "morvat/QMVFormatterMgr.h"
#include "support/LogCapture.h"
#include "support/ModelCheckLog.h"
#include "support/ScopedSetting.h"
#include "support/SourceTree.h"
#include "support/TempDirectory.h"
#include "zontak/Hocr.h"

namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

TestDocument PassedDocument(std::initializer_list<const char*> samples) {
  TestDocument document;
  for (const char* sample : samples) {
    for (CPage& page : LoadHocrFile(SourceTree() / "samples" / sample)) document.Add(std::move(page));
  }
  EXPECT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  return document;
}

// The start and the stored number of each field of a paragraph, in the store's order.
std::vector<std::pair<int32_t, int32_t>> StoreFields(LS_OBJID paragraph) {
  std::vector<std::pair<int32_t, int32_t>> fields;
  EXPECT_EQ(L_LPOpenLPara(paragraph), RECERR::Ok);
  EXPECT_EQ(L_LPInitLFieldCodeIterator(paragraph), RECERR::Ok);
  _LS_COUNTRANGE range;
  LS_OBJID field = L_NULL_ID;
  while (L_LPNextLFieldCode(paragraph, &range, &field) == RECERR::Ok && field) {
    int32_t number = -1;
    EXPECT_EQ(L_LFCOpenLFieldCode(field), RECERR::Ok);
    EXPECT_EQ(L_LFCGetIntParam1(field, &number), RECERR::Ok);
    EXPECT_EQ(L_LFCCloseLFieldCode(field), RECERR::Ok);
    fields.emplace_back(range.low, number);
  }
  EXPECT_EQ(L_LPCloseLPara(paragraph), RECERR::Ok);
  return fields;
}

// Formatted again, into another page and in place, the page reads as the edit left it.
void ExpectToReadAsEditedWhenFormattedAgain(TestDocument& document, const FormattedPage& page) {
  const std::vector<std::string> texts = page.Texts();
  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(copy.Texts(), texts) << copy;
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Texts(), texts) << page;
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

// A redaction that takes letters before a stored line moves that line's range in the store; undo and redo move it back
// and forth with the model's, whatever paragraph it stands in. The session compares the store with the model after
// every step.
TEST(DocumentEdits, RedactionsBeforeLinesInTheStoreAreUndoneAndRedoneWithTheirRanges) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  TestDocument document = PassedDocument({"report.hocr"});
  for (size_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(StrFormat("page %d", static_cast<int>(index)));
    EditSession session(document, document.Page(index).Id());
    ASSERT_THAT(session.State(), HasSubstr("LTextLine"));
    for (const NupaNodePtr& paragraph : CollectNodesOfType(*session.Editor().m_logPage, NodeType::Para)) {
      const int32_t letters = paragraph->m_Range.high - paragraph->m_Range.low;
      session.Check(Command(MI_RedactTextRegion, paragraph->m_ownID).Int(0).Int(std::min(letters, 7)));
      session.Undo();
    }
  }
}

// A page whose store holds an area with its stored lines in one of the page's extra frames. A frame put into a new
// frame leaves the extra frames, and the store cannot put it back among them: undo makes it again, lines with their
// ranges.
TEST(DocumentEdits, AnExtraFrameThatHoldsLinesInTheStoreIsPutBackWithTheirRanges) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  TestDocument document = PassedDocument({"report.hocr"});
  EditSession session(document, document.Page(0).Id());
  Ref<NupaLArea> area;
  for (const NupaNodePtr& line : CollectNodesOfType(*session.Editor().m_logPage, NodeType::TextLine)) {
    if (!area) area = line->FindAncestor<NupaLArea>();
  }
  ASSERT_TRUE(area);
  const LS_OBJID frame = L_LPGAddExtraLFramed(session.InStore().LogicalPage());
  L_LFRSetShape(frame, NupaShape(area->Box()).ToStore());
  ASSERT_EQ(L_LASave(area->m_ownID), RECERR::Ok);
  ASSERT_EQ(L_LFRInsertThisLArea(frame, L_NULL_ID), RECERR::Ok);
  session.tolerated = {"Extra Frame contains node"};
  session.Reload();
  const Ref<NupaLFramed> loaded = FindNodeById(frame, *session.Editor().m_logPage).As<NupaLFramed>();
  ASSERT_TRUE(loaded && loaded->m_extraFrame);
  ASSERT_THAT(CollectNodesOfType(*loaded, NodeType::TextLine), Not(IsEmpty()));
  const std::string text = session.InStore().Text();

  EXPECT_THAT(session.Check(Command(MI_CreatePTLO).Ids({frame})), Each(RECERR::Ok));
  EXPECT_EQ(session.InStore().Text(), text);
}

// The pass gives each footer its page number as a field. A region cut out of the footer formats its text anew, so the
// fields go with the old paragraph, in the store as in the model, and undo brings them back to both. A paragraph may
// carry several fields: the store only appends them, and undo puts them back one by one from the last, yet they must
// come back in the order that they had, also when the cut is undone after a redo, each with its page number.
TEST(DocumentEdits, ACutThroughPageNumberFieldsTakesTheFieldsAndUndoGivesThemBackInTheirOrder) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_HeaderFooter");
  const std::vector<_LS_COUNTRANGE> noneAdded, twoAdded{{0, 4}, {4, 5}};
  for (const std::vector<_LS_COUNTRANGE>& added : {noneAdded, twoAdded}) {
    SCOPED_TRACE(StrFormat("%d fields added", added.size()));
    TestDocument document = PassedDocument({"report.hocr"});
    EditSession session(document, document.Page(2).Id());
    const LS_OBJID footer = session.ParagraphNode("Page 13")->m_ownID;
    for (const _LS_COUNTRANGE word : added) {
      ASSERT_EQ(L_LPOpenLPara(footer), RECERR::Ok);
      const LS_OBJID field = L_LPAddLFieldCode(footer, word);
      ASSERT_NE(field, L_NULL_ID);
      EXPECT_EQ(L_LFCSetType(field, L_FC_PAGENUMBER), RECERR::Ok);
      EXPECT_EQ(L_LFCSetIntParam1(field, 100 + word.low), RECERR::Ok);
      EXPECT_EQ(L_LFCCloseLFieldCode(field), RECERR::Ok);
      EXPECT_EQ(L_LPCloseLPara(footer), RECERR::Ok);
    }
    session.Reload();
    const std::string start = session.State();
    ASSERT_THAT(start, HasSubstr(added.empty() ? "LFieldCode1 '13'" : "LFieldCode3 ' '"));
    const auto fields = StoreFields(footer);
    ASSERT_THAT(fields, Contains(std::pair(5, 13)));
    const tagRECT box = session.ParagraphNode("Page 13")->FindAncestor<NupaLArea>()->Box();
    const tagRECT region{box.right - 600, box.top - 2000, box.right + 1500, box.bottom - 30};
    EXPECT_THAT(session.Check(Command(MI_CreateNewKind5Zone).Shape({region})), ElementsAre(RECERR::Ok));
    EXPECT_THAT(session.State(), Not(HasSubstr("LFieldCode")));
    session.Undo();
    EXPECT_EQ(session.State(), start);
    EXPECT_EQ(StoreFields(session.ParagraphNode("Page 13")->m_ownID), fields);
    session.Redo();
    session.Undo();
    EXPECT_EQ(session.State(), start);
    EXPECT_EQ(StoreFields(session.ParagraphNode("Page 13")->m_ownID), fields);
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

// A picture that stands over text from the start covers letters of its paragraphs. Deleted with their area or zone,
// those letters stay deleted when the page is formatted again, though the picture still covers them; undo gives them
// back.
TEST(DocumentEdits, TextDeletedUnderAPictureStaysDeletedWhenThePageIsFormattedAgain) {
  const std::vector<std::pair<const char*, std::function<Command(const EditSession&)>>> deletions = {
      {"area", [](const EditSession& s) { return Command(MI_DeleteTLO).Ids({s.TLO("Omne")}); }},
      {"zone", [](const EditSession& s) { return Command(MI_DeleteZone, s.Zone("Omne")); }},
  };
  PageBuilder builder;
  builder.Zone({1440, 1440, 10800, 2400}).Paragraph("Kept words of the first area.", kHeading).Tight();
  builder.Zone({1440, 6000, 10800, 7400}).Paragraph("Omne cui peponitur hic hec hoc.\nCunctis nominibus.").Tight();
  builder.Picture({1400, 5950, 1700, 7450});  // over the first letter of each line
  for (const auto& [name, deletion] : deletions) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(builder);
    ASSERT_THAT(page.Text(), HasSubstr("Omne"));
    {
      EditSession session(document, page.Id());
      EXPECT_THAT(session.Check(deletion(session)), Each(RECERR::Ok));
      ASSERT_EQ(page.Text(), "Kept words of the first area.\n");
    }
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(page.Text(), "Kept words of the first area.\n");
  }
}

// A numbered list that runs on over three areas, which rule lines keep apart: the store keeps its number at its first
// item alone. Deleting the area of some items leaves every other item with the number it showed, also after the
// document pass and when the page is formatted again; undo gives the list back as it was.
TEST(DocumentEdits, ListItemsKeepTheirNumbersWhenTheAreaOfOthersIsDeleted) {
  PageBuilder builder;
  builder.Zone({1440, 1440, 10800, 2400})
      .Paragraph("1. Clear the ditch along the north fence.")
      .Paragraph("2. Paint the tool shed and mend its door.")
      .Tight();
  builder.Rule({1440, 2800}, {10800, 2800});
  builder.Zone({1440, 3000, 10800, 4000})
      .Paragraph("3. Turn the compost and cover the heaps.")
      .Paragraph("4. Cut the hedge by the gate.")
      .Tight();
  builder.Rule({1440, 4400}, {10800, 4400});
  builder.Zone({1440, 4600, 10800, 5600})
      .Paragraph("5. Sweep the paths between the beds.")
      .Paragraph("6. Lock the gate at dusk.")
      .Tight();
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Clear", {"3.", "4.", "5.", "6."}},
      {"Turn", {"1.", "2.", "5.", "6."}},
      {"Sweep", {"1.", "2.", "3.", "4."}},
  };
  for (const bool passed : {false, true}) {
    for (const auto& [first, markers] : cases) {
      SCOPED_TRACE(StrFormat("%s%s", first, passed ? ", after the document pass" : ""));
      TestDocument document;
      const FormattedPage page = document.Add(builder);
      if (passed) ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
      ASSERT_THAT(page.Markers(), ElementsAre("1.", "2.", "3.", "4.", "5.", "6.")) << page;
      {
        EditSession session(document, page.Id());
        EXPECT_THAT(session.Check(Command(MI_DeleteZone, session.Zone(first))), Each(RECERR::Ok));
        EXPECT_EQ(page.Markers(), markers);
      }
      ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
      EXPECT_EQ(page.Markers(), markers);
    }
  }
}

// A numbered list whose items stand in areas of their own, which rule lines keep apart: it runs on from area to area
// in their column. Deleting the area of the middle item leaves the list with a gap in its numbers, and neither item
// left makes a list with the other. Formatted again, into another page or in place, each keeps the marker it showed:
// none reads as the first words of its text.
TEST(DocumentEdits, ListItemsLeftByADeletionKeepTheirMarkersWhenThePageIsFormattedAgain) {
  PageBuilder builder;
  builder.Zone({1440, 1440, 10800, 2000}).Paragraph("1. Clear the ditch along the north fence.").Tight();
  builder.Rule({1440, 2400}, {10800, 2400});
  builder.Zone({1440, 2600, 10800, 3200}).Paragraph("2. Paint the tool shed and mend its door.").Tight();
  builder.Rule({1440, 3600}, {10800, 3600});
  builder.Zone({1440, 3800, 10800, 4400}).Paragraph("3. Turn the compost and cover the heaps.").Tight();
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  ASSERT_THAT(page.Markers(), ElementsAre("1.", "2.", "3.")) << page;
  {
    EditSession session(document, page.Id());
    EXPECT_THAT(session.Check(Command(MI_DeleteZone, session.Zone("Paint"))), Each(RECERR::Ok));
    ASSERT_THAT(page.Markers(), ElementsAre("1.", "3."));
  }
  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_THAT(copy.Markers(), ElementsAre("1.", "3.")) << copy;
  EXPECT_THAT(copy.FirstWords(), ElementsAre("Clear", "Turn"));
  for (int run = 1; run <= 2; ++run) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_THAT(page.Markers(), ElementsAre("1.", "3.")) << "run " << run << "\n" << page;
    EXPECT_THAT(page.FirstWords(), ElementsAre("Clear", "Turn")) << "run " << run;
  }
}

// Two numbered lists and an edit beside them, over none of their text: a small picture drawn on the page with each list
// in a zone of its own, or, under a title as wide as the page with a rule line between the lists, where the area of
// the second reaches across the column beyond the zone of its items, a picture drawn in that area, which makes the
// area anew from a copy of its letters, or a note beside it made taller into that area, which cuts the area back and
// formats what is left of it. A list marker is no letter but an attribute of its item: every item keeps the marker it
// showed, right after the edit and formatted again, into another page or in place.
TEST(DocumentEdits, ListItemsKeepTheirMarkersWhenAnEditElsewhereOnThePageIsFormattedAgain) {
  constexpr const char* kFirstList =
      "1. Clear the ditch along the north fence.\n2. Paint the tool shed and mend its door.";
  constexpr const char* kSecondList = "1. Turn the compost and cover the heaps.\n2. Sweep the yard before the frost.";
  PageBuilder apart;
  apart.Zone({1440, 1440, 10800, 3200}).Paragraph(kFirstList).Tight();
  apart.Zone({1440, 4400, 10800, 6200}).Paragraph(kSecondList).Tight();
  PageBuilder underTitle;
  underTitle.Zone({1440, 1440, 10800, 2000})
      .Paragraph("Jobs for the autumn work day on the second Saturday of the month, with soup for all at noon")
      .Tight();
  underTitle.Zone({1440, 2400, 5800, 3600}).Paragraph(kFirstList).Tight();
  underTitle.Rule({1440, 4000}, {10800, 4000});
  underTitle.Zone({1440, 4400, 5800, 5600}).Paragraph(kSecondList).Tight();
  PageBuilder withANote = underTitle;
  withANote.Zone({9000, 7400, 10500, 8000}).Paragraph("Other note").Tight();
  const auto picture = [](const tagRECT& shape) {
    return [shape](const EditSession&) { return Command(MI_CreateNewGraphicZone).Shape({shape}); };
  };
  const struct {
    const char* name;
    const PageBuilder& builder;
    std::function<Command(const EditSession&)> edit;
  } cases[] = {
      {"lists in zones of their own", apart, picture({8000, 8000, 9000, 9000})},
      {"a picture in the area of a list", underTitle, picture({9000, 4600, 10000, 5400})},
      {"a note made taller into the area of a list", withANote,
       [](const EditSession& s) {
         return Command(MI_ResizingPTLO, s.TLO("Other")).Shape({{9000, 4600, 10500, 8000}});
       }},
  };
  for (const auto& [name, builder, edit] : cases) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(builder);
    const std::vector<std::string> markers = page.Markers();
    ASSERT_THAT(markers, ElementsAre("1.", "2.", "1.", "2.")) << page;
    {
      EditSession session(document, page.Id());
      EXPECT_THAT(session.Do(edit(session)), Each(RECERR::Ok));
      ASSERT_EQ(page.Markers(), markers) << page;
    }
    ExpectToReadAsEditedWhenFormattedAgain(document, page);
  }
}

// Under the simple layout, which makes one paragraph of each zone and shows no list markers, a numbered list whose zone
// an edit made smaller: the edit lays the area out anew and its items show their markers. Formatted again, into another
// page or in place, the page reads as a first run under the simple layout does, each marker as the text in front of
// its item, and the run succeeds: a marker that the simple layout never shows is no marker that it failed to put back.
TEST(DocumentEdits, UnderTheSimpleLayoutAListThatAnEditLaidOutReadsAsAFirstRunWhenFormattedAgain) {
  const ScopedSetting simple("Formatter.pf.simplePF", "true");
  PageBuilder builder;
  builder.Zone({1440, 1440, 10800, 2000}).Paragraph("Jobs for the autumn work day").Tight();
  builder.Zone({1440, 2400, 10800, 3600})
      .Paragraph("1. Clear the ditch along the north fence.\n2. Paint the tool shed and mend its door.");
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  const std::vector<std::string> firstRun = page.Texts();
  ASSERT_THAT(firstRun,
              ElementsAre("Jobs for the autumn work day",
                          "1. Clear the ditch along the north fence. 2. Paint the tool shed and mend its door."));
  {
    EditSession session(document, page.Id());
    const tagRECT zone = FindNodeById(session.Zone("1."), *session.Editor().m_physPage)->Box();
    EXPECT_THAT(session.Do(Command(MI_ChangeZoneShape, session.Zone("1.")).Shape({Inflated(zone, -10, -10)})),
                Each(RECERR::Ok));
    ASSERT_THAT(page.Markers(), ElementsAre("1.", "2.")) << page;
  }
  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(copy.Texts(), firstRun) << copy;
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Texts(), firstRun) << page;
}

// A running head of a page number and a section's title, in zones of their own a little apart in height, over the
// first lines of the body.
constexpr std::string_view kHeadOverABody = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 1700 2686; scan_res 300 300">
<div class="ocr_carea" title="bbox 720 428 769 461">
<span class="ocr_line" title="bbox 720 428 769 461; baseline 0 4">
<span class="ocrx_word" title="bbox 720 428 769 461; x_fsize 8">26</span>
</span>
</div>
<div class="ocr_carea" title="bbox 1045 443 1270 473">
<span class="ocr_line" title="bbox 1045 443 1270 473; baseline 0 5">
<span class="ocrx_word" title="bbox 1045 448 1084 473; x_fsize 7">II.</span>
<span class="ocrx_word" title="bbox 1103 443 1270 472; x_fsize 7">Abschnitt.</span>
</span>
</div>
<div class="ocr_carea" title="bbox 716 530 1588 836">
<span class="ocr_line" title="bbox 1089 530 1216 566; baseline 0 5">
<span class="ocrx_word" title="bbox 1089 530 1117 566; x_fsize 9">§.</span>
<span class="ocrx_word" title="bbox 1158 534 1216 565; x_fsize 9">15.</span>
</span>
<span class="ocr_line" title="bbox 790 599 1587 648; baseline 0 -6">
<span class="ocrx_word" title="bbox 790 602 866 637; x_fsize 12">Die</span>
<span class="ocrx_word" title="bbox 908 601 1001 635; x_fsize 12">eben</span>
<span class="ocrx_word" title="bbox 1043 601 1248 646; x_fsize 12">gedachten</span>
<span class="ocrx_word" title="bbox 1282 599 1443 648; x_fsize 12">vordern</span>
<span class="ocrx_word" title="bbox 1475 599 1587 648; x_fsize 12">fora-</span>
</span>
<span class="ocr_line" title="bbox 716 663 1588 711; baseline 0 -7">
<span class="ocrx_word" title="bbox 716 669 815 703; x_fsize 12">mina</span>
<span class="ocrx_word" title="bbox 852 664 1016 711; x_fsize 12">palatina</span>
<span class="ocrx_word" title="bbox 1051 663 1160 707; x_fsize 12">(oder</span>
<span class="ocrx_word" title="bbox 1196 666 1358 709; x_fsize 12">incisiua)</span>
<span class="ocrx_word" title="bbox 1393 663 1481 699; x_fsize 12">sind</span>
<span class="ocrx_word" title="bbox 1514 665 1588 710; x_fsize 12">bey</span>
</span>
<span class="ocr_line" title="bbox 717 726 1588 774; baseline 0 -6">
<span class="ocrx_word" title="bbox 717 732 791 764; x_fsize 12">den</span>
<span class="ocrx_word" title="bbox 805 728 997 763; x_fsize 12">mehrsten</span>
<span class="ocrx_word" title="bbox 1016 726 1297 774; x_fsize 12">Säugethieren,</span>
<span class="ocrx_word" title="bbox 1312 741 1354 762; x_fsize 12">so</span>
<span class="ocrx_word" title="bbox 1378 728 1451 763; x_fsize 12">wie</span>
<span class="ocrx_word" title="bbox 1474 728 1588 772; x_fsize 12">beym</span>
</span>
<span class="ocr_line" title="bbox 1359 793 1585 836; baseline 0 -1">
<span class="ocrx_word" title="bbox 1359 793 1585 836; x_fsize 12">Menschen,</span>
</span>
</div>
</div></body></html>)";

// A cut through the body leaves the head alone: formatted again, into another page or in place, the number and the
// title stay the paragraphs they were, and no tab joins them into one: a line that begins a paragraph which the page
// read next is set on the row behind the line before it no more than any other.
TEST(DocumentEdits, ParagraphsSideBySideOnARowStayApartWhenAnEditElsewhereOnThePageIsFormattedAgain) {
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(kHeadOverABody, "head").front()));
  {
    EditSession session(document, page.Id(), nullptr, {"Dosn't contains - LPara"});
    EXPECT_THAT(session.Do(Command(MI_SubRect).Rect({3417, 3248, 7642, 3308})), Each(RECERR::Ok));
  }
  ASSERT_THAT(page.Texts(), testing::IsSupersetOf({"26", "II. Abschnitt."})) << page;
  ExpectToReadAsEditedWhenFormattedAgain(document, page);
}

// A garden text, the third line of which a picture's lower edge will run through: the line's first words reach high,
// its other words stand low on it, but for the ascenders of "hohe".
constexpr std::string_view kLineAlongAnEdge = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 1700 2200; scan_res 300 300">
<div class="ocr_carea" title="bbox 200 200 1500 580">
<span class="ocr_line" title="bbox 200 200 1500 240">
<span class="ocrx_word" title="bbox 200 200 300 240; x_fsize 12">Der</span>
<span class="ocrx_word" title="bbox 320 200 520 240; x_fsize 12">Garten</span>
<span class="ocrx_word" title="bbox 540 200 660 240; x_fsize 12">liegt</span>
<span class="ocrx_word" title="bbox 700 200 800 240; x_fsize 12">still</span>
<span class="ocrx_word" title="bbox 900 200 1050 240; x_fsize 12">unter</span>
<span class="ocrx_word" title="bbox 1100 200 1250 240; x_fsize 12">alten</span>
<span class="ocrx_word" title="bbox 1300 200 1500 240; x_fsize 12">Baumen.</span>
</span>
<span class="ocr_line" title="bbox 200 280 1500 320">
<span class="ocrx_word" title="bbox 200 280 300 320; x_fsize 12">Dort</span>
<span class="ocrx_word" title="bbox 320 280 470 320; x_fsize 12">wachst</span>
<span class="ocrx_word" title="bbox 490 280 590 320; x_fsize 12">viel</span>
<span class="ocrx_word" title="bbox 650 280 850 320; x_fsize 12">Salbei</span>
<span class="ocrx_word" title="bbox 920 280 1060 320; x_fsize 12">neben</span>
<span class="ocrx_word" title="bbox 1080 280 1220 320; x_fsize 12">Minze</span>
<span class="ocrx_word" title="bbox 1240 280 1320 320; x_fsize 12">und</span>
<span class="ocrx_word" title="bbox 1340 280 1500 320; x_fsize 12">Thymian.</span>
</span>
<span class="ocr_line" title="bbox 400 340 1500 420">
<span class="ocrx_word" title="bbox 400 340 470 420; x_fsize 20">Wer</span>
<span class="ocrx_word" title="bbox 490 340 580 420; x_fsize 20">nur</span>
<span class="ocrx_word" title="bbox 600 392 720 420; x_fsize 12">unser</span>
<span class="ocrx_word" title="bbox 740 392 900 420; x_fsize 12">warmer</span>
<span class="ocrx_word" title="bbox 920 360 1040 410; x_fsize 12">hohe</span>
<span class="ocrx_word" title="bbox 1060 392 1150 420; x_fsize 12">nun</span>
<span class="ocrx_word" title="bbox 1170 392 1240 420; x_fsize 12">am</span>
<span class="ocrx_word" title="bbox 1260 392 1380 420; x_fsize 12">sonnigen</span>
<span class="ocrx_word" title="bbox 1400 392 1500 420; x_fsize 12">Ga-</span>
</span>
<span class="ocr_line" title="bbox 200 460 1500 500">
<span class="ocrx_word" title="bbox 200 460 300 500; x_fsize 12">len</span>
<span class="ocrx_word" title="bbox 320 460 450 500; x_fsize 12">steht,</span>
<span class="ocrx_word" title="bbox 470 460 620 500; x_fsize 12">findet</span>
<span class="ocrx_word" title="bbox 640 460 760 500; x_fsize 12">dort</span>
<span class="ocrx_word" title="bbox 780 460 900 500; x_fsize 12">auch</span>
<span class="ocrx_word" title="bbox 920 460 1100 500; x_fsize 12">Rosmarin</span>
<span class="ocrx_word" title="bbox 1120 460 1220 500; x_fsize 12">und</span>
<span class="ocrx_word" title="bbox 1240 460 1500 500; x_fsize 12">Lavendel.</span>
</span>
<span class="ocr_line" title="bbox 200 540 900 580">
<span class="ocrx_word" title="bbox 200 540 400 580; x_fsize 12">Abends</span>
<span class="ocrx_word" title="bbox 420 540 600 580; x_fsize 12">duftet</span>
<span class="ocrx_word" title="bbox 620 540 700 580; x_fsize 12">es</span>
<span class="ocrx_word" title="bbox 720 540 900 580; x_fsize 12">stark.</span>
</span>
</div>
</div></body></html>)";

// An edit whose cut runs along a line gives each piece of the text the letters of the line that it holds, and each
// piece is formatted from its own letters: the part of the line in one piece may have its middle beside it or outside
// both, and reach into the other. A picture whose lower edge runs through the line gives the text below it most of the
// line, from its first words left of the picture to the hyphen of a word that goes on into the next line; "hohe", clear
// of the picture, its ascenders beside it and its small letters below, goes whole with them. A band cut out along the
// line's lower part leaves its tall first letter above and the rest below, whose middle lies in the band and whose top
// reaches into the piece above. Formatted again, into another page or in place, also under other page settings, the
// page reads as the edit left it: the part below stays in its paragraph, and the word reads whole.
TEST(DocumentEdits, ALineThatAnEditsCutRunsAlongStaysInItsParagraphWhenThePageIsFormattedAgain) {
  struct Case {
    std::string name;
    QMVMessage edit;
    std::string reads;  // right after the edit
  };
  const std::vector<Case> cases = {
      // In twips, over "Salbei" and up to the third line's middle.
      {"picture", Command(MI_CreateNewGraphicZone).Shape({{2880, 1200, 4320, 1920}}),
       "Wer nur unser warmer hohe nun am sonnigen Ga-len steht"},
      {"band cut out", Command(MI_SubRect).Rect({940, 1870, 7220, 1930}), "nun am sonnigen Ga-len steht"},
  };
  for (const auto& [name, edit, reads] : cases) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(std::move(ParseHocr(kLineAlongAnEdge, "garden").front()));
    {
      // A paragraph is one box, from its first line to its last: it reaches over the cut.
      EditSession session(document, page.Id(), nullptr, {"Dosn't contains - LPara"});
      EXPECT_THAT(session.Check(edit), Each(RECERR::Ok));
    }
    const std::vector<std::string> texts = page.Texts();
    ASSERT_THAT(texts, Contains(HasSubstr(reads))) << page;
    ExpectToReadAsEditedWhenFormattedAgain(document, page);
    // Under other page settings the run lays the page out anew, and the line stays in its paragraph all the same.
    UniquePageFormatter other;
    {
      const ScopedSetting setting("Formatter.pf.findBullets", "false");
      other.reset(PageFormatter::Create(kGetSID()));
    }
    ASSERT_EQ(other->FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(page.Texts(), texts) << page;
  }
}

// The garden text with its third line askew: its first words stand low, the words right of where a picture will be
// drawn higher and higher, and the picture's lower edge runs through the line.
std::string AskewLine() {
  constexpr std::string_view kThirdLine = R"(<span class="ocr_line" title="bbox 200 330 1500 424">
<span class="ocrx_word" title="bbox 200 384 300 424; x_fsize 12">Wer</span>
<span class="ocrx_word" title="bbox 320 382 420 422; x_fsize 12">nur</span>
<span class="ocrx_word" title="bbox 440 380 580 420; x_fsize 12">hier</span>
<span class="ocrx_word" title="bbox 920 360 1040 400; x_fsize 12">heute</span>
<span class="ocrx_word" title="bbox 1060 352 1200 392; x_fsize 12">Garten</span>
<span class="ocrx_word" title="bbox 1220 336 1360 376; x_fsize 12">bluhen</span>
<span class="ocrx_word" title="bbox 1380 330 1500 370; x_fsize 12">sieht.</span>
</span>)";
  std::string page(kLineAlongAnEdge);
  const size_t first = page.find(R"(<span class="ocr_line" title="bbox 400 340)");
  page.replace(first, page.find("</span>\n</span>", first) + std::strlen("</span>\n</span>") - first, kThirdLine);
  return page;
}

// The picture leaves the text around it in two pieces, which meet where its lower edge runs on to the text's right
// side: the words beside the picture go to the one, the text below to the other. The askew line's words right of the
// picture stand across that edge, clear of the picture, some wholly above it, some with their tall letters above and
// small ones below, the blanks between them lower still. They read on in their line, with their blanks, right after the
// edit and when the page is formatted again, where the piece beside the picture took "Gtbluhensieht." and left
// "heute aren".
TEST(DocumentEdits, AnAskewLineAlongAPicturesEdgeReadsWholeWithItsBlanks) {
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(AskewLine(), "askew").front()));
  {
    // A paragraph is one box, from its first line to its last: it reaches over the picture.
    EditSession session(document, page.Id(), nullptr, {"Dosn't contains - LPara"});
    // In twips, over "Salbei" and down to the askew line's lower words.
    EXPECT_THAT(session.Check(Command(MI_CreateNewGraphicZone).Shape({{2880, 1200, 4320, 1824}})), Each(RECERR::Ok));
  }
  const std::vector<std::string> texts = page.Texts();
  ASSERT_THAT(texts, Contains(AllOf(HasSubstr("Wer nur hier"), HasSubstr("heute Garten bluhen sieht.")))) << page;
  ASSERT_THAT(texts, Contains("neben Minze und Thymian.")) << page;
  ExpectToReadAsEditedWhenFormattedAgain(document, page);
}

// A side heading set in the overhang of a paragraph with a hanging indent, its text behind a tab. Area joining makes
// one zone of the heading, the paragraph and the line below them; the page run lays that zone out in the column, as
// wide as the wide lines further down.
constexpr std::string_view kSideHeadingInAHangingIndent = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 2550 3300; scan_res 300 300">
<div class="ocr_carea" title="bbox 778 489 2219 735">
<span class="ocr_line" title="bbox 778 568 2093 620; baseline 0 -12">
<span class="ocrx_word" title="bbox 778 568 886 620; x_fsize 14">Start</span>
<span class="ocrx_word" title="bbox 901 568 958 620; x_fsize 14">by</span>
<span class="ocrx_word" title="bbox 972 568 1192 620; x_fsize 14">searching</span>
<span class="ocrx_word" title="bbox 1206 568 1273 620; x_fsize 14">for</span>
<span class="ocrx_word" title="bbox 1287 568 1558 620; x_fsize 14">information</span>
<span class="ocrx_word" title="bbox 1572 568 1630 620; x_fsize 14">on</span>
<span class="ocrx_word" title="bbox 1644 568 1864 620; x_fsize 14">platforms</span>
<span class="ocrx_word" title="bbox 1878 568 1964 620; x_fsize 14">like</span>
<span class="ocrx_word" title="bbox 1979 568 2093 620; x_fsize 14">OER</span>
</span>
<span class="ocr_line" title="bbox 778 625 2219 677; baseline 0 -12">
<span class="ocrx_word" title="bbox 778 625 1028 677; x_fsize 14">Commons,</span>
<span class="ocrx_word" title="bbox 1042 625 1182 677; x_fsize 14">where</span>
<span class="ocrx_word" title="bbox 1197 625 1366 677; x_fsize 14">authors</span>
<span class="ocrx_word" title="bbox 1380 625 1501 677; x_fsize 14">share</span>
<span class="ocrx_word" title="bbox 1515 625 1620 677; x_fsize 14">their</span>
<span class="ocrx_word" title="bbox 1635 625 1845 677; x_fsize 14">materials</span>
<span class="ocrx_word" title="bbox 1859 625 2007 677; x_fsize 14">freely,</span>
<span class="ocrx_word" title="bbox 2021 625 2219 677; x_fsize 14">ensuring</span>
</span>
<span class="ocr_line" title="bbox 778 683 1235 735; baseline 0 -12">
<span class="ocrx_word" title="bbox 778 683 835 735; x_fsize 14">no</span>
<span class="ocrx_word" title="bbox 850 683 1069 735; x_fsize 14">copyright</span>
<span class="ocrx_word" title="bbox 1084 683 1235 735; x_fsize 14">issues.</span>
</span>
</div>
<div class="ocr_carea" title="bbox 315 539 550 681">
<span class="ocr_line" title="bbox 319 644 531 681; baseline 0 -9">
<span class="ocrx_word" title="bbox 319 644 531 681; x_fsize 10">COMMONS</span>
</span>
</div>
<div class="ocr_carea" title="bbox 778 1228 2205 1475">
<span class="ocr_line" title="bbox 778 1423 2120 1475; baseline 0 -12">
<span class="ocrx_word" title="bbox 778 1423 893 1475; x_fsize 14">main</span>
<span class="ocrx_word" title="bbox 908 1423 1063 1475; x_fsize 14">points,</span>
<span class="ocrx_word" title="bbox 1078 1423 1161 1475; x_fsize 14">and</span>
<span class="ocrx_word" title="bbox 1175 1423 1258 1475; x_fsize 14">any</span>
<span class="ocrx_word" title="bbox 1273 1423 1452 1475; x_fsize 14">specific</span>
<span class="ocrx_word" title="bbox 1467 1423 1736 1475; x_fsize 14">instructions</span>
<span class="ocrx_word" title="bbox 1750 1423 1817 1475; x_fsize 14">for</span>
<span class="ocrx_word" title="bbox 1832 1423 1941 1475; x_fsize 14">slide</span>
<span class="ocrx_word" title="bbox 1955 1423 2120 1475; x_fsize 14">design.</span>
</span>
</div>
<div class="ocr_carea" title="bbox 347 1715 548 1844">
<span class="ocr_line" title="bbox 347 1715 548 1844; baseline 0 -30">
<span class="ocrx_word" title="bbox 347 1715 548 1844; x_fsize 34">&lt;/&gt;</span>
</span>
</div>
<div class="ocr_carea" title="bbox 778 2009 2279 2250">
<span class="ocr_line" title="bbox 778 2140 2279 2192; baseline 0 -12">
<span class="ocrx_word" title="bbox 778 2140 887 2192; x_fsize 14">code</span>
<span class="ocrx_word" title="bbox 902 2140 1108 2192; x_fsize 14">provided</span>
<span class="ocrx_word" title="bbox 1123 2140 1181 2192; x_fsize 14">by</span>
<span class="ocrx_word" title="bbox 1195 2140 1429 2192; x_fsize 14">ChatGPT.</span>
<span class="ocrx_word" title="bbox 1443 2140 1540 2192; x_fsize 14">Run</span>
<span class="ocrx_word" title="bbox 1554 2140 1625 2192; x_fsize 14">the</span>
<span class="ocrx_word" title="bbox 1640 2140 1769 2192; x_fsize 14">script</span>
<span class="ocrx_word" title="bbox 1783 2140 1828 2192; x_fsize 14">to</span>
<span class="ocrx_word" title="bbox 1843 2140 2158 2192; x_fsize 14">auto-generate</span>
<span class="ocrx_word" title="bbox 2173 2140 2279 2192; x_fsize 14">your</span>
</span>
<span class="ocr_line" title="bbox 778 2198 1026 2250; baseline 0 -12">
<span class="ocrx_word" title="bbox 778 2198 888 2250; x_fsize 14">slide</span>
<span class="ocrx_word" title="bbox 902 2198 1026 2250; x_fsize 14">deck.</span>
</span>
</div>
</div></body></html>)";

// A column whose lines end on its right edge, one of them with a short word, "gleich", behind a wide gap.
constexpr std::string_view kLineEndingAtAStop = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 1728 2646; scan_res 300 300">
<div class="ocr_separator" title="bbox 499 350 789 402">
</div>
<div class="ocr_carea" title="bbox 112 436 1175 2318">
<span class="ocr_line" title="bbox 122 770 1157 829; baseline 0 -13">
<span class="ocrx_word" title="bbox 122 784 249 822; x_fsize 14">Landen</span>
<span class="ocrx_word" title="bbox 273 775 499 829; x_fsize 14">einzufuhren.</span>
<span class="ocrx_word" title="bbox 568 777 644 820; x_fsize 14">Auf</span>
<span class="ocrx_word" title="bbox 664 776 782 818; x_fsize 14">seinem</span>
<span class="ocrx_word" title="bbox 804 770 974 816; x_fsize 14">Lustschloß</span>
<span class="ocrx_word" title="bbox 997 771 1157 815; x_fsize 14">Schwet-</span>
</span>
<span class="ocr_line" title="bbox 124 881 1160 941; baseline 0 -14">
<span class="ocrx_word" title="bbox 124 906 195 933; x_fsize 14">war</span>
<span class="ocrx_word" title="bbox 210 902 246 931; x_fsize 14">es</span>
<span class="ocrx_word" title="bbox 265 890 451 941; x_fsize 14">geschehen,</span>
<span class="ocrx_word" title="bbox 471 891 504 934; x_fsize 14">so</span>
<span class="ocrx_word" title="bbox 520 890 633 926; x_fsize 14">wurde</span>
<span class="ocrx_word" title="bbox 651 896 683 922; x_fsize 14">er</span>
<span class="ocrx_word" title="bbox 702 884 764 922; x_fsize 14">mit</span>
<span class="ocrx_word" title="bbox 782 881 905 922; x_fsize 14">Bitten</span>
<span class="ocrx_word" title="bbox 925 882 1026 927; x_fsize 14">seiner</span>
<span class="ocrx_word" title="bbox 1044 883 1160 919; x_fsize 14">Unter-</span>
</span>
<span class="ocr_line" title="bbox 221 1823 1172 1879; baseline 0 -9">
<span class="ocrx_word" title="bbox 221 1835 311 1873; x_fsize 12">Nun</span>
<span class="ocrx_word" title="bbox 333 1836 384 1877; x_fsize 12">fiel</span>
<span class="ocrx_word" title="bbox 408 1833 524 1872; x_fsize 12">diesem</span>
<span class="ocrx_word" title="bbox 547 1831 674 1879; x_fsize 12">grosem</span>
<span class="ocrx_word" title="bbox 694 1823 946 1874; x_fsize 12">Reichsfursten</span>
<span class="ocrx_word" title="bbox 967 1827 1046 1872; x_fsize 12">auch</span>
<span class="ocrx_word" title="bbox 1066 1827 1172 1878; x_fsize 12">Chur-</span>
</span>
<span class="ocr_line" title="bbox 137 1882 1172 1934; baseline 0 -9">
<span class="ocrx_word" title="bbox 137 1887 273 1927; x_fsize 12">Baiern</span>
<span class="ocrx_word" title="bbox 298 1890 396 1934; x_fsize 12">durch</span>
<span class="ocrx_word" title="bbox 421 1886 594 1930; x_fsize 12">Erbschaft</span>
<span class="ocrx_word" title="bbox 615 1895 668 1928; x_fsize 12">zu.</span>
<span class="ocrx_word" title="bbox 732 1882 856 1931; x_fsize 12">Daher</span>
<span class="ocrx_word" title="bbox 883 1882 994 1928; x_fsize 12">dachte</span>
<span class="ocrx_word" title="bbox 1018 1894 1051 1919; x_fsize 12">er</span>
<span class="ocrx_word" title="bbox 1073 1882 1172 1930; x_fsize 12">gleich</span>
</span>
<span class="ocr_line" title="bbox 137 1935 1173 1987; baseline 0 -9">
<span class="ocrx_word" title="bbox 137 1943 276 1986; x_fsize 12">darauf,</span>
<span class="ocrx_word" title="bbox 308 1944 387 1987; x_fsize 12">auch</span>
<span class="ocrx_word" title="bbox 408 1943 470 1984; x_fsize 12">sein</span>
<span class="ocrx_word" title="bbox 489 1935 654 1985; x_fsize 12">Muncher</span>
<span class="ocrx_word" title="bbox 669 1936 807 1983; x_fsize 12">Schloß</span>
<span class="ocrx_word" title="bbox 828 1937 894 1973; x_fsize 12">und</span>
<span class="ocrx_word" title="bbox 914 1938 976 1974; x_fsize 12">das</span>
<span class="ocrx_word" title="bbox 987 1936 1173 1975; x_fsize 12">Sommer-</span>
</span>
</div>
</div></body></html>)";

// An edit formats the area that it makes alone, in the area's own zone; the page run lays the area out in its column,
// and measures its tabs otherwise. Formatted again, the page keeps each tab that the edit put in and does not read it
// as a blank that the page never showed:
// - made narrower, the zone's tab behind "COMMONS" measures as a right one ending at the line's end, beyond the hanging
//   indent, and the edit puts a second tab in front of it, to the indent; in the column it is a left one at the indent;
// - a picture drawn over the column's middle leaves the text around it in pieces; in the piece beside the picture the
//   lines' ends line up as a right stop, and "gleich", ending there too, gets the stop: the blank behind it becomes a
//   tab, which the line's end follows.
TEST(DocumentEdits, ATabThatAnEditPutInALineStaysATabWhenThePageIsFormattedAgain) {
  const struct {
    const char* name;
    std::string_view page;
    std::function<Command(const EditSession&)> edit;
    const char* shown;
  } cases[] = {
      // In twips: the joined zone, a fifth narrower.
      {"hanging indent", kSideHeadingInAHangingIndent,
       [](const EditSession& s) {
         return Command(MI_ChangeZoneShape, s.Zone("Start")).Shape({{1512, 2347, 8824, 7080}});
       },
       "COMMONS\t\tCommons, where"},
      // In twips, the second quarter across and down of the column's zone.
      {"right stop", kLineEndingAtAStop,
       [](const EditSession&) {
         return Command(MI_CreateNewGraphicZone).Shape({{1813, 4351, 3089, 6609}});
       },
       "Daher dachte er gleich\t darauf,"},
  };
  for (const auto& [name, text, edit, shown] : cases) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(std::move(ParseHocr(text, name).front()));
    {
      EditSession session(document, page.Id(), [](const std::string&, const std::string&) {});
      EXPECT_THAT(session.Do(edit(session)), Each(RECERR::Ok));
    }
    ASSERT_THAT(page.Texts(), Contains(HasSubstr(shown))) << page;
    ExpectToReadAsEditedWhenFormattedAgain(document, page);
  }
}

// Under other page settings the page is laid out anew, and what the edit decided does not hold: the tab that it put in
// front of the other goes back, and the page reads as the column lays it out, with no blank that it never showed.
TEST(DocumentEdits, ATabThatAnEditPutInAHangingIndentGoesBackUnderOtherPageSettings) {
  TestDocument document;
  UniquePageFormatter withoutMarkers;  // the page has none: its first run reads the same under either
  {
    const ScopedSetting setting("Formatter.pf.findBullets", "false");
    withoutMarkers.reset(PageFormatter::Create(kGetSID()));
  }
  const FormattedPage page = document.Add(std::move(ParseHocr(kSideHeadingInAHangingIndent, "slides").front()));
  ASSERT_THAT(page.Texts(), Contains(HasSubstr("COMMONS\tCommons, where"))) << page;
  {
    EditSession session(document, page.Id(), [](const std::string&, const std::string&) {});
    EXPECT_THAT(session.Do(Command(MI_ChangeZoneShape, session.Zone("Start")).Shape({{1512, 2347, 8824, 7080}})),
                Each(RECERR::Ok));
  }
  ASSERT_THAT(page.Texts(), Contains(HasSubstr("COMMONS\t\tCommons, where"))) << page;
  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(withoutMarkers->FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_THAT(copy.Texts(), Contains(HasSubstr("COMMONS\tCommons, where"))) << copy;
  ASSERT_EQ(withoutMarkers->FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Texts(), copy.Texts()) << page;
}

// A host that has failures leave the call sees a run on a stored page break off with an exception. What that run
// knew of the stored page goes with it: the next page, read for the first time, is formatted as by a fresh formatter,
// and its line that begins where the stored page had a list marker gets no marker of its own.
TEST(DocumentEdits, ARunOnAStoredPageThatBreaksOffLeavesTheNextFirstRunAsItWas) {
  PageBuilder list;
  list.Zone({1440, 1440, 10800, 2400})
      .Paragraph("1. Clear the ditch along the north fence.")
      .Paragraph("2. Paint the tool shed and mend its door.")
      .Tight();
  PageBuilder alone;
  alone.Zone({1440, 1440, 10800, 2000}).Paragraph("1. Sweep the paths between the beds.").Tight();
  TestDocument fresh;
  const FormattedPage expected = fresh.Add(alone);

  TestDocument document;
  const FormattedPage page = document.Add(list);
  ASSERT_THAT(page.Markers(), ElementsAre("1.", "2.")) << page;
  PageFormatterSetting& setting = *document.Formatter().GetSetting();
  setting.SetRethrowOnError(true);
  setting.SetProgressCallback([](int, void*) -> int { throw RECERR::FormatterFailed; }, nullptr);
  EXPECT_THROW(document.Formatter().FormatPageInPlace(page.Id()), RECERR);
  setting.SetProgressCallback([](int, void*) { return 0; }, nullptr);
  setting.SetRethrowOnError(false);

  const FormattedPage next = document.Add(alone);
  EXPECT_EQ(next.Markers(), expected.Markers()) << next;
  EXPECT_EQ(next.Texts(), expected.Texts());
}

// Text that an edit made a picture leaves the page's text: the picture's zone holds no letters, and the run reads no
// letters in a picture. Formatted again, in place or into another page, the page reads as the edit left it, and every
// paragraph it shows keeps the font and size of its letters.
TEST(DocumentEdits, TextMadeAPictureStaysOutOfTheTextWhenThePageIsFormattedAgain) {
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
    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    EXPECT_EQ(copy.Text(), "Page 13\n");
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(page.Text(), "Page 13\n");
    for (const from_store::Paragraph& paragraph : page.Paragraphs()) {
      if (paragraph.text.empty()) continue;
      for (const from_store::Run& run : from_store::ReadRuns(paragraph.id)) {
        EXPECT_TRUE(!run.font.empty() && run.format.fontSize > 0) << paragraph.text << ": \"" << run.text << "\"";
      }
    }
  }
}

// Text made a picture keeps its letters' range in the store. A redaction in front of it moves that range with the
// letters, and undo and redo move it back and forth with them: it names the picture's letters, none of the text zone
// before it and none past the page's end.
TEST(DocumentEdits, TextMadeAPictureKeepsItsRangeThroughARedactionUndoneAndRedone) {
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/report.hocr").at(0));
  EditSession session(document, page.Id());
  const LS_OBJID picture = session.Zone("Page");
  session.Do(Command(MI_ChangeZoneType, picture).Int(L_ZONE_GRAPHIC));
  const auto range = [&] {
    _LS_COUNTRANGE fromStore{};
    EXPECT_EQ(L_PZGetRange(picture, &fromStore), RECERR::Ok);
    return std::pair(fromStore.low, fromStore.high);
  };
  const auto letters = [&] { return session.Editor().m_physPage->m_letterArray.Count(); };
  const auto before = range();
  const int32_t count = letters();
  // A word takes a random number of bars, which may be its own number of letters and then moves nothing: undone and
  // redacted again, it draws another.
  auto redacted = before;
  for (int attempt = 0; attempt < 20 && redacted == before; ++attempt) {
    if (attempt > 0) session.Undo();
    session.Do(Command(MI_RedactTextRegion, session.ParagraphNode("Annual")->m_ownID).Int(0).Int(6));
    redacted = range();
  }
  ASSERT_NE(redacted, before);
  const int32_t shift = letters() - count;
  EXPECT_EQ(redacted, std::pair(before.first + shift, before.second + shift));
  session.Undo();
  EXPECT_EQ(range(), before);
  session.Redo();
  EXPECT_EQ(range(), redacted);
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
// each letter once: none more often than the page showed right after the edit, and none less.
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
    {
      EditSession session(document, page.Id());
      edit(session);
    }
    const std::string original = SortedLetters(page);
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    const std::string again = SortedLetters(page);
    std::string twice, lost;
    std::ranges::set_difference(again, original, std::back_inserter(twice));
    std::ranges::set_difference(original, again, std::back_inserter(lost));
    EXPECT_EQ(twice, "");
    EXPECT_EQ(lost, "");
  }
}

// The page's words in their order, one blank between each two.
std::string Words(const FormattedPage& page) {
  std::string words;
  for (const char letter : page.Text()) {
    if (!std::isspace(static_cast<unsigned char>(letter))) {
      words += letter;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  return words;
}

// A zone made a table reads its letters into cells, a line of its paragraph to a row here, and keeps every word in
// its place, in the store as in the model, also in a zone that a cut has just made; undo gives the paragraph back.
TEST(DocumentEdits, AZoneMadeATableKeepsItsWordsAndUndoGivesBackTheParagraph) {
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/report.hocr").at(1));
  EditSession session(document, page.Id());
  EXPECT_THAT(session.Check(Command(MI_SubRect).Rect({1100, 900, 7150, 1300})), Each(RECERR::Ok));
  const std::string cut = session.State();
  const std::string words = Words(page);
  ASSERT_THAT(words, HasSubstr("on the north pier can be heard"));
  EXPECT_THAT(session.Check(Command(MI_ChangeZoneType, session.Zone("Fog")).Int(L_ZONE_TABLE)), Each(RECERR::Ok));
  EXPECT_THAT(session.State(), HasSubstr("LTable"));
  EXPECT_EQ(Words(page), words);
  session.Undo();
  EXPECT_EQ(session.State(), cut);
  EXPECT_EQ(Words(page), words);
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

// The positions of the pages that a document header or footer of the kind lists, where the page carries no group of
// that type.
std::vector<size_t> ListedWithoutTheirGroup(LS_OBJID storage, _LE_HDRFOOTYPE kind, _LE_GROUPTYPE type) {
  const from_store::Ids pages = from_store::Pages(storage);
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  std::set<size_t> missing;
  for (const TypedObjId& object : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE objectKind = L_HDRFOO_HEADER;
    L_DHFGetType(object.id, &objectKind);
    if (objectKind != kind) continue;
    for (const TypedObjId& page : StoreChildren(object.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      const size_t position = std::ranges::find(pages, page.id.pageId, &LS_OBJID::pageId) - pages.begin();
      if (position == pages.size() || FormattedPage(pages[position]).Groups(type).empty()) missing.insert(position);
    }
  }
  return {missing.begin(), missing.end()};
}

PageBuilder TitledPage(const char* opening) {
  PageBuilder page;
  page.Label({1440, 720}, "Annual report of the harbour board");
  page.Text({1440, 1800, 10800, 13600}, opening);
  return page;
}

// An edit reaches the document formatter when the host closes the page, or at the next call that changes the pages:
// the move reads the edited page first. The page leaves the header whose title the edit deleted, and the pages behind
// it get the header, the one that the move brings in among them.
TEST(DocumentEdits, ARunningHeaderReachesThePagesBehindAnEditedPageThatIsStillOpen) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  TestDocument document;
  const WatchedManager manager(document.Storage());
  for (const char* opening : {"Ships", "Weather", "Cargo", "Pilots"}) document.Add(TitledPage(opening));
  ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const from_store::Ids pages = from_store::Pages(document.Storage());
  // Filled by the page formatter alone: the title stands in its body until the document formatter reads the page.
  LS_OBJID added;
  ASSERT_EQ(AddPageToStorage(0, document.Storage(), u"", pages[3], &added, nullptr, nullptr, nullptr, 0), RECERR::Ok);
  CPage input = TitledPage("Dredging").Build();
  ASSERT_EQ(document.Formatter().FormatRecognizedPage(&input, added), RECERR::Ok);
  {
    EditSession session(document, pages[0]);
    session.Do(Command(MI_DeleteTLO).Ids({session.TLO("Annual")}));
  }

  ASSERT_EQ(MovePage(0, document.Storage(), added, pages[1], nullptr, nullptr), RECERR::Ok);

  EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());
  EXPECT_THAT(FormattedPage(from_store::Pages(document.Storage()).at(2)).Groups(L_GT_DOC_HEADER), Not(IsEmpty()));
}

// The ids of the document headers or footers of the kind, each with the positions of the pages it lists.
std::map<LS_OBJID, std::vector<size_t>> ListingsOf(LS_OBJID storage, _LE_HDRFOOTYPE kind) {
  const from_store::Ids pages = from_store::Pages(storage);
  LS_OBJID document;
  L_SGetLogicalDocument(storage, &document);
  std::map<LS_OBJID, std::vector<size_t>> listings;
  for (const TypedObjId& object : StoreChildren(document, L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId)) {
    _LE_HDRFOOTYPE objectKind = L_HDRFOO_HEADER;
    L_DHFGetType(object.id, &objectKind);
    if (objectKind != kind) continue;
    std::vector<size_t>& listed = listings[object.id];
    for (const TypedObjId& page : StoreChildren(object.id, L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId)) {
      listed.push_back(std::ranges::find(pages, page.id.pageId, &LS_OBJID::pageId) - pages.begin());
    }
    std::ranges::sort(listed);
  }
  return listings;
}

// As a host that is done with a page: the document formatter reads again a page that an edit changed.
void ClosePage(LS_OBJID storage, LS_OBJID page) {
  struct Host final : QMVSendNotification {
    bool Send(const QMVMessageList&) override { return true; }
  } host;
  QMVFormatterMgr& manager = *QMVFormatterMgr::GetFormatterMgr(storage);
  const unsigned id = manager.RegisterClient(&host);
  manager.SendNotification(id, QMVMessage(MT_Notification, MI_ClosePage, page, L_OT_PAGE));
  manager.UnRegisterClient(id);
  QMVFormatterMgr::ReleaseFormatterMgr(storage);
}

// A page move reads first a page that an edit changed and the formatter has not read since: the header, whose title
// the edit deleted there, no longer lists it. It stays so whatever comes next: the host closes the page, the next
// UpdatePage, or a formatter made anew after the section's end, also on a copy saved in the meantime.
TEST(DocumentEdits, TheRunningHeaderNamesOnlyPagesThatCarryItOnceTheEditedPageIsReadAgain) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  const TempDirectory directory;
  using Ending = std::function<LS_OBJID(LS_OBJID storage, LS_OBJID edited)>;  // gives the storage to look at
  const std::pair<const char*, Ending> endings[] = {
      {"closing the page",
       [](LS_OBJID storage, LS_OBJID edited) {
         ClosePage(storage, edited);
         return storage;
       }},
      {"UpdatePage",
       [](LS_OBJID storage, LS_OBJID) {
         EXPECT_EQ(UpdatePage(0, storage, L_NULL_ID, nullptr, nullptr, nullptr, 0), RECERR::Ok);
         return storage;
       }},
      {"the section's end and the next start",
       [](LS_OBJID storage, LS_OBJID) {
         EXPECT_EQ(EndIncrementalSection(storage, nullptr, nullptr), RECERR::Ok);
         EXPECT_EQ(StartIncrementalSection(0, storage, nullptr, nullptr), RECERR::Ok);
         return storage;
       }},
      {"a saved copy, loaded and started",
       [&](LS_OBJID storage, LS_OBJID) {
         const std::u16string path = Utf8toUtf16(directory.Path("saved").string());
         EXPECT_EQ(L_SaveDorvuStorageAs(storage, path.c_str()), RECERR::Ok);
         const LS_OBJID copy = L_OpenDorvuStorage(path.c_str(), L_OM_READ_ONLY);
         EXPECT_EQ(StartIncrementalSection(0, copy, nullptr, nullptr), RECERR::Ok);
         return copy;
       }},
  };
  for (const auto& [name, ending] : endings) {
    SCOPED_TRACE(name);
    TestDocument document;
    const WatchedManager manager(document.Storage());
    for (const char* opening : {"Ships", "Weather", "Cargo", "Pilots"}) document.Add(TitledPage(opening));
    ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const from_store::Ids pages = from_store::Pages(document.Storage());
    {
      EditSession session(document, pages[1]);
      session.Do(Command(MI_DeleteTLO).Ids({session.TLO("Annual")}));
    }
    ASSERT_EQ(MovePage(0, document.Storage(), pages[0], pages[2], nullptr, nullptr), RECERR::Ok);
    ASSERT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());

    const LS_OBJID storage = ending(document.Storage(), pages[1]);
    EXPECT_THAT(ListedWithoutTheirGroup(storage, L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());
    EXPECT_THAT(FormattedPage(from_store::Pages(storage).at(1)).Groups(L_GT_DOC_HEADER), Not(IsEmpty()));
    EndIncrementalSection(storage, nullptr, nullptr);
    if (storage != document.Storage()) L_CloseDorvuStorage(storage);
  }
}

// An edit leaves the second page only its running header and footer; inside a section a second edit cuts the footer,
// and a change of pages follows: a move that sets the page where no running header finds it, a swap, the same move in
// a batch, a page removed or added before it. The change reads the page first: the header step works on what the cut
// left, not on the footer group that it took away, and logs nothing. The document is the one that the same change
// gives with the page read before it, a later pass logs nothing, and a saved copy reads back alike.
TEST(DocumentEdits, AChangeOfPagesWhileAnEditThatCutAFooterWaitsLeavesTheDocumentAsWithThePageReadFirst) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  const TempDirectory directory;
  const auto outlines = [](LS_OBJID storage) {
    std::string text;
    for (const LS_OBJID page : from_store::Pages(storage)) text += FormattedPage(page).Outline() + '\n';
    return text;
  };
  using Change = std::function<RECERR(LS_OBJID, const from_store::Ids&)>;
  const auto moved = [&](const Change& change, bool readFirst, std::vector<std::string>& failures) {
    TestDocument document;
    const WatchedManager manager(document.Storage());
    for (int copy = 0; copy < 2; ++copy) document.Add(LoadHocrFile(SourceTree() / "samples/report.hocr").at(0));
    document.Add(LoadHocrFile(SourceTree() / "samples/letter.hocr").at(0));
    const from_store::Ids pages = from_store::Pages(document.Storage());
    {
      EditSession session(document, pages[1]);
      session.Do(Command(MI_SubRect).Rect({1000, 960, 7500, 10850}));  // all but the title and the page number
    }
    EXPECT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const FormattedPage edited(pages[1]);
    EXPECT_THAT(edited.Groups(L_GT_BODY), IsEmpty());
    EXPECT_THAT(edited.Groups(L_GT_DOC_FOOTER), Not(IsEmpty()));
    EXPECT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    {
      EditSession session(document, pages[1]);
      session.Do(Command(MI_SubRect).Rect({1000, 10800, 7500, 11300}));
    }
    if (readFirst) ClosePage(document.Storage(), pages[1]);
    {
      const LogCapture log;
      EXPECT_EQ(change(document.Storage(), pages), RECERR::Ok);
      failures = log.errors;
    }
    ClosePage(document.Storage(), pages[1]);
    EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());
    EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_FOOTER, L_GT_DOC_FOOTER), IsEmpty());
    std::string moved;
    {
      const LogCapture log;
      EXPECT_EQ(UpdatePage(0, document.Storage(), L_NULL_ID, nullptr, nullptr, nullptr, 0), RECERR::Ok);
      moved = outlines(document.Storage());
      EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
      EXPECT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
      EXPECT_THAT(log.errors, IsEmpty());
    }
    const std::u16string path = Utf8toUtf16(directory.Path(readFirst ? "read first" : "stale").string());
    EXPECT_EQ(L_SaveDorvuStorageAs(document.Storage(), path.c_str()), RECERR::Ok);
    const LS_OBJID copy = L_OpenDorvuStorage(path.c_str(), L_OM_READ_ONLY);
    EXPECT_EQ(outlines(copy), outlines(document.Storage()));
    L_CloseDorvuStorage(copy);
    return moved;
  };
  const std::pair<const char*, Change> changes[] = {
      {"a move",
       [](LS_OBJID storage, const from_store::Ids& p) { return MovePage(0, storage, p[1], p[2], nullptr, nullptr); }},
      {"a swap", [](LS_OBJID storage,
                    const from_store::Ids& p) { return ChangePageOrder(0, storage, p[1], p[2], nullptr, nullptr); }},
      {"a move in a batch",
       [](LS_OBJID storage, const from_store::Ids& p) {
         const DF_TCommand commands[] = {{.code = DF_CMD_MOVE_PAGE, .twoPages = {p[1], p[2], DFM_Essay}}};
         return MultipleCommand(storage, commands, std::size(commands), nullptr, nullptr);
       }},
      {"the first page removed",
       [](LS_OBJID storage, const from_store::Ids& p) {
         return RemovePageFromStorage(0, storage, p[0], nullptr, nullptr, nullptr, 0);
       }},
      {"a page added behind the first",
       [](LS_OBJID storage, const from_store::Ids& p) {
         LS_OBJID added = L_NULL_ID;
         return AddPageToStorage(0, storage, u"", p[0], &added, nullptr, nullptr, nullptr, 0);
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    std::vector<std::string> failures, failuresReadFirst;
    const std::string stale = moved(change, false, failures);
    EXPECT_EQ(stale, moved(change, true, failuresReadFirst));
    EXPECT_THAT(failuresReadFirst, IsEmpty());
    EXPECT_THAT(failures, IsEmpty());
  }
}

// An edit makes the title of the second page footer text. The next pass finds it as the running header again, from
// the title on the other pages, and so holds it for both sides: the header lays it out, and the footer, which does
// not hold it, must leave it there. Each pass leaves every page listed by the header in its header group.
TEST(DocumentEdits, ATitleMadeFooterTextThatThePassFindsAsTheHeaderStaysInTheHeader) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  TestDocument document;
  const WatchedManager manager(document.Storage());
  const std::vector<CPage> report = LoadHocrFile(SourceTree() / "samples/report.hocr");
  for (const size_t page : {2, 2, 0, 2}) document.Add(report.at(page));
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const LS_OBJID edited = from_store::Pages(document.Storage()).at(1);
  {
    EditSession session(document, edited);
    session.Do(Command(MI_ChangeAreaType).Ids({TopObjects(session).front()}).Int(L_GT_FOOTER));
  }
  for (const int pass : {1, 2}) {
    SCOPED_TRACE(pass);
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());
    EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_FOOTER, L_GT_DOC_FOOTER), IsEmpty());
    const std::vector<FormattedBlock> headers = FormattedPage(edited).Groups(L_GT_DOC_HEADER);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_THAT(headers.front().firstWords, ElementsAre("Annual"));
  }
}

// A formatter whose page settings differ from the defaults in a switch that changes no first run here: a page that
// another formatter stored is laid out anew under it, from its stored zones.
UniquePageFormatter FormatterUnderOtherPageSettings() {
  const ScopedSetting setting("Formatter.pf.fm.calcCharSpace", "false");
  return UniquePageFormatter(PageFormatter::Create(kGetSID()));
}

// A picture drawn beside the text and the page number made a picture: laid out anew, the page holds all its text in
// one table cell, title, body and page number. A swap then sets it between pages with the running header and footer.
// A table's paragraphs never carry a running header or footer, so neither lists the page, and its body stays out of
// both groups.
TEST(DocumentEdits, TextThatFormattingAgainPutInATableJoinsNoRunningHeaderOrFooter) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  TestDocument document;
  const WatchedManager manager(document.Storage());
  const std::vector<CPage> report = LoadHocrFile(SourceTree() / "samples/report.hocr");
  for (const size_t page : {2, 0, 2, 2}) document.Add(report.at(page));
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const from_store::Ids pages = from_store::Pages(document.Storage());
  {
    EditSession session(document, pages[3]);
    session.Do(Command(MI_AddRect).Rect({7400, 1860, 8300, 4392}).Int(L_ZONE_GRAPHIC));
    session.Do(Command(MI_ChangeZoneType, session.Zone("Page")).Int(L_ZONE_GRAPHIC));
  }
  ASSERT_EQ(FormatterUnderOtherPageSettings()->FormatPageInPlace(pages[3]), RECERR::Ok);
  ASSERT_THAT(FormattedPage(pages[3]).Outline(), HasSubstr("table 1 x 2"));

  ASSERT_EQ(ChangePageOrder(0, document.Storage(), pages[1], pages[3], nullptr, nullptr), RECERR::Ok);

  EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());
  EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_FOOTER, L_GT_DOC_FOOTER), IsEmpty());
  for (const _LE_GROUPTYPE type : {L_GT_DOC_HEADER, L_GT_DOC_FOOTER}) {
    EXPECT_THAT(FormattedPage(pages[3]).Groups(type), IsEmpty()) << type;
  }
}

void RedactEvery(const TestDocument& document, int pageIndex, const char16_t* word) {
  const char16_t* patterns[] = {word, nullptr};
  RECFT* search = nullptr;
  _FoundText hit;
  RECERR result = DFFindTextFirst(document.Storage(), pageIndex, 0, patterns, FindWholeWord | FindMatchCase, 20,
                                  &search, &hit, /*thisPageOnly=*/true);
  for (; result == RECERR::Ok; result = DFFindTextNext(search, &hit, true)) {
    ASSERT_EQ(DFRedactText(search, &hit), RECERR::Ok);
  }
  if (search) DFFindTextClose(search);
}

// The editor keeps a page loaded from one session to the next. A redaction through the host's call in between makes it
// load the page afresh: edited from the letters it held before, the page would lose its words to ranges that no longer
// fit them. The session compares the store with the model as it loads and after every step.
TEST(DocumentEdits, AnEditorThatHeldThePageEditsWhatARedactionLeftThere) {
  TestDocument document;
  for (CPage& page : LoadHocrFile(SourceTree() / "samples/report.hocr")) document.Add(std::move(page));
  const FormattedPage page = document.Page(2);
  const WatchedManager manager(document.Storage());
  {
    EditSession first(document, page.Id());
    first.Check(Command(MI_DeleteTLO).Ids({first.TLO("Page")}));
  }
  RedactEvery(document, 2, u"dredging");
  ASSERT_THAT(page.Text(), Not(HasSubstr("dredging")));

  EditSession again(document, page.Id());
  const tagRECT body = again.ParagraphNode("Mooring")->Box();
  const tagRECT corner{body.right - 800, body.bottom - 150, body.right + 200, body.bottom + 400};
  again.Check(Command(MI_CreateNewKind5Zone).Shape({corner}));
  EXPECT_THAT(page.Text(), HasSubstr("Mooring fees paid for the |"));
  EXPECT_THAT(page.Text(), HasSubstr("|, with a little left over."));
}

// Carrying out the marked redactions of one page writes that page alone: an editor that holds another keeps its
// history, and one that holds the page edits what the redaction left there.
TEST(DocumentEdits, CarryingOutTheRedactionsOfOnePageReloadsThatPageOnly) {
  TestDocument document;
  for (CPage& page : LoadHocrFile(SourceTree() / "samples/report.hocr")) document.Add(std::move(page));
  const FormattedPage page = document.Page(2);
  const WatchedManager manager(document.Storage());
  const char16_t* patterns[] = {u"dredging", nullptr};
  RECFT* search = nullptr;
  _FoundText hit;
  ASSERT_EQ(DFFindTextFirst(document.Storage(), 2, 0, patterns, FindWholeWord | FindMatchCase, 20, &search, &hit, true),
            RECERR::Ok);
  ASSERT_EQ(DFProcessText(search, &hit, FTA_MarkForRedaction, true), RECERR::Ok);
  DFFindTextClose(search);
  {
    EditSession first(document, page.Id());
    first.Check(Command(MI_DeleteTLO).Ids({first.TLO("Page")}));
  }

  ASSERT_EQ(DFExecuteRedaction(document.Storage(), 0), RECERR::Ok);
  EXPECT_EQ(EditSession(document, page.Id()).UndoCount(), 1);

  ASSERT_EQ(DFExecuteRedaction(document.Storage(), 2), RECERR::Ok);
  ASSERT_THAT(page.Text(), Not(HasSubstr("dredging")));
  EditSession again(document, page.Id());
  EXPECT_EQ(again.UndoCount(), 0);
  const tagRECT body = again.ParagraphNode("Mooring")->Box();
  const tagRECT corner{body.right - 800, body.bottom - 150, body.right + 200, body.bottom + 400};
  again.Check(Command(MI_CreateNewKind5Zone).Shape({corner}));
  EXPECT_THAT(page.Text(), Not(HasSubstr("dredging")));
}

// The same for a run of the document formatter, which gives the page the document's styles.
TEST(DocumentEdits, AnEditorThatHeldThePageEditsWhatTheDocumentsRunLeftThere) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  const std::vector<CPage> report = LoadHocrFile(SourceTree() / "samples/report.hocr");
  document.Add(report.at(0));
  document.Add(report.at(1));
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));
  const WatchedManager manager(document.Storage());
  { const EditSession first(document, page.Id()); }
  ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);

  EditSession again(document, page.Id());
  ASSERT_THAT(again.State(), HasSubstr("LParaStyle"));
  again.Check(Command(MI_DeleteTLO).Ids({again.IdsOf(NodeType::Area).front()}));
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
}

// A page run inside a section first brings the document formatter's records up to date, and reading a page again
// regroups its share of the running header and footer in the store. Here that is a page that the previous run
// formatted into another page, and that the editor holds meanwhile: it loads the page afresh, which the session checks
// as it opens. When the host has taken another page out of the document through the store, the held page is read as
// that page's record goes.
TEST(DocumentEdits, AnEditorThatHeldThePageEditsWhatTheNextPageRunLeftThere) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  const std::vector<CPage> report = LoadHocrFile(SourceTree() / "samples/report.hocr");
  for (const bool pageLeaves : {false, true}) {
    SCOPED_TRACE(pageLeaves ? "a page left the document" : "the pages stay");
    TestDocument document;
    const WatchedManager manager(document.Storage());
    for (const size_t page : {2, 2, 0, 2}) document.Add(report.at(page));
    ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const from_store::Ids pages = from_store::Pages(document.Storage());
    LS_OBJID copy;
    ASSERT_EQ(AddPageToStorage(0, document.Storage(), u"", pages[3], &copy, nullptr, nullptr, nullptr, 0), RECERR::Ok);
    ASSERT_EQ(document.Formatter().FormatPage(pages[3], copy), RECERR::Ok);
    { const EditSession first(document, pages[3]); }
    if (pageLeaves) ASSERT_EQ(L_DDDeletePage(document.Document(), pages[1]), RECERR::Ok);

    ASSERT_EQ(document.Formatter().FormatPageInPlace(pages[0]), RECERR::Ok);
    EditSession again(document, pages[3]);
    again.Check(Command(MI_DeleteTLO).Ids({again.TLO("Page")}));
    EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
  }
}

// A table zone drawn a little inside its table, on a page whose list markers go back into its letters ahead of the
// table for the next run: formatted again, the table and its cells keep their place on the page. The edit leaves the
// table standing out of its zone and area by a twip.
TEST(DocumentEdits, ATableZoneDrawnInsideItsTableKeepsTheTableOnThePageWhenThePageIsFormattedAgain) {
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));
  ASSERT_FALSE(page.Markers().empty());
  {
    EditSession session(document, page.Id(), nullptr, {"Dosn't contains - PTable", "Dosn't contains - LTable"});
    session.Do(Command(MI_ChangeZoneShape, session.Zone("Variety")).Shape({{1561, 10908, 10679, 12708}}));
  }
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  ASSERT_EQ(page.Tables().size(), 1u) << page;
  const LS_OBJID table = page.Tables().front().id;
  ObjIdList objects = from_store::Descendants(table, L_OT_LCELL);
  objects.push_back(table);
  for (const LS_OBJID object : objects) {
    const tagRECT box = from_store::BoxOf(object);
    EXPECT_TRUE(box.left >= 0 && box.top >= 0) << StrFormat("(%d,%d,%d,%d)", box.left, box.top, box.right, box.bottom);
  }
}

// A body made a picture leaves the page its footer. Formatted into a new page again and again, with a pass after each
// run, the page reads as the edit left it, every zone keeps a place on the page, and no empty paragraph piles up: each
// run gives the paragraphs of the one before.
TEST(DocumentEdits, TextMadeAPictureStaysOutOfTheTextThroughRunsAndPasses) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/report.hocr").at(2));
  {
    EditSession session(document, page.Id());
    session.Do(Command(MI_ChangeZoneType, session.Zone("Annual")).Int(L_ZONE_GRAPHIC));
  }
  LS_OBJID source = page.Id();
  std::vector<int32_t> letters;
  std::vector<std::vector<std::string>> texts;
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(StrFormat("run %d", run));
    const LS_OBJID target = document.AddEmptyPage();
    ASSERT_EQ(document.Formatter().FormatPage(source, target), RECERR::Ok);
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const FormattedPage formatted(target);
    texts.push_back(formatted.Texts());
    int32_t count = 0;
    for (const from_store::Paragraph& paragraph : formatted.Paragraphs()) {
      _LS_COUNTRANGE region;
      ASSERT_EQ(L_LPGetTextRegion(paragraph.id, &region), RECERR::Ok);
      count += region.high - region.low;
    }
    letters.push_back(count);
    LS_OBJID layer;
    ASSERT_EQ(L_PGGetPhysicalPage(target, &layer), RECERR::Ok);
    ASSERT_EQ(L_PPGInitPZoneIterator(layer, nullptr, false), RECERR::Ok);
    for (LS_OBJID zone; L_PPGNextPZoneId(layer, &zone, nullptr) == RECERR::Ok && zone;) {
      _LS_SHAPE shape;
      ASSERT_EQ(L_PZGetShape(zone, &shape), RECERR::Ok);
      for (int32_t rect = 0; rect < shape.numberOfRects; ++rect) EXPECT_TRUE(HasSurface(shape.rects[rect]));
    }
    source = target;
  }
  EXPECT_THAT(letters, Each(letters.front()));
  EXPECT_THAT(std::vector(texts.begin() + 1, texts.end()), Each(texts[1]));
  EXPECT_EQ(FormattedPage(source).Text(), "Page 13\n");
}

// The box of each slot that a stored physical cell starts at, and the cell's stored shape.
std::vector<std::pair<tagRECT, _LS_SHAPE>> PhysicalCells(LS_OBJID page) {
  std::vector<std::pair<tagRECT, _LS_SHAPE>> cells;
  LS_OBJID layer, zone;
  L_PGGetPhysicalPage(page, &layer);
  L_PPGInitPZoneIterator(layer);
  while (Succeeded(L_PPGNextPZoneId(layer, &zone)) && zone) {
    LS_OBJID table = L_NULL_ID;
    if (Failed(L_PZGetPTableId(zone, &table)) || !table) continue;
    _LS_SHAPE shape;
    L_PTGetShape(table, &shape);
    int32_t rows = 0, columns = 0;
    const int32_t *heights = nullptr, *widths = nullptr;
    L_PTGetRows(table, &rows, &heights);
    L_PTGetCols(table, &columns, &widths);
    for (int32_t row = 0, top = shape.boundingRect.top; row < rows; top += heights[row++]) {
      for (int32_t column = 0, left = shape.boundingRect.left; column < columns; left += widths[column++]) {
        LS_OBJID cell = L_NULL_ID;
        L_PTGetPCellInGrid(table, row, column, &cell);
        if (!cell) continue;
        _LS_COUNTRANGE rowRange, colRange;
        L_PCGetRowRange(cell, &rowRange);
        L_PCGetColRange(cell, &colRange);
        int32_t right = left, bottom = top;
        for (int32_t c = column; c <= colRange.high; ++c) right += widths[c];
        for (int32_t r = row; r <= rowRange.high; ++r) bottom += heights[r];
        _LS_SHAPE cellShape;
        L_PCGetShape(cell, &cellShape);
        cells.emplace_back(tagRECT{left, top, right, bottom}, cellShape);
      }
    }
  }
  return cells;
}

// With a picture added beside it and a cut into its text, the letter laid out anew is a table of two rows whose lower
// left slot no cell covers. The store makes a cell for every slot, so the next run reads a cell that no run gave a
// shape: that cell must still sit in its slot, and so must the empty paragraph that the run gives it, run after run.
TEST(DocumentEdits, ATableCellThatTheGridLeftEmptyStaysInItsSlotWhenThePageIsFormattedAgain) {
  const ModelCheckLog check;
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/letter.hocr").at(0));
  {
    EditSession session(document, page.Id(), nullptr, {"Dosn't contains - LPara", "Area doesn't contains zone"});
    session.Do(Command(MI_AddRect).Rect({7987, 4997, 8754, 5764}).Int(L_ZONE_GRAPHIC));
    session.Do(Command(MI_SubRect).Rect({2983, 2502, 5523, 3633}));
  }
  ASSERT_EQ(FormatterUnderOtherPageSettings()->FormatPageInPlace(page.Id()), RECERR::Ok);
  const auto shapeless = [](const std::pair<tagRECT, _LS_SHAPE>& cell) { return cell.second.numberOfRects == 0; };
  ASSERT_EQ(std::ranges::count_if(PhysicalCells(page.Id()), shapeless), 1) << page;
  const size_t firstRun = check.Findings().size();
  const std::string text = page.Text();

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(StrFormat("run %d", run));
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(page.Text(), text);
    ASSERT_EQ(page.Tables().size(), 1u) << page;
    const tagRECT table = page.Tables().front().box;
    for (const auto& [slot, shape] : PhysicalCells(page.Id())) {
      const tagRECT& box = shape.boundingRect;
      EXPECT_TRUE(shape.numberOfRects == 1 && box == slot)
          << StrFormat("%d rectangles in (%d,%d,%d,%d), the slot (%d,%d,%d,%d)", shape.numberOfRects, box.left, box.top,
                       box.right, box.bottom, slot.left, slot.top, slot.right, slot.bottom);
    }
    for (const LS_OBJID cell : from_store::Descendants(page.Tables().front().id, L_OT_LCELL)) {
      for (const LS_OBJID paragraph : from_store::Descendants(cell, L_OT_LPARA)) {
        const tagRECT box = from_store::BoxOf(paragraph);
        EXPECT_TRUE(box.left >= table.left && box.right <= table.right)
            << StrFormat("(%d,%d,%d,%d) in (%d,%d,%d,%d)", box.left, box.top, box.right, box.bottom, table.left,
                         table.top, table.right, table.bottom);
      }
    }
  }
  const std::vector<std::string> again = check.Findings();
  for (const char* kind : {"Empty shape", "Incorrect shape of Cell", "Irregular Cell", "Isn't pizzabox - LCell",
                           "Negative shape - LPara"}) {
    EXPECT_THAT(std::vector(again.begin() + firstRun, again.end()), Not(testing::Contains(HasSubstr(kind))));
  }
}

// Two lines of a body, the first ending in a hyphen that splits "interval", and other words under them. The tests draw
// a picture over a word of each line.
constexpr std::string_view kBodyUnderAPicture = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 2550 3300; scan_res 300 300">
<div class="ocr_carea" title="bbox 300 300 2100 460">
<p class="ocr_par" title="bbox 300 300 2100 460">
<span class="ocr_line" title="bbox 300 300 2100 350"><span class="ocrx_word" title="bbox 300 300 700 350; x_fsize 12">Alpha</span>
<span class="ocrx_word" title="bbox 750 300 1100 350; x_fsize 12">beta</span>
<span class="ocrx_word" title="bbox 1150 300 1500 350; x_fsize 12">gamma</span>
<span class="ocrx_word" title="bbox 1550 300 2100 350; x_fsize 12">inter-</span></span>
<span class="ocr_line" title="bbox 300 410 2100 460"><span class="ocrx_word" title="bbox 300 410 700 460; x_fsize 12">val</span>
<span class="ocrx_word" title="bbox 750 410 1100 460; x_fsize 12">delta</span>
<span class="ocrx_word" title="bbox 1150 410 1500 460; x_fsize 12">epsilon</span>
<span class="ocrx_word" title="bbox 1550 410 2100 460; x_fsize 12">zeta.</span></span>
</p></div>
<div class="ocr_carea" title="bbox 300 1500 2100 1550">
<p class="ocr_par" title="bbox 300 1500 2100 1550">
<span class="ocr_line" title="bbox 300 1500 2100 1550"><span class="ocrx_word" title="bbox 300 1500 700 1550; x_fsize 12">Other</span>
<span class="ocrx_word" title="bbox 750 1500 1100 1550; x_fsize 12">words</span>
<span class="ocrx_word" title="bbox 1150 1500 2100 1550; x_fsize 12">here.</span></span>
</p></div>
</div>
</body></html>)";

std::multiset<std::string> WordsOf(const std::string& text) {
  std::multiset<std::string> words;
  for (const std::string_view word : SplitAtAny(text, " \t\n\r")) words.emplace(word);
  return words;
}

// The deleted hyphen ended its line: blanked, it still ends the line, and the run ends that line's paragraph there. The
// next run reads the paragraph's end as the line's end again and may join the paragraphs, and no hyphen that the page
// no longer holds may show up between them.
TEST(DocumentEdits, ADeletedLineEndHyphenShowsNowhereWhenThePageIsFormattedAgainAndAgain) {
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(kBodyUnderAPicture, "body").front()));
  {
    EditSession session(document, page.Id());
    EXPECT_THAT(session.Do(Command(MI_CreateNewGraphicZone).Shape({{3500, 1300, 5400, 2300}})), Each(RECERR::Ok));
    EXPECT_THAT(session.Do(Command(MI_DeleteTLO).Ids({session.TLO("Alpha")})), Each(RECERR::Ok));
  }
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  const std::multiset<std::string> words = WordsOf(page.Text());
  ASSERT_THAT(words, Contains("Other"));
  ASSERT_THAT(words, Not(testing::AnyOf(Contains("beta"), Contains("delta"))));
  for (int run = 2; run <= 3; ++run) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(WordsOf(page.Text()), words) << "run " << run << ": " << page.Text();
  }
}

// A picture drawn over text takes the letters under it out of the text, as a deletion does: the page reads on around
// it. Formatted again, into another page or in place, the page reads as the edit left it, and none of the covered
// letters comes back as text: neither a word of a line nor the page number under a picture drawn over a part of the
// footer's zone.
TEST(DocumentEdits, TextUnderAPictureDrawnOverItStaysOutOfTheTextWhenThePageIsFormattedAgain) {
  struct Case {
    const char* name;
    std::function<CPage()> page;
    QMVMessage picture;
    std::vector<const char*> covered;
  };
  const Case cases[] = {
      {"a word",
       [] { return std::move(ParseHocr(kBodyUnderAPicture, "body").front()); },
       Command(MI_CreateNewGraphicZone).Shape({{3500, 1300, 5400, 1800}}),
       {"beta"}},
      {"the page number",
       [] { return LoadHocrFile(SourceTree() / "samples/report.hocr").at(1); },
       Command(MI_AddRect).Rect({3807, 11014, 5509, 12271}).Int(L_ZONE_GRAPHIC),
       {"Page 12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDocument document;
    const FormattedPage page = document.Add(c.page());
    {
      // The picture stands over a part of the zone, whose paragraph and zone then reach round it.
      EditSession session(document, page.Id(), nullptr, {"Dosn't contains - PZone", "Dosn't contains - LPara"});
      EXPECT_THAT(session.Do(c.picture), Each(RECERR::Ok));
    }
    const std::string edited = page.Text();
    for (const char* covered : c.covered) ASSERT_THAT(edited, Not(HasSubstr(covered)));
    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    EXPECT_EQ(copy.Text(), edited);
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(page.Text(), edited);
  }
}

// A zone of three lines, the first ending in "ca-", which runs on as "ptains,".
constexpr std::string_view kHyphenBesideAPicture = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 1700 2700; scan_res 300 300">
<div class="ocr_carea" title="bbox 85 830 975 1600">
<span class="ocr_line" title="bbox 90 1290 970 1330">
<span class="ocrx_word" title="bbox 90 1290 180 1330; x_fsize 12">Then</span>
<span class="ocrx_word" title="bbox 210 1290 270 1330; x_fsize 12">the</span>
<span class="ocrx_word" title="bbox 300 1290 390 1330; x_fsize 12">boat</span>
<span class="ocrx_word" title="bbox 420 1290 575 1330; x_fsize 12">turned,</span>
<span class="ocrx_word" title="bbox 600 1290 640 1330; x_fsize 12">as</span>
<span class="ocrx_word" title="bbox 665 1290 735 1330; x_fsize 12">far</span>
<span class="ocrx_word" title="bbox 765 1290 805 1330; x_fsize 12">as</span>
<span class="ocrx_word" title="bbox 825 1290 865 1330; x_fsize 12">we</span>
<span class="ocrx_word" title="bbox 895 1290 970 1330; x_fsize 12">ca-</span>
</span>
<span class="ocr_line" title="bbox 90 1350 970 1395">
<span class="ocrx_word" title="bbox 350 1350 515 1395; x_fsize 12">ptains,</span>
</span>
<span class="ocr_line" title="bbox 845 1555 960 1600">
<span class="ocrx_word" title="bbox 845 1555 960 1600; x_fsize 12">waved.</span>
</span>
</div>
</div></body></html>)";

// A picture drawn over the zone from the middle of its first line into its second: the zone's letters outside the
// picture go to new zones as copies, and the hyphen that ended the first line is left to no paragraph, between the
// picture's words of either line. Blanked with them, it loses its softness: kept, a run would write it on into the end
// of a line, where it would read as a hyphen that the page no longer holds.
TEST(DocumentEdits, ALineEndHyphenLeftToNoParagraphBesideAPictureShowsNowhereWhenThePageIsFormattedAgain) {
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(kHyphenBesideAPicture, "zone").front()));
  {
    EditSession session(document, page.Id());
    EXPECT_THAT(session.Do(Command(MI_AddRect).Rect({2350, 5560, 3640, 7680}).Int(L_ZONE_GRAPHIC)), Each(RECERR::Ok));
  }
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  const std::multiset<std::string> words = WordsOf(page.Text());
  ASSERT_THAT(words, testing::IsSupersetOf({"ca-", "waved."})) << page.Text();
  EXPECT_THAT(words, Not(Contains("far"))) << page.Text();
  EXPECT_THAT(words, Not(Contains("-"))) << page.Text();
  for (int run = 2; run <= 3; ++run) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(WordsOf(page.Text()), words) << "run " << run << ": " << page.Text();
  }
}

// A zone cut behind "inter-", which ends its line and runs on as "val". The zone's letters are its lines, each ended
// by a blank: the hyphen's line gets a new one behind it, and while "val" stays that blank keeps the word whole. Where
// the cut takes what stood behind the hyphen, whether its line is ended anew or was ended by an earlier edit, the
// hyphen shows once and the words on either side stay apart, in the store and when the page is formatted again. The
// hyphen is then no soft one: soft, it would hide where a run breaks the line behind it.
TEST(DocumentEdits, AZoneCutBehindALineEndHyphenShowsItOnceAndKeepsTheWordsOnEitherSideApart) {
  // In twips, from the boxes of the words: "Alpha", "val", "val" with the blank behind it, the second line, and the
  // first words of both lines.
  constexpr tagRECT kAlpha{1430, 1430, 3370, 1690}, kVal{1430, 1958, 3370, 2218}, kValAndBlank{1430, 1958, 3595, 2218},
      kSecondLine{1430, 1958, 10090, 2218}, kLeftOfBoth{1430, 1430, 3370, 2218};
  struct Case {
    const char* name;
    std::vector<tagRECT> cuts;
    std::string text;
    bool staysSoft = false;  // the hyphen, in the store
    bool recognisedSoft = true;
  };
  const Case cases[] = {
      {"the word goes on", {kAlpha}, "beta gamma inter-val delta epsilon zeta. Other words here.", true},
      {"its end goes", {kVal}, "Alpha beta gamma inter- delta epsilon zeta. Other words here."},
      {"its end and blank go", {kValAndBlank}, "Alpha beta gamma inter- delta epsilon zeta. Other words here."},
      {"its end goes with a later edit", {kAlpha, kVal}, "beta gamma inter- delta epsilon zeta. Other words here."},
      {"the left of both lines goes", {kLeftOfBoth}, "beta gamma inter- delta epsilon zeta. Other words here."},
      {"the rest goes", {kSecondLine}, "Alpha beta gamma inter- Other words here.", true},
      {"no soft hyphen", {kVal}, "Alpha beta gamma inter- delta epsilon zeta. Other words here.", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPage recognised = std::move(ParseHocr(kBodyUnderAPicture, "body").front());
    for (LETTER& letter : recognised.Letters().GetText()) {
      if (!c.recognisedSoft) letter.attributes &= ~LETTER::kSoftHyphen;
    }
    TestDocument document;
    const FormattedPage page = document.Add(std::move(recognised));
    for (const tagRECT& cut : c.cuts) {
      EditSession session(document, page.Id());
      EXPECT_THAT(session.Do(Command(MI_SubRect).Rect(cut)), Each(RECERR::Ok));
    }
    const std::vector<std::string_view> expected = SplitAtAny(c.text, " ");
    const auto words = [&page] {
      std::vector<std::string> words;
      for (const from_store::Paragraph& paragraph : page.Paragraphs()) {
        for (const std::string_view word : SplitAtAny(paragraph.text, " \t")) words.emplace_back(word);
      }
      return words;
    };
    EXPECT_THAT(words(), ElementsAreArray(expected));
    const from_store::Paragraph hyphenated = page.Paragraph(c.text.substr(0, c.text.find(' ')));
    _LS_COUNTRANGE range;
    ASSERT_EQ(L_LPGetTextRegion(hyphenated.id, &range), RECERR::Ok);
    const _LS_LETTER* fromStore = nullptr;
    ASSERT_EQ(L_LPGetLetters(hyphenated.id, &fromStore, {0, range.high - range.low}), RECERR::Ok);
    const std::span<const _LS_LETTER> letters(fromStore, static_cast<size_t>(range.high - range.low));
    const auto hyphen = std::ranges::find(letters, u'-', &_LS_LETTER::charCode);
    ASSERT_NE(hyphen, letters.end());
    EXPECT_EQ((hyphen->makeUp & L_MU_SOFTHYPHEN) != 0, c.staysSoft);

    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_THAT(words(), ElementsAreArray(expected)) << "formatted again";
  }
}

// Two columns, the first ending in "ex-", whose word goes on at the top of the second with "tremist".
constexpr std::string_view kWordAcrossColumns = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 2550 3300; scan_res 300 300">
<div class="ocr_carea" title="bbox 300 300 1200 520">
<span class="ocr_line" title="bbox 300 300 1200 340">
<span class="ocrx_word" title="bbox 300 300 411 340; x_fsize 12">The</span>
<span class="ocrx_word" title="bbox 431 300 654 340; x_fsize 12">survey</span>
<span class="ocrx_word" title="bbox 674 300 860 340; x_fsize 12">asked</span>
<span class="ocrx_word" title="bbox 880 300 991 340; x_fsize 12">the</span>
<span class="ocrx_word" title="bbox 1011 300 1200 340; x_fsize 12">staff</span>
</span>
<span class="ocr_line" title="bbox 300 360 1200 400">
<span class="ocrx_word" title="bbox 300 360 429 400; x_fsize 12">how</span>
<span class="ocrx_word" title="bbox 449 360 664 400; x_fsize 12">often</span>
<span class="ocrx_word" title="bbox 684 360 856 400; x_fsize 12">they</span>
<span class="ocrx_word" title="bbox 876 360 1005 400; x_fsize 12">had</span>
<span class="ocrx_word" title="bbox 1025 360 1200 400; x_fsize 12">seen</span>
</span>
<span class="ocr_line" title="bbox 300 420 1200 460">
<span class="ocrx_word" title="bbox 300 420 580 460; x_fsize 12">people</span>
<span class="ocrx_word" title="bbox 600 420 833 460; x_fsize 12">drawn</span>
<span class="ocrx_word" title="bbox 853 420 1039 460; x_fsize 12">into</span>
<span class="ocrx_word" title="bbox 1059 420 1200 460; x_fsize 12">the</span>
</span>
<span class="ocr_line" title="bbox 300 480 1200 520">
<span class="ocrx_word" title="bbox 300 480 539 520; x_fsize 12">offline</span>
<span class="ocrx_word" title="bbox 559 480 729 520; x_fsize 12">space</span>
<span class="ocrx_word" title="bbox 749 480 817 520; x_fsize 12">by</span>
<span class="ocrx_word" title="bbox 837 480 1076 520; x_fsize 12">violent</span>
<span class="ocrx_word" title="bbox 1096 480 1200 520; x_fsize 12">ex-</span>
</span>
</div>
<div class="ocr_carea" title="bbox 1350 300 2250 520">
<span class="ocr_line" title="bbox 1350 300 2250 340">
<span class="ocrx_word" title="bbox 1350 300 1659 340; x_fsize 12">tremist</span>
<span class="ocrx_word" title="bbox 1679 300 1944 340; x_fsize 12">groups</span>
<span class="ocrx_word" title="bbox 1964 300 2096 340; x_fsize 12">and</span>
<span class="ocrx_word" title="bbox 2116 300 2250 340; x_fsize 12">how</span>
</span>
<span class="ocr_line" title="bbox 1350 360 2250 400">
<span class="ocrx_word" title="bbox 1350 360 1494 400; x_fsize 12">the</span>
<span class="ocrx_word" title="bbox 1514 360 1803 400; x_fsize 12">threat</span>
<span class="ocrx_word" title="bbox 1823 360 1967 400; x_fsize 12">was</span>
<span class="ocrx_word" title="bbox 1987 360 2131 400; x_fsize 12">met</span>
<span class="ocrx_word" title="bbox 2151 360 2250 400; x_fsize 12">by</span>
</span>
<span class="ocr_line" title="bbox 1350 420 2250 460">
<span class="ocrx_word" title="bbox 1350 420 1476 460; x_fsize 12">the</span>
<span class="ocrx_word" title="bbox 1496 420 1706 460; x_fsize 12">local</span>
<span class="ocrx_word" title="bbox 1726 420 2062 460; x_fsize 12">services</span>
<span class="ocrx_word" title="bbox 2082 420 2250 460; x_fsize 12">over</span>
</span>
<span class="ocr_line" title="bbox 1350 480 2250 520">
<span class="ocrx_word" title="bbox 1350 480 1479 520; x_fsize 12">the</span>
<span class="ocrx_word" title="bbox 1499 480 1714 520; x_fsize 12">years</span>
<span class="ocrx_word" title="bbox 1734 480 1820 520; x_fsize 12">of</span>
<span class="ocrx_word" title="bbox 1840 480 1969 520; x_fsize 12">the</span>
<span class="ocrx_word" title="bbox 1989 480 2250 520; x_fsize 12">study.</span>
</span>
</div>
</div>
</body></html>)";

// Whether the hyphen that ends the first line of the paragraph beginning so is marked soft; nothing where it has none.
std::optional<bool> HyphenIsSoft(const FormattedPage& page, std::string_view paragraph) {
  const std::vector<_LS_LETTER> letters = from_store::ReadLetters(page.Paragraph(paragraph).id);
  const auto hyphen = std::ranges::find(letters, u'-', &_LS_LETTER::charCode);
  if (hyphen == letters.end()) return std::nullopt;
  return (hyphen->makeUp & L_MU_SOFTHYPHEN) != 0;
}

// The letters of the paragraph beginning so, as codes.
std::u16string LetterCodes(const FormattedPage& page, std::string_view paragraph) {
  std::u16string codes;
  for (const _LS_LETTER& letter : from_store::ReadLetters(page.Paragraph(paragraph).id)) codes += letter.charCode;
  return codes;
}

// An edit that parts a line ending in a hyphen from the line that goes on with its word leaves the hyphen at its
// paragraph's end, marked as the edit left it: the page's text and the hyphen's mark stay so when the page is
// formatted again, into another page or in place, whether a cut parts the lines of "inter-" and "val" into two zones,
// the zone is resized to its first line, or the zone of the column where "ex-" went on is deleted, so that no
// paragraph goes on from it any more; the mark stays also under other page settings.
TEST(DocumentEdits, AHyphenThatAnEditLeftAtAParagraphsEndKeepsItsMarkWhenThePageIsFormattedAgain) {
  struct Case {
    const char* name;
    std::string_view page;
    const char* paragraph;
    std::function<Command(const EditSession&)> edit;
  };
  const Case cases[] = {
      {"cut between the lines", kBodyUnderAPicture, "Alpha",
       [](const EditSession&) {
         return Command(MI_SubRect).Rect({1400, 1700, 10200, 1950});
       }},
      {"resized to the first line", kBodyUnderAPicture, "Alpha",
       [](const EditSession& s) {
         return Command(MI_ChangeZoneShape, s.Zone("Alpha")).Shape({{1430, 1430, 10090, 1690}});
       }},
      {"the next column deleted", kWordAcrossColumns, "The survey",
       [](const EditSession& s) { return Command(MI_DeleteZone, s.Zone("tremist")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDocument document;
    const FormattedPage page = document.Add(std::move(ParseHocr(c.page, "page").front()));
    {
      EditSession session(document, page.Id(), nullptr, {"Dosn't contains - LPara"});
      EXPECT_THAT(session.Do(c.edit(session)), Each(RECERR::Ok));
    }
    const std::vector<std::string> texts = page.Texts();
    const std::optional<bool> soft = HyphenIsSoft(page, c.paragraph);
    ASSERT_TRUE(soft) << page;
    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    EXPECT_EQ(copy.Texts(), texts);
    EXPECT_EQ(HyphenIsSoft(copy, c.paragraph), soft);
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(page.Texts(), texts);
    EXPECT_EQ(HyphenIsSoft(page, c.paragraph), soft);
    // Under other page settings the run lays the page out anew, and the hyphen keeps its mark all the same.
    UniquePageFormatter other;
    {
      const ScopedSetting setting("Formatter.pf.rod.joinArea", "false");
      other.reset(PageFormatter::Create(kGetSID()));
    }
    ASSERT_EQ(other->FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(HyphenIsSoft(page, c.paragraph), soft);
  }
}

// A page of text with a note in the margin beside its first lines and another beside its last.
constexpr std::string_view kNotesInTheMargin = R"(<html><body>
<div class="ocr_page" title="bbox 0 0 1169 1889; scan_res 300 300">
<div class="ocr_carea" title="bbox 185 157 369 327">
<span class="ocr_line" title="bbox 185 157 369 212">
<span class="ocrx_word" title="bbox 185 157 369 212; x_fsize 12">A</span>
</span>
<span class="ocr_line" title="bbox 192 203 357 251">
<span class="ocrx_word" title="bbox 192 203 357 251; x_fsize 12">note</span>
</span>
<span class="ocr_line" title="bbox 190 242 367 293">
<span class="ocrx_word" title="bbox 190 242 367 293; x_fsize 12">beside</span>
</span>
<span class="ocr_line" title="bbox 189 288 330 327">
<span class="ocrx_word" title="bbox 189 288 330 327; x_fsize 12">it.</span>
</span>
</div>
<div class="ocr_carea" title="bbox 355 172 1120 1376">
<span class="ocr_line" title="bbox 378 172 1119 221">
<span class="ocrx_word" title="bbox 378 172 742 221; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 748 172 1119 221; x_fsize 12">one</span>
</span>
<span class="ocr_line" title="bbox 376 275 1118 325">
<span class="ocrx_word" title="bbox 376 275 740 325; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 746 275 1117 325; x_fsize 12">two</span>
</span>
<span class="ocr_line" title="bbox 372 388 1118 444">
<span class="ocrx_word" title="bbox 372 388 738 444; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 744 388 1116 444; x_fsize 12">three</span>
</span>
<span class="ocr_line" title="bbox 370 493 1117 550">
<span class="ocrx_word" title="bbox 370 493 737 550; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 743 493 1117 550; x_fsize 12">four</span>
</span>
<span class="ocr_line" title="bbox 369 606 1111 667">
<span class="ocrx_word" title="bbox 369 606 733 667; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 739 606 1110 667; x_fsize 12">five</span>
</span>
<span class="ocr_line" title="bbox 367 718 1110 771">
<span class="ocrx_word" title="bbox 367 718 731 771; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 737 718 1108 771; x_fsize 12">six</span>
</span>
<span class="ocr_line" title="bbox 364 830 1108 891">
<span class="ocrx_word" title="bbox 364 830 730 891; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 736 830 1108 891; x_fsize 12">seven</span>
</span>
<span class="ocr_line" title="bbox 362 940 1105 1004">
<span class="ocrx_word" title="bbox 362 940 726 1004; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 732 940 1103 1004; x_fsize 12">eight</span>
</span>
<span class="ocr_line" title="bbox 362 1056 1105 1112">
<span class="ocrx_word" title="bbox 362 1056 726 1112; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 732 1056 1103 1112; x_fsize 12">nine</span>
</span>
<span class="ocr_line" title="bbox 357 1163 1103 1223">
<span class="ocrx_word" title="bbox 357 1163 723 1223; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 729 1163 1101 1223; x_fsize 12">ten</span>
</span>
<span class="ocr_line" title="bbox 358 1270 1098 1334">
<span class="ocrx_word" title="bbox 358 1270 721 1334; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 727 1270 1096 1334; x_fsize 12">eleven</span>
</span>
</div>
<div class="ocr_carea" title="bbox 161 1373 346 1577">
<span class="ocr_line" title="bbox 164 1373 309 1421">
<span class="ocrx_word" title="bbox 164 1373 309 1421; x_fsize 12">A</span>
</span>
<span class="ocr_line" title="bbox 164 1410 346 1465">
<span class="ocrx_word" title="bbox 164 1410 346 1465; x_fsize 12">second</span>
</span>
<span class="ocr_line" title="bbox 161 1455 336 1499">
<span class="ocrx_word" title="bbox 161 1455 336 1499; x_fsize 12">note</span>
</span>
<span class="ocr_line" title="bbox 161 1492 334 1545">
<span class="ocrx_word" title="bbox 161 1492 334 1545; x_fsize 12">near</span>
</span>
<span class="ocr_line" title="bbox 162 1531 225 1577">
<span class="ocrx_word" title="bbox 162 1531 225 1577; x_fsize 12">foot.</span>
</span>
</div>
<div class="ocr_carea" title="bbox 351 1381 1097 1540">
<span class="ocr_line" title="bbox 429 1381 1096 1442">
<span class="ocrx_word" title="bbox 429 1381 756 1442; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 762 1381 1095 1442; x_fsize 12">twelve</span>
</span>
<span class="ocr_line" title="bbox 356 1477 1096 1540">
<span class="ocrx_word" title="bbox 356 1477 719 1540; x_fsize 12">Line</span>
<span class="ocrx_word" title="bbox 725 1477 1094 1540; x_fsize 12">thirteen</span>
</span>
</div>
</div></body></html>)";

// A cut through the middle of the text parts it into two areas, each with a note beside it. The run that stored the
// page read each note apart from the text; formatted again, into another page or in place, the page reads as the edit
// left it: the notes and the two parts stay areas of their own, and no table of rows takes a note and the text beside
// it in, which would read the second note before the part of the text that it stands beside.
TEST(DocumentEdits, NotesBesideATextThatAnEditCutInTwoReadAsTheEditLeftThemWhenThePageIsFormattedAgain) {
  TestDocument document;
  const FormattedPage page = document.Add(std::move(ParseHocr(kNotesInTheMargin, "notes").front()));
  ASSERT_TRUE(page.Tables().empty()) << page;
  {
    EditSession session(document, page.Id(), nullptr, {"Dosn't contains - LPara"});
    EXPECT_THAT(session.Do(Command(MI_SubRect).Rect({1665, 4079, 5396, 4139})), Each(RECERR::Ok));
  }
  const std::vector<std::string> texts = page.Texts();
  ASSERT_THAT(texts, Contains(testing::StartsWith("Line seven"))) << page;
  const FormattedPage copy(document.AddEmptyPage());
  ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
  EXPECT_EQ(copy.Texts(), texts) << copy;
  EXPECT_TRUE(copy.Tables().empty()) << copy;
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_EQ(page.Texts(), texts) << page;
}

// The text of the paragraph that the paragraph beginning so goes on in, as the store names it; none where it goes on
// in none, and "(missing)" where the store names an object that it does not have.
std::optional<std::string> GoesOnIn(const FormattedPage& page, std::string_view paragraph) {
  LS_OBJID next;
  EXPECT_EQ(L_LPGetNextLPara(page.Paragraph(paragraph).id, &next), RECERR::Ok);
  if (!next) return std::nullopt;
  _LS_COUNTRANGE region;
  if (Failed(L_LPGetTextRegion(next, &region))) return "(missing)";
  return from_store::OneLineText(from_store::ReadLetters(next));
}

// "ex-" at the foot of the first column goes on with "tremist" at the top of the next. An edit that makes the next
// column's zone anew, resized, gives its text to a new paragraph: the first goes on in that one, which begins with the
// same letters, and formatted again, into another page or in place, the page reads as the edit left it, letter by
// letter. An edit that deletes the zone leaves the first going on in none. Neither leaves it naming a paragraph that
// is no longer on the page, and undo and redo give the link back as it was.
TEST(DocumentEdits, AParagraphGoesOnInTheNewParagraphOfTheColumnThatAnEditMadeAnew) {
  const struct {
    const char* name;
    std::function<Command(const EditSession&)> edit;
    std::optional<std::string> goesOn;
  } cases[] = {
      {"resized",
       [](const EditSession& s) {
         return Command(MI_ChangeZoneShape, s.Zone("tremist")).Shape({{6480, 1440, 10700, 2496}});
       },
       "tremist"},
      {"deleted", [](const EditSession& s) { return Command(MI_DeleteZone, s.Zone("tremist")); }, std::nullopt},
  };
  for (const auto& [name, edit, goesOn] : cases) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(std::move(ParseHocr(kWordAcrossColumns, "page").front()));
    ASSERT_THAT(GoesOnIn(page, "The survey"), testing::Optional(testing::StartsWith("tremist"))) << page;
    {
      EditSession session(document, page.Id());
      EXPECT_THAT(session.Check(edit(session)), Each(RECERR::Ok));
      const std::optional<std::string> link = GoesOnIn(page, "The survey");
      EXPECT_EQ(link.has_value(), goesOn.has_value()) << page;
      if (link && goesOn) EXPECT_THAT(*link, testing::StartsWith(*goesOn)) << page;
    }
    if (!goesOn) continue;
    const std::u16string letters = LetterCodes(page, "The survey");
    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    EXPECT_EQ(LetterCodes(copy, "The survey"), letters) << copy;
    EXPECT_THAT(GoesOnIn(copy, "The survey"), testing::Optional(testing::StartsWith(*goesOn)));
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_EQ(LetterCodes(page, "The survey"), letters) << page;
  }
}

// The text of the paragraph that the store names as the one that the paragraph beginning so goes on from; none where
// it names none, and "(missing)" where it names an object that the store does not have.
std::optional<std::string> GoesOnFrom(const FormattedPage& page, std::string_view paragraph) {
  LS_OBJID previous;
  EXPECT_EQ(L_LPGetPrevLPara(page.Paragraph(paragraph).id, &previous), RECERR::Ok);
  if (!previous) return std::nullopt;
  if (!L_IsValidObj(previous)) return "(missing)";
  return from_store::OneLineText(from_store::ReadLetters(previous));
}

// The beginning of the paragraph that holds the text, by which the helpers above find it.
std::string ParagraphHolding(const FormattedPage& page, std::string_view text) {
  for (const std::string& paragraph : page.Texts()) {
    if (paragraph.find(text) != std::string::npos) return paragraph.substr(0, 12);
  }
  ADD_FAILURE() << "no paragraph holds " << text;
  return std::string(text);
}

// "ex-" at the foot of the first column goes on with "tremist" at the top of the next. An edit that makes the first
// column's zone anew, resized, cut in two, with a picture drawn over some of its words or some cut out, formats that
// zone's text alone: its paragraph that ends in "ex-" still goes on in "tremist", in the store both ways, and ends as
// the page showed it, with the hyphen soft and the seam behind it, so that a host reads one word; so too where the
// same edit makes the next column's zone anew. Formatted again, into another page or in place, it reads so still, and
// undo and redo give back each link as it was.
TEST(DocumentEdits, AParagraphWhoseColumnAnEditMadeAnewGoesOnInTheNextColumnAsThePageShowedIt) {
  const struct {
    const char* name;
    std::function<Command(const EditSession&)> edit;
  } cases[] = {
      {"resized",
       [](const EditSession& s) {
         return Command(MI_ChangeZoneShape, s.Zone("The survey")).Shape({{1460, 1440, 5760, 2496}});
       }},
      {"cut in two",
       [](const EditSession&) {
         return Command(MI_SubRect).Rect({1400, 1930, 5800, 2000});
       }},
      {"picture over words",
       [](const EditSession&) {
         return Command(MI_CreateNewGraphicZone).Shape({{4224, 1430, 5770, 1640}});
       }},
      {"words cut out",
       [](const EditSession&) {
         return Command(MI_SubRect).Rect({1430, 1720, 3200, 1925});
       }},
      {"both columns cut in two",
       [](const EditSession&) {
         return Command(MI_SubRect).Rect({1400, 1930, 10900, 2000});
       }},
      {"picture over words of both columns",
       [](const EditSession&) {
         return Command(MI_CreateNewGraphicZone).Shape({{4224, 1720, 10800, 1925}});
       }},
  };
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(std::move(ParseHocr(kWordAcrossColumns, "page").front()));
    const auto lastLine = [](const std::u16string& codes) {
      return codes.substr(std::min(codes.rfind(u"offline"), codes.size()));
    };
    const std::u16string shown = lastLine(LetterCodes(page, "The survey"));
    ASSERT_EQ(shown, u"offline space by violent ex- \n") << page;
    const auto goesOnAsShown = [&](const FormattedPage& formatted) {
      const std::string paragraph = ParagraphHolding(formatted, "violent ex-");
      EXPECT_THAT(GoesOnIn(formatted, paragraph), testing::Optional(testing::StartsWith("tremist"))) << formatted;
      EXPECT_THAT(GoesOnFrom(formatted, "tremist"), testing::Optional(testing::EndsWith("violent ex-"))) << formatted;
      EXPECT_EQ(HyphenIsSoft(formatted, paragraph), true) << formatted;
      EXPECT_EQ(lastLine(LetterCodes(formatted, paragraph)), shown) << formatted;
    };
    {
      EditSession session(document, page.Id(), nullptr, {"Dosn't contains - LPara"});
      EXPECT_THAT(session.Check(edit(session)), Each(RECERR::Ok));
      goesOnAsShown(page);
      session.Undo();
      EXPECT_THAT(GoesOnIn(page, "The survey"), testing::Optional(testing::StartsWith("tremist"))) << page;
      EXPECT_THAT(GoesOnFrom(page, "tremist"), testing::Optional(testing::StartsWith("The survey"))) << page;
      session.Redo();
    }
    goesOnAsShown(page);
    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(document.Formatter().FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    goesOnAsShown(copy);
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    goesOnAsShown(page);
  }
}

// The store keeps the link of "ex-" to "tremist" on both paragraphs. An edit that makes the first column's zone anew
// without the line of "ex-", resized, or deletes it, takes its paragraph away: "tremist" goes on from none then, and
// undo gives the link back. Named as going on from an object that the store no longer has, the paragraph was left out
// of the document's styles.
TEST(DocumentEdits, AParagraphGoesOnFromNoneWhenAnEditTookAwayTheOneItWentOnFrom) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_StyleConsolidation));
  const struct {
    const char* name;
    std::function<Command(const EditSession&)> edit;
  } cases[] = {
      {"resized above its last line",
       [](const EditSession& s) {
         return Command(MI_ChangeZoneShape, s.Zone("The survey")).Shape({{1460, 1440, 5760, 2250}});
       }},
      {"deleted", [](const EditSession& s) { return Command(MI_DeleteZone, s.Zone("The survey")); }},
  };
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    TestDocument document;
    const FormattedPage page = document.Add(std::move(ParseHocr(kWordAcrossColumns, "page").front()));
    ASSERT_THAT(GoesOnFrom(page, "tremist"), testing::Optional(testing::StartsWith("The survey"))) << page;
    {
      EditSession session(document, page.Id());
      EXPECT_THAT(session.Check(edit(session)), Each(RECERR::Ok));
      EXPECT_EQ(GoesOnFrom(page, "tremist"), std::nullopt) << page;
      session.Undo();
      EXPECT_THAT(GoesOnFrom(page, "tremist"), testing::Optional(testing::StartsWith("The survey"))) << page;
      session.Redo();
    }
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    LS_OBJID style = L_NULL_ID;
    EXPECT_EQ(L_LPGetLParaStyle(page.Paragraph("tremist").id, &style), RECERR::Ok);
    EXPECT_TRUE(style) << page;
  }
}

// Within a section the document's formatter keeps its record of a page that an edit changes until the page is read
// again. An edit cuts the running footer's paragraph from the page, which then leaves the document: the regrouping
// logs the footer paragraph that the record still names and that is no longer in its group, and gives the rest of the
// header and footer back to the page. The removal answers Ok, logs nothing else, and leaves the other page as a pass
// over the document lays it out.
TEST(DocumentEdits, APageThatLeavesAfterAnEditCutItsRunningFooterLeavesTheDocumentWhole) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  TestDocument document;
  const WatchedManager manager(document.Storage());
  const std::vector<CPage> report = LoadHocrFile(SourceTree() / "samples/report.hocr");
  for (int copy = 0; copy < 2; ++copy) document.Add(report.at(1));
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const from_store::Ids pages = from_store::Pages(document.Storage());
  ASSERT_THAT(FormattedPage(pages[1]).Groups(L_GT_DOC_FOOTER), Not(IsEmpty()));
  ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  {
    EditSession session(document, pages[1]);
    session.Do(Command(MI_SubRect).Rect({5564, 10261, 7861, 13073}));
  }
  {
    const LogCapture log;
    EXPECT_EQ(RemovePageFromStorage(0, document.Storage(), pages[1], nullptr, nullptr, nullptr, 0), RECERR::Ok);
    EXPECT_THAT(log.errors, Each(HasSubstr("The Object can't found in Parent's child list")));
  }
  EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());
  EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_FOOTER, L_GT_DOC_FOOTER), IsEmpty());
  const std::string outline = FormattedPage(pages[0]).Outline();
  EndIncrementalSection(document.Storage(), nullptr, nullptr);
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_EQ(FormattedPage(pages[0]).Outline(), outline);
}

// Two numbered notes, each with its address. With list detection off they stay one paragraph, which holds both
// addresses as cross-references. A cut beside them, through their area and clear of their zone, formats the area
// anew, and undo puts the old paragraph back with its references one by one, the last first: the store, which only
// appends them, holds them in the paragraph's order, as the model does, and so does an undo after a redo.
TEST(DocumentEdits, UndoPutsAParagraphsCrossReferencesBackInTheirOrder) {
  const ScopedSetting bullets("Formatter.pf.findBullets", false);
  PageBuilder builder;
  builder.Text({1440, 1440, 10800, 6000}, "Opening words");
  builder.Picture({1440, 6200, 10800, 9000});
  builder.Zone({1440, 9200, 10800, 10200})
      .Paragraph("21 https://example.org/one\n22 https://example.org/two", kSmallPrint)
      .Tight();
  TestDocument document;
  const FormattedPage page = document.Add(builder);
  EditSession session(document, page.Id());
  const std::string start = session.State();
  const size_t first = start.find("LCrossRef1 'https://example.org/one'");
  ASSERT_NE(first, std::string::npos) << start;
  ASSERT_NE(start.find("LCrossRef2 'https://example.org/two'", first), std::string::npos) << start;
  const tagRECT notes = session.ParagraphNode("21")->Box();
  const tagRECT region{notes.right + 200, notes.top + 20, notes.right + 1500, notes.bottom - 20};
  EXPECT_THAT(session.Check(Command(MI_SubRect).Rect(region)), Each(RECERR::Ok));
}

// The header pass builds a running header anew where a page added behind the others joins it: it takes along, from
// its record, every page that shares the old one with an unmarked page of the new one, and places nothing on them. A
// page that an edit took the header from was read by the move that came after the edit, and left the header, whose
// title it no longer has: neither the old header nor the new one lists it, and no failure is logged.
TEST(DocumentEdits, ARunningHeaderBuiltAnewListsOnlyPagesThatCarryItAfterAnEditAndAMove) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  const ScopedSetting pairwise("Formatter.df.headerFooter.newComp", false);
  TestDocument document;
  const WatchedManager manager(document.Storage());
  for (const char* opening : {"Ships", "Weather", "Cargo", "Pilots"}) document.Add(TitledPage(opening));
  const from_store::Ids pages = from_store::Pages(document.Storage());
  ASSERT_EQ(ChangePageOrder(0, document.Storage(), pages[2], pages[3], nullptr, nullptr), RECERR::Ok);
  {
    EditSession session(document, pages[1]);
    session.Do(Command(MI_DeleteTLO).Ids({session.TLO("Annual")}));
  }
  ASSERT_EQ(MovePage(0, document.Storage(), pages[0], pages[2], nullptr, nullptr), RECERR::Ok);
  const std::map<LS_OBJID, std::vector<size_t>> before = ListingsOf(document.Storage(), L_HDRFOO_HEADER);
  ASSERT_THAT(before, ElementsAre(Pair(testing::_, ElementsAre(1u, 2u, 3u))));
  ASSERT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());

  {
    const LogCapture log;
    LS_OBJID added;
    ASSERT_EQ(AddPageToStorage(0, document.Storage(), u"", from_store::Pages(document.Storage()).back(), &added,
                               nullptr, nullptr, nullptr, 0),
              RECERR::Ok);
    CPage input = TitledPage("Dredging").Build();
    ASSERT_EQ(document.Formatter().FormatRecognizedPage(&input, added), RECERR::Ok);
    ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_THAT(log.errors, IsEmpty());
  }
  const std::map<LS_OBJID, std::vector<size_t>> rebuilt = ListingsOf(document.Storage(), L_HDRFOO_HEADER);
  ASSERT_THAT(rebuilt, ElementsAre(Pair(testing::_, ElementsAre(1u, 2u, 3u, 4u))));
  EXPECT_NE(rebuilt.begin()->first, before.begin()->first);
  EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());

  ClosePage(document.Storage(), pages[1]);
  EXPECT_THAT(ListedWithoutTheirGroup(document.Storage(), L_HDRFOO_HEADER, L_GT_DOC_HEADER), IsEmpty());
  EXPECT_THAT(ListingsOf(document.Storage(), L_HDRFOO_HEADER),
              ElementsAre(Pair(testing::_, ElementsAre(1u, 2u, 3u, 4u))));
  EndIncrementalSection(document.Storage(), nullptr, nullptr);
}

// A book page whose number, first line and numbered heading each page of the book has alike, with the rest of the first
// paragraph between the line and the heading; all of it in one area.
PageBuilder BookPage() {
  PageBuilder page({6082, 10344});
  page.Label({3470, 1627}, "81", kBody.Size(8));
  page.Text({307, 2059, 3681, 3000}, "die uns selbst in den Elementarbuchern des Neuen Bundes versprochen wird.",
            kBody.Size(11).Justified());
  page.Label({1670, 3081}, "§. 87.", kBody.Size(11));
  page.Text({264, 3643, 3652, 5798},
            "Vielleicht, daß selbst gewisse Schwarmer des dreyzehnten und vierzehnten Jahrhunderts einen Strahl "
            "dieses neuen Evangeliums aufgefangen hatten; und darinn irrten, daß sie den Ausbruch desselben so nahe "
            "verkundigten.",
            kBody.Size(10).Justified());
  page.Label({1632, 6240}, "§. 88.", kBody.Size(9));
  page.Text({259, 6450, 3619, 7550}, "Vielleicht war ihr dreyfaches Alter der Welt keine so leere Grille; und",
            kBody.Size(12).Justified());
  page.Label({3374, 7617}, "Folge", kBody.Size(10));
  return page;
}

// What is wrong with the zones of the page: a shape that meets none of the letters that the zone names, and letters
// that two zones name.
std::vector<std::string> ZoneFaults(LS_OBJID page) {
  LS_OBJID physical;
  L_PGGetPhysicalPage(page, &physical);
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  L_PPGGetLetters(physical, &letters, &count);
  std::vector<std::string> faults;
  std::vector<std::pair<int32_t, _LS_COUNTRANGE>> named;
  for (const TypedObjId& zone : StoreChildren(physical, L_PPGInitPZoneIterator, L_PPGNextPZoneId)) {
    _LS_COUNTRANGE range;
    _LS_SHAPE shape;
    if (Failed(L_PZGetRange(zone.id, &range)) || range.low < 0 || range.high <= range.low) continue;
    L_PZGetShape(zone.id, &shape);
    const std::span rects(shape.rects, std::max(shape.numberOfRects, 0));
    bool held = false;
    for (int32_t letter = range.low; letter < std::min(range.high, count) && !held; ++letter) {
      const tagRECT box = letters[letter].Rect();
      held = std::ranges::any_of(rects, [&](const tagRECT& rect) { return Overlaps(rect, box); });
    }
    if (!held)
      faults.push_back(StrFormat("zone %d [%d, %d) misses its letters", zone.id.localId, range.low, range.high));
    for (const auto& [other, otherRange] : named) {
      if (range.low < otherRange.high && otherRange.low < range.high) {
        faults.push_back(StrFormat("zones %d and %d name the same letters", other, zone.id.localId));
      }
    }
    named.emplace_back(zone.id.localId, range);
  }
  return faults;
}

// The page is moved in a section beside its twin, and the pass finds the page number, the first line and the heading as
// its running header. Cut out of the area around the header's first two, the rest of the first paragraph would get
// the part of the zone below the heading, where none of its letters stand, and would be read after the footer; the
// paragraphs below the heading would stay in the header. Each zone must hold the letters that it names, alone, and the
// body must read from the top down between the header and the footer, through a further pass and formatting again.
TEST(DocumentEdits, ARunningHeaderWithBodyTextBetweenItsLinesLeavesEachZoneOverItsOwnLetters) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument document;
  document.Add(BookPage());
  document.Add(TitledPage("Ships"));
  document.Add(BookPage());
  ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const from_store::Ids pages = from_store::Pages(document.Storage());
  ASSERT_EQ(MovePage(0, document.Storage(), pages[2], pages[0], nullptr, nullptr), RECERR::Ok);
  ASSERT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);

  const auto expectSound = [&](const char* after) {
    SCOPED_TRACE(after);
    for (const LS_OBJID page : from_store::Pages(document.Storage())) EXPECT_THAT(ZoneFaults(page), IsEmpty());
    const std::string text = document.Page(0).Text();
    const size_t between = text.find("Elementarbuchern"), below = text.find("Vielleicht, daß"),
                 footer = text.find("Folge");
    EXPECT_LT(between, below) << text;
    EXPECT_LT(below, footer) << text;
    EXPECT_EQ(text.find_first_not_of(" \n\r", footer + 5), std::string::npos) << text;
  };
  expectSound("the section");
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  expectSound("a further pass");
  for (const LS_OBJID page : from_store::Pages(document.Storage())) {
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);
  }
  expectSound("formatting again");
}

// hOCR words from `left` on one line, each letter `pitch` pixels wide.
std::string HocrLine(int left, int top, int height, std::string_view text, int pitch, int points) {
  std::string words;
  int x = left;
  for (const std::string_view word : SplitAtAny(text, " ")) {
    const int width = static_cast<int>(word.size()) * pitch;
    words += StrFormat("<span class=\"ocrx_word\" title=\"bbox %d %d %d %d; x_fsize %d\">%s</span>\n", x, top,
                       x + width, top + height, points, std::string(word));
    x += width + pitch / 2;
  }
  return StrFormat("<span class=\"ocr_line\" title=\"bbox %d %d %d %d; baseline 0 -11\">\n%s</span>\n", left, top,
                   x - pitch / 2, top + height, words);
}

// A grammar page that ends in a table of endings: columns of short lines parted by braces, all in one block, whose
// lowest lines each page of the book has alike. The block's lines are read column by column, so those of the footer
// stand in the area with lines of the body between them.
CPage GrammarPage() {
  std::string page = "<html><body>\n<div class=\"ocr_page\" title=\"bbox 0 0 1756 2440; scan_res 300 300\">\n";
  page += "<div class=\"ocr_carea\" title=\"bbox 500 97 1270 167\">\n" +
          HocrLine(500, 97, 70, "De generibus nominum.", 35, 19) + "</div>\n";
  page += "<div class=\"ocr_carea\" title=\"bbox 319 220 1590 770\">\n";
  int top = 220;
  for (const std::string_view line : {"Regule generales que ex significatione accipiunt nomina virorum",
                                      "ut rex primus et scriba cancellarius et fluvius magnus et ventus",
                                      "borealis et mensis aprilis et october qui vinum dat omnibus nobis",
                                      "Propria mulierum ut Catharina et Glycerium et obstetrix et mater",
                                      "Neutra sunt frequenter omnia nomina significantia fructus arborum",
                                      "aut terre ut pomum et malum et piper et gingiber et ficus et glans",
                                      "Communis generis sunt omnia nomina quorum significata viris et",
                                      "feminis conveniunt ut sacerdos et fur et civis et hostis et dux",
                                      "Omnis generis sunt omnia nomina numeralia a tribus usque ad centum",
                                      "Nomen adiectivum est triplex positivum comparativum superlativum"}) {
    page += HocrLine(319, top, 42, line, 17, 13);
    top += 55;
  }
  page += "</div>\n<div class=\"ocr_photo\" title=\"bbox 544 1818 566 2045\"></div>\n";
  page += "<div class=\"ocr_carea\" title=\"bbox 567 1824 1598 2043\">\n";
  const struct {
    int left, top, height;
    std::string_view text;
    int pitch;
  } lines[] = {
      {567, 1824, 50, "Prime A. F.", 40},
      {574, 1932, 50, "Secunde sub", 19},
      {850, 1880, 50, "R. M.", 36},
      {850, 1932, 42, "Vs. M.", 30},
      {850, 1983, 50, "Vm. N.", 30},
      {1090, 1883, 50, "est. vt", 14},
      {1240, 1829, 50, "Sacra. Alba", 30},
      {1240, 1882, 42, "Sacer. Satur", 22},
      {1240, 1935, 42, "Sanctus. Albus.", 20},
      {1240, 1988, 50, "Sacrum. Album.", 24},
  };
  for (const auto& line : lines) page += HocrLine(line.left, line.top, line.height, line.text, line.pitch, 12);
  page += "</div>\n";
  for (const char* brace : {"795 1874 836 2052", "1044 1816 1082 2045", "1198 1826 1231 2047"})
    page += StrFormat("<div class=\"ocr_photo\" title=\"bbox %s\"></div>\n", brace);
  page += "</div>\n</body></html>\n";
  return std::move(ParseHocr(page, "grammar").at(0));
}

// The page is moved in a section in front of its twin, and the passes find the lowest line of each column as the
// footer. Cut at the end of the footer's first line alone, the body's line between would get the part of the zone below
// the footer, where none of its letters stand, and the body's lines behind the footer's second column would be read in
// the footer; a later pass then gives one zone the letters of both footer columns and of the body's line between. Each
// zone must hold the letters that it names, alone, and the pages read as a fresh build of them in that order does,
// through a further pass too.
TEST(DocumentEdits, AFooterInColumnsBesideTheBodysLinesLeavesEachZoneOverItsOwnLettersAfterAMoveInASection) {
  const ScopedSetting mode("Formatter.df.mode", "DFM_Essay");
  TestDocument fresh;
  fresh.Add(GrammarPage());
  fresh.Add(GrammarPage());
  ASSERT_EQ(DocFormatter(0, fresh.Storage(), nullptr, nullptr), RECERR::Ok);
  TestDocument document;
  document.Add(GrammarPage());
  document.Add(GrammarPage());
  ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  ASSERT_EQ(MovePage(0, document.Storage(), from_store::Pages(document.Storage())[1], L_NULL_ID, nullptr, nullptr),
            RECERR::Ok);
  ASSERT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);

  const auto expectSound = [&](const char* after) {
    SCOPED_TRACE(after);
    for (int index = 0; index < 2; ++index) {
      SCOPED_TRACE(index);
      EXPECT_THAT(ZoneFaults(from_store::Pages(document.Storage())[index]), IsEmpty());
      EXPECT_THAT(ZoneFaults(from_store::Pages(fresh.Storage())[index]), IsEmpty());
      EXPECT_EQ(document.Page(index).Text(), fresh.Page(index).Text());
    }
  };
  expectSound("the section");
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  ASSERT_EQ(DocFormatter(0, fresh.Storage(), nullptr, nullptr), RECERR::Ok);
  expectSound("a further pass");
}

// "H 1 2 3" for each document header or footer, with the positions of the pages it lists, and "2 F: ASEAN" for each
// running header or footer group of a page, with its first word.
std::vector<std::string> RunningHeadersAndFooters(LS_OBJID storage) {
  std::vector<std::string> lines;
  for (const auto& [kind, label] : {std::pair{L_HDRFOO_HEADER, "H"}, std::pair{L_HDRFOO_FOOTER, "F"}}) {
    for (const auto& [id, positions] : ListingsOf(storage, kind)) {
      std::string line = label;
      for (const size_t position : positions) line += StrFormat(" %d", static_cast<int>(position + 1));
      lines.push_back(line);
    }
  }
  const from_store::Ids pages = from_store::Pages(storage);
  for (size_t i = 0; i < pages.size(); ++i) {
    for (const auto& [type, label] : {std::pair{L_GT_DOC_HEADER, "H"}, std::pair{L_GT_DOC_FOOTER, "F"}}) {
      for (const FormattedBlock& group : FormattedPage(pages[i]).Groups(type)) {
        const std::string word = group.firstWords.empty() ? "" : group.firstWords.front();
        lines.push_back(StrFormat("%d %s: ", static_cast<int>(i + 1), label) + word);
      }
    }
  }
  std::ranges::sort(lines);
  return lines;
}

// An edit of a page's body, undone or not, and the page read again in a section: the call with the page reads it and
// leaves its formatting to a later call, and the section may end before one comes. The page keeps the running header
// and footer that it showed, as a fresh build of the same pages gives them.
TEST(DocumentEdits, APageReadAgainInASectionAfterABodyEditKeepsItsRunningHeaderAndFooter) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  const std::vector<CPage> report = LoadHocrFile(SourceTree() / "samples/report.hocr");
  TestDocument fresh;
  for (const CPage& page : report) fresh.Add(page);
  ASSERT_EQ(DocFormatter(0, fresh.Storage(), nullptr, nullptr), RECERR::Ok);
  const std::vector<std::string> expected = RunningHeadersAndFooters(fresh.Storage());
  ASSERT_THAT(expected, Contains("H 1 2 3"));

  using Edit = std::function<void(EditSession&)>;
  const std::pair<const char*, Edit> edits[] = {
      {"none", [](EditSession&) {}},
      {"a redaction, undone",
       [](EditSession& session) {
         session.Do(Command(MI_RedactTextRegion, session.ParagraphNode("Fog")->m_ownID).Int(0).Int(3));
         session.Undo();
       }},
      {"a deletion, undone",
       [](EditSession& session) {
         session.Do(Command(MI_DeleteTLO).Ids({session.TLO("Fog")}));
         session.Undo();
       }},
      {"a redaction",
       [](EditSession& session) {
         session.Do(Command(MI_RedactTextRegion, session.ParagraphNode("Fog")->m_ownID).Int(0).Int(3));
       }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    TestDocument document;
    const WatchedManager manager(document.Storage());
    for (const CPage& page : report) document.Add(page);
    ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    const LS_OBJID edited = from_store::Pages(document.Storage()).at(1);
    const LogCapture log;
    ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
    {
      EditSession session(document, edited);
      edit(session);
    }
    EXPECT_EQ(UpdatePage(0, document.Storage(), edited, nullptr, nullptr, nullptr, 0), RECERR::Ok);
    EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
    EXPECT_EQ(RunningHeadersAndFooters(document.Storage()), expected);
    EXPECT_THAT(log.errors, IsEmpty());
  }
}

// Where the edit took the running header from the page, the edit wins: the page leaves the header, which no longer
// repeats on neighbouring pages, and keeps the footer.
TEST(DocumentEdits, APageReadAgainInASectionAfterItsHeaderWasDeletedKeepsItsRunningFooter) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  TestDocument document;
  const WatchedManager manager(document.Storage());
  for (const CPage& page : LoadHocrFile(SourceTree() / "samples/report.hocr")) document.Add(page);
  ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  const LS_OBJID edited = from_store::Pages(document.Storage()).at(1);
  const LogCapture log;
  ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
  {
    EditSession session(document, edited);
    session.Do(Command(MI_DeleteTLO).Ids({session.TLO("Annual")}));
  }
  EXPECT_EQ(UpdatePage(0, document.Storage(), edited, nullptr, nullptr, nullptr, 0), RECERR::Ok);
  EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
  EXPECT_THAT(RunningHeadersAndFooters(document.Storage()),
              ElementsAre("1 F: Page", "2 F: Page", "3 F: Page", "F 1 2 3"));
  EXPECT_THAT(log.errors, IsEmpty());
}

// An edit of a page's body, undone or not, that waits to be read, and then a page moved within the section: the move
// reads the edited page first, and every page shows the running header and footer that a fresh build of the new order
// gives it, as when UpdatePage came between the edit and the move. The report's pages share one header; with
// MORVAT_CONSECUTIVE_PAGES=path/to/pages also four pages of a book whose odd and even pages have headers of their own,
// and a page of another book moved behind the first.
TEST(DocumentEdits, AnEditWaitingToBeReadAndThenAPageChangeInASectionLeaveTheHeadersOfAFreshBuild) {
  const ScopedSetting mode("Formatter.df.mode", std::to_string(DFM_Essay));
  struct Case {
    std::string name;
    std::vector<CPage> scans;
    size_t edited;          // neither the first page nor the last
    std::string paragraph;  // its start: a body paragraph of the edited page
  };
  std::vector<Case> cases;
  cases.push_back({"report and letter", LoadHocrFile(SourceTree() / "samples/report.hocr"), 1, "Fog"});
  cases.back().scans.push_back(LoadHocrFile(SourceTree() / "samples/letter.hocr").at(0));
  if (const char* folder = std::getenv("MORVAT_CONSECUTIVE_PAGES")) {
    Case& named = cases.emplace_back(Case{"dp001-dp004 and dp109", {}, 2, ""});
    for (const char* name : {"dp001", "dp002", "dp003", "dp004", "dp109"}) {
      named.scans.push_back(
          LoadHocrFile(std::filesystem::path(folder) / "modern" / (std::string(name) + ".hocr")).at(0));
    }
  }
  // Each call that changes the pages, and the order of the scans that it leaves.
  struct Change {
    std::string name;
    std::function<RECERR(LS_OBJID, const from_store::Ids&)> apply;
    std::function<void(std::vector<size_t>&)> reorder;
  };
  const Change changes[] = {
      {"the last page moved behind the first",
       [](LS_OBJID storage, const from_store::Ids& p) {
         return MovePage(0, storage, p.back(), p[0], nullptr, nullptr);
       },
       [](std::vector<size_t>& order) { std::rotate(order.begin() + 1, order.end() - 1, order.end()); }},
      {"the first and the last swapped",
       [](LS_OBJID storage, const from_store::Ids& p) {
         return ChangePageOrder(0, storage, p[0], p.back(), nullptr, nullptr);
       },
       [](std::vector<size_t>& order) { std::swap(order.front(), order.back()); }},
      {"the first removed",
       [](LS_OBJID storage, const from_store::Ids& p) {
         return RemovePageFromStorage(0, storage, p[0], nullptr, nullptr, nullptr, 0);
       },
       [](std::vector<size_t>& order) { order.erase(order.begin()); }},
      {"the last page moved behind the first in a batch",
       [](LS_OBJID storage, const from_store::Ids& p) {
         const DF_TCommand commands[] = {{.code = DF_CMD_MOVE_PAGE, .twoPages = {p.back(), p[0], DFM_Essay}}};
         return MultipleCommand(storage, commands, std::size(commands), nullptr, nullptr);
       },
       [](std::vector<size_t>& order) { std::rotate(order.begin() + 1, order.end() - 1, order.end()); }},
  };
  for (const Case& tried : cases) {
    for (const Change& change : changes) {
      std::vector<size_t> order(tried.scans.size());
      std::iota(order.begin(), order.end(), 0);
      change.reorder(order);
      TestDocument fresh;
      for (const size_t index : order) fresh.Add(tried.scans[index]);
      ASSERT_EQ(DocFormatter(0, fresh.Storage(), nullptr, nullptr), RECERR::Ok);
      const std::vector<std::string> expected = RunningHeadersAndFooters(fresh.Storage());
      // The move gives the pages a running header; the other orders may give none, which is as much a fresh build's.
      if (&change == &changes[0]) ASSERT_THAT(expected, Contains(testing::StartsWith("H "))) << tried.name;

      for (const bool undone : {false, true}) {
        SCOPED_TRACE(tried.name + ", " + change.name + (undone ? ", a redaction undone" : ", a redaction"));
        TestDocument document;
        const WatchedManager manager(document.Storage());
        for (const CPage& page : tried.scans) document.Add(page);
        ASSERT_EQ(DocFormatter(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
        const from_store::Ids pages = from_store::Pages(document.Storage());
        const LogCapture log;
        ASSERT_EQ(StartIncrementalSection(0, document.Storage(), nullptr, nullptr), RECERR::Ok);
        {
          EditSession session(document, pages[tried.edited]);
          const FormattedBlock body = session.InStore().Groups(L_GT_BODY).at(0);
          const LS_OBJID paragraph = tried.paragraph.empty() ? from_store::Descendants(body.id, L_OT_LPARA).at(0)
                                                             : session.ParagraphNode(tried.paragraph)->m_ownID;
          session.Do(Command(MI_RedactTextRegion, paragraph).Int(0).Int(3));
          if (undone) session.Undo();
        }
        EXPECT_EQ(change.apply(document.Storage(), pages), RECERR::Ok);
        EXPECT_EQ(EndIncrementalSection(document.Storage(), nullptr, nullptr), RECERR::Ok);
        EXPECT_EQ(RunningHeadersAndFooters(document.Storage()), expected);
        EXPECT_THAT(log.errors, IsEmpty());
      }
    }
  }
}

}  // namespace
