#include "DetectorFixture.h"
#include "Nupa/layout/Anchors.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLPara.h"
#include "ReadOrder/order/AttachObjectsToMultiColumns.h"
#include "ReadOrder/order/ConvertLayoutToWordLike.h"
#include "ReadOrder/order/ConvertRFCToTruePage.h"
#include "ReadOrder/order/ConvertSingleColumnFrames.h"
#include "ReadOrder/order/ConvertToWordLike.h"
#include "ReadOrder/order/CreateArticleView.h"
#include "ReadOrder/order/RemoveMainFrame.h"
#include "ReadOrder/order/RemoveNeedlessFrames.h"
#include "support/ScopedSetting.h"

namespace {

class ReadingOrder : public DetectorFixture {
 protected:
  // With a paragraph every 1000 twips.
  Ref<NupaLArea> Prose(const std::string& name, const tagRECT& box) {
    const Ref<NupaLArea> area = page.Text(name, box);
    area->m_charNumber = 100;
    area->m_Range = {0, 100};
    for (int32_t top = box.top; top < box.bottom; top += 1000) {
      CreateChildNode<NupaLPara>(*area)->m_shape = NupaShape(tagRECT{box.left, top, box.right, top + 1000});
    }
    return area;
  }
  // From x 1000 to 9000.
  Ref<NupaLArea> Wide(const std::string& name, int32_t top, int32_t bottom) {
    return Prose(name, {1000, top, 9000, bottom});
  }
  Ref<NupaLMultiColumn> Section(const NodeList& nodes) { return page.Band({page.Column(nodes)}); }
  Ref<NupaLMultiColumn> TwoColumns(int32_t top, int32_t bottom, const NodeList& objects = {}) {
    const Ref<NupaLMultiColumn> band = page.Band({page.Column({left = Prose("left", {1000, top, 4800, bottom})}),
                                                  page.Column({right = Prose("right", {5200, top, 9000, bottom})})});
    band->AddFrames(objects);
    return band;
  }

  std::string Reading(const NupaLGroup& group) const {
    if (group.m_groupType == L_GT_AREA) return page.Outline(*group.GetFirstMember()->m_Parent);
    std::string members;
    for (const auto& member : NodesOf<NupaLGroup>(group.m_groupLikeList)) {
      members += (members.empty() ? "" : " ") + Reading(*member);
    }
    const std::map<_LE_GROUPTYPE, std::string> names{
        {L_GT_FRAME, "frame"}, {L_GT_PAGE_HEADER, "header"}, {L_GT_PAGE_FOOTER, "footer"}};
    return group.m_groupType == L_GT_BODY ? members : names.at(group.m_groupType) + "(" + members + ")";
  }
  std::string Reading() const { return Reading(*FindFirstNode<NupaLGroup>(*page.logPage)); }
  std::string Zones() const { return page.OutlineOf(NodesOf<NupaPZone>(page.physPage->m_list)); }
  void ConvertLayout() { ConvertLayoutToWordLike(*page.logPage, rod.m_headerNodes, rod.m_footerNodes); }

  Ref<NupaLArea> left;
  Ref<NupaLArea> right;
};

TEST_F(ReadingOrder, ReadsSectionsColumnByColumnAndOrdersTheZones) {
  const auto body = TwoColumns(3000, 9000);
  MainFrame({Section({Wide("title", 1000, 2000)}), body});

  rod.DetectReadingOrder();

  EXPECT_EQ(page.Outline(), "Band(Column(title)) Band(Column(left) Column(right)) LArticle");
  EXPECT_EQ(Reading(), "title left right");
  EXPECT_EQ(Zones(), "title.zone left.zone right.zone");
}

TEST_F(ReadingOrder, TurnedPageEndsUprightWithItsTextDirections) {
  const auto area = Wide("text", 1000, 3000);
  area->m_txtDirection = L_TD_VERTICAL;
  MainFrame({Section({area})});
  rod.m_detectDirection = L_ROT_LEFT;

  rod.DetectReadingOrder();

  EXPECT_EQ(area->Box(), (tagRECT{1000, 1000, 9000, 3000}));
  EXPECT_EQ(area->m_orientation, L_ROT_NONE);
  EXPECT_EQ(area->m_txtDirection, L_TD_VERTICAL);
}

TEST_F(ReadingOrder, FailureOnATurnedPageTurnsItBack) {
  // Fails the pass when the needless frames are weighed, while the page is turned.
  struct FailingFrame : NupaLFramed {
    bool HasDecoration() const override {
      if (m_orientation == L_ROT_LEFT) throw RECERR::NotSupported;
      return NupaLFramed::HasDecoration();
    }
  };
  const auto area = Wide("text", 1000, 3000);
  area->m_txtDirection = L_TD_VERTICAL;
  MainFrame({Section({area})});
  const Ref<NupaLFramed> failing = MakeNode<FailingFrame>();
  failing->m_shape = NupaShape(tagRECT{1000, 4000, 9000, 5000});
  page.Add({failing});
  rod.m_detectDirection = L_ROT_LEFT;

  EXPECT_THROW(rod.DetectReadingOrder(), RECERR);

  EXPECT_EQ(area->Box(), (tagRECT{1000, 1000, 9000, 3000}));
  EXPECT_EQ(area->m_orientation, L_ROT_NONE);
  EXPECT_EQ(area->m_txtDirection, L_TD_VERTICAL);
  EXPECT_EQ(failing->Box(), (tagRECT{1000, 4000, 9000, 5000}));
}

TEST_F(ReadingOrder, TruePageCanBeSwitchedOff) {
  const ScopedSetting truePage("Formatter.pf.rod.convertRFCToTruePage", false);
  MainFrame({Wide("c", 5000, 6000), Wide("a", 1000, 2000), Wide("b", 3000, 4000)});
  rod.DetectReadingOrder();
  EXPECT_EQ(Reading(), "c a b");
}

TEST_F(ReadingOrder, ObjectInABandHangsOnTheNearestParagraphOfItsOnlyColumn) {
  const auto inside = page.Picture("inside", {6000, 5100, 7000, 6000});
  const auto across = page.Picture("across", {4000, 5100, 7000, 6000});
  const auto inGutter = page.Picture("gutter", {5000, 5100, 7000, 6000});
  const auto beyond = page.Picture("beyond", {9500, 3000, 9900, 4000});

  RemoveMainFrame(MainFrame({TwoColumns(3000, 9000, {inside, across, inGutter, beyond})}));

  EXPECT_EQ(inside->m_anchor, *std::next(right->m_list.begin(), 2));
  EXPECT_EQ(inside->m_anchorType, L_FLOW_THROUGH);
  EXPECT_EQ(across->m_anchor, left);
  EXPECT_EQ(inGutter->m_anchor, left);
  EXPECT_EQ(beyond->m_anchor, right);
  EXPECT_FALSE(left->m_anchor);
}

TEST_F(ReadingOrder, ObjectInAColumnHangsOnTheNearerText) {
  const auto framed = Wide("framed", 500, 900);
  const auto leading = page.Frame({framed});
  const auto upper = Wide("upper", 1000, 3000);
  const auto nearUpper = page.RuleLine("high", {1000, 3100, 9000, 3110});
  const auto nearLower = page.RuleLine("low", {1000, 5900, 9000, 5910});
  const auto lower = Wide("lower", 6000, 7000);

  RemoveMainFrame(MainFrame({Section({leading, upper, nearUpper, nearLower, lower})}));

  EXPECT_EQ(leading->m_anchor, upper);
  EXPECT_FALSE(leading->m_placeAfter);
  EXPECT_EQ(framed->m_anchor, upper);
  EXPECT_EQ(nearUpper->m_anchor, upper->m_list.back());
  EXPECT_EQ(nearLower->m_anchor, lower);
}

TEST_F(ReadingOrder, BandWithoutTextHangsOnItsNeighbour) {
  const auto first = Section({page.Picture("first", {1000, 1000, 9000, 2000})});
  const auto last = Section({page.Picture("last", {1000, 9500, 9000, 9900})});
  const auto loose = page.Picture("loose", {6000, 4000, 7000, 5000});

  RemoveMainFrame(MainFrame({first, TwoColumns(3000, 9000), last, loose}));

  EXPECT_EQ(first->m_anchor, left);
  EXPECT_EQ(first->m_anchorType, L_FLOW_AROUND);
  EXPECT_TRUE(first->m_placeAfter);
  EXPECT_EQ(last->m_anchor, left);
  EXPECT_FALSE(last->m_placeAfter);
  EXPECT_EQ(loose->m_anchor, right);
}

TEST_F(ReadingOrder, FrameStaysOnlyAroundFewWordsOrWhenItCanBeSeen) {
  const struct {
    int32_t letters;
    int32_t frameHeight;
    uint32_t color;
    bool stays;
  } cases[] = {{50, 10001, L_C_DefBackground, true},
               {51, 10001, L_C_DefBackground, false},
               {50, 10000, L_C_DefBackground, false},
               {0, 10001, L_C_DefBackground, false},
               {500, 1000, L_C_White, true}};
  for (const auto& [letters, frameHeight, color, stays] : cases) {
    const auto area = Wide("text", 0, 1000);
    area->m_charNumber = letters;
    const auto frame = page.Frame({1000, 0, 9000, frameHeight}, {Section({area})});
    frame->m_backgroundColor = color;
    page.logPage->m_list.clear();
    page.Add({frame});

    RemoveNeedlessFrames(*page.logPage);

    EXPECT_EQ(page.Outline(), stays ? "Frame(Band(Column(text)))" : "Band(Column(text))") << letters;
  }
}

TEST_F(ReadingOrder, KeptFrameGivesUpItsHeader) {
  const auto header = Wide("header", 100, 500);
  header->m_sign |= SGN_HeaderORFooter;
  const auto frame = MainFrame({header, Wide("text", 1000, 2000)});
  frame->m_frameTypeFlags |= LFT_FormZone;

  RemoveNeedlessFrames(*page.logPage);

  EXPECT_EQ(page.Outline(), "Main(text) header");
  EXPECT_EQ(frame->Box(), (tagRECT{1000, 1000, 9000, 2000}));
}

TEST_F(ReadingOrder, KeptOrderPlacesObjectsByTheirAnchorsAlone) {
  const auto band = TwoColumns(3000, 9000);
  NodeList children{Wide("free", 100, 200)};
  for (const char* name : {"before1", "before2", "after1", "after2"}) {
    children.push_back(Wide(name, 100, 200));
    AnchorTo(*children.back(), right->m_list.front());
    children.back()->m_placeAfter = name[0] == 'a';
  }
  children.push_back(page.Column({Wide("stray", 100, 200)}));
  children.push_back(band);
  page.Add(children);

  ConvertToWordLike(*page.logPage);

  EXPECT_EQ(page.Outline(), "before1 before2 Band(Column(left) Column(right)) after2 after1 free stray");
}

TEST_F(ReadingOrder, KeptOrderDissolvesASectionWithAFrameInItsColumns) {
  const auto early = Wide("early", 100, 200);
  early->m_placeAfter = false;
  const auto frame = page.Frame({TwoColumns(3000, 4000, {Wide("late", 100, 200), early})});
  const auto text = Wide("text", 1000, 2000);
  AnchorTo(*frame, text);
  page.Add({Section({text, frame})});

  ConvertToWordLike(*page.logPage);

  EXPECT_EQ(page.Outline(), "text Frame(early left right late)");
  EXPECT_EQ(early->m_anchor, text);
}

TEST_F(ReadingOrder, FrameBecomesItsAreaJoinsThePageOrIsFlattened) {
  page.logPage->m_Margin.left = 1000;
  page.logPage->m_Margin.right = LayoutBuilder::kLetterPage.width - 9000;
  const auto only = Wide("only", 100, 200);
  const auto form = page.Named("Form", page.Frame({Section({Wide("field", 300, 400)})}));
  form->m_frameTypeFlags = LFT_FormZone;
  page.Add({page.BorderedFrame({Section({only})}), form, page.Frame({501, 1000, 9499, 2000}, {TwoColumns(1000, 2000)}),
            page.Frame({500, 3000, 9000, 4000}, {TwoColumns(3000, 4000)}), page.Column({Wide("stray", 5000, 6000)})});

  ConvertLayout();

  EXPECT_EQ(page.Outline(), "only Form(Band(Column(field))) Band(Column(left) Column(right)) Frame(left right) stray");
  EXPECT_TRUE(only->HasDecoration());
}

TEST_F(ReadingOrder, FooterBandIsReplacedByItsTextAreas) {
  const auto logo = page.Picture("logo", {100, 14000, 500, 14500});
  const auto footer = TwoColumns(14000, 14500, {logo});
  footer->m_sign = logo->m_sign = SGN_HeaderORFooter;
  rod.m_footerNodes = {footer};
  page.Add({footer});

  ConvertLayout();

  EXPECT_EQ(page.Outline(), "left right logo");
  EXPECT_EQ(page.OutlineOf(rod.m_footerNodes), "left right");
  EXPECT_EQ(logo->m_sign, 0u);
}

TEST_F(ReadingOrder, WrappedColumnIsPouredAndItsBorderStaysBehind) {
  const auto first = Prose("first", {1200, 3000, 8800, 4000});
  const auto second = Prose("second", {1200, 4000, 8800, 5000});
  const auto frame = page.BorderedFrame({Section({first, second})});
  frame->m_shape = NupaShape(tagRECT{1000, 3000, 9000, 5000});
  frame->m_distfromtext = {.top = 30, .bottom = 40};
  page.Add({Section({Wide("above", 1000, 2000), frame, Wide("below", 6000, 7000)})});

  ConvertLayout();

  EXPECT_EQ(page.Outline(), "Band(Column(above first second below)) Frame()");
  EXPECT_EQ(first->Box(), (tagRECT{1000, 2970, 9000, 4000}));
  EXPECT_EQ(second->Box(), (tagRECT{1000, 4000, 9000, 5040}));
  EXPECT_TRUE(frame->m_extraFrame);
  EXPECT_EQ(frame->m_anchor, first);
}

TEST_F(ReadingOrder, FramesAtTheEndsOfAColumnAreCutOff) {
  const auto middle = page.Named("Middle", page.Frame({TwoColumns(4000, 5000)}));
  const auto section = Section({page.BorderedFrame({TwoColumns(1000, 2000)}), Wide("text", 2500, 3500), middle,
                                page.Frame({Section({Wide("a", 6000, 7000)}), Section({Wide("b", 7000, 8000)})})});
  page.Add({section});

  ConvertSingleColumnFrames(*section, *section->m_columns.front(), *page.logPage);

  EXPECT_EQ(page.Outline(),
            "Frame(Band(Column(left) Column(right))) Band(Column(text Middle(Band(Column(left) Column(right))))) "
            "Band(Column(a)) Band(Column(b))");
  EXPECT_EQ(section->Box(), (tagRECT{1000, 2500, 9000, 5000}));
  EXPECT_TRUE(middle->HasFlag(LFT_HaveToBeFrame));
}

TEST_F(ReadingOrder, ColumnLeftWithoutAreasGoesWithItsSection) {
  const auto frame = page.BorderedFrame({Wide("note", 1000, 2000), TwoColumns(2000, 3000)});
  page.Add({Section({frame, page.RuleLine("line", {1000, 3100, 9000, 3110})})});
  ConvertLayout();
  EXPECT_EQ(page.Outline(), "Frame(note left right) line");
}

TEST_F(ReadingOrder, OnlyAVariedPageLosesItsSections) {
  const auto frame = page.Frame({Prose("boxed", {1000, 7000, 3000, 8000})});
  const auto aside = Prose("aside", {4000, 8000, 9000, 9000});
  page.Add({aside, frame, TwoColumns(3000, 5000), Section({Wide("title", 1000, 2000)})});
  const auto linked = right->m_list.front().As<NupaLPara>();
  linked->LinkedPara = true;

  ConvertRFCToTruePage(*page.logPage);
  EXPECT_EQ(page.Outline(), "Band(Column(title)) Band(Column(left) Column(right)) Frame(boxed) aside");
  EXPECT_TRUE(linked->LinkedPara);

  aside->ExtendTop(1);  // now beside the frame
  ConvertRFCToTruePage(*page.logPage);
  EXPECT_EQ(page.Outline(), "title left right Frame(boxed) aside");
  EXPECT_EQ(left->m_anchorType, L_FLOW_THROUGH);
  EXPECT_FALSE(linked->LinkedPara);
}

TEST_F(ReadingOrder, FreeObjectsAreAnchoredInTheSectionAtTheirHeight) {
  const auto upper = Wide("upper", 1000, 2000);
  const auto lower = Wide("lower", 4000, 5000);
  const auto picture = page.Picture("picture", {1000, 2500, 2000, 3500});
  const auto line = page.RuleLine("line", {1000, 3700, 9000, 3710});
  const auto stub = page.RuleLine("stub", {1000, 3700, 1399, 3710});
  const auto inGap = page.RuleLine("gap", {1000, 5500, 9000, 5510});
  page.Add({TwoColumns(6000, 7000), Section({upper, lower}), picture, line, stub, inGap});

  AttachObjectsToMultiColumns(*page.logPage);
  EXPECT_EQ(picture->m_anchor, upper);
  EXPECT_EQ(line->m_anchor, lower);
  EXPECT_FALSE(stub->m_anchor);
  EXPECT_EQ(inGap->m_anchor, upper->m_list.front());

  line->m_anchor = inGap->m_anchor = nullptr;
  lower->m_list.front().As<NupaLPara>()->m_Format.set |= L_PF_DROPCAP;
  left->m_list.front().As<NupaLPara>()->m_Format.set |= L_PF_SPACEBEFORE;
  AttachObjectsToMultiColumns(*page.logPage);
  EXPECT_EQ(line->m_anchor, upper);
  EXPECT_EQ(inGap->m_anchor, left->m_list.front());
}

TEST_F(ReadingOrder, ArticleHasHeadersBodyAndFootersButNoGroupForAFrameInAColumn) {
  rod.m_footerNodes = {Wide("foot", 14000, 14500)};
  rod.m_headerNodes = {Prose("east", {8000, 100, 9000, 500}), Prose("west", {1000, 100, 2000, 500})};
  for (const NodeList& list : {rod.m_footerNodes, rod.m_headerNodes}) {
    for (const NupaNodePtr& area : list) area->m_sign |= SGN_HeaderORFooter;
    page.Add(list);
  }
  page.Add({Section({Wide("a", 1000, 2000), page.Frame({Wide("b", 2000, 3000)}), Wide("c", 3000, 4000)}),
            page.Frame({TwoColumns(5000, 6000)})});
  page.Text("unused", {1, 1, 2, 2});
  const std::string zones = Zones();

  CreateArticleView(*page.logPage, rod.m_headerNodes, rod.m_footerNodes);

  EXPECT_EQ(Reading(), "header(west) header(east) a c frame(left right) footer(foot)");
  EXPECT_EQ(Zones(), zones);  // one of them is not read
  EXPECT_TRUE(rod.m_headerNodes.empty() && rod.m_footerNodes.empty());
}

}  // namespace
