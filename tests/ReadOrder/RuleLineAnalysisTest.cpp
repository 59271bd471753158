/*
 * Checks the steps that turn rule lines, pictures and coloured boxes into frames, mostly by
 * comparing the outline of the resulting node list as text. AboveBody puts the given nodes and a
 * far lower body text into one frame; After then runs a single step on it with a fresh index,
 * while Analysed runs AnalyseRuleLines and keeps the frame in main. Outlines show list order
 * rather than position, so a new frame often follows body. Many expectations come in pairs on
 * either side of a limit, one twip or one letter apart.
 */
#include "DetectorFixture.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/table/NupaLPicture.h"
#include "ReadOrder/rulelines/AnalyseColoredFrame.h"
#include "ReadOrder/rulelines/AnalyseRuleLines.h"
#include "ReadOrder/rulelines/DetectPictureCaptions.h"
#include "ReadOrder/rulelines/DetectSplitPictures.h"
#include "ReadOrder/rulelines/ExtendAllFramesAndPictures.h"
#include "ReadOrder/rulelines/FrameGrowthScore.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/rulelines/JoinRuleLineChains.h"

namespace {

using testing::IsEmpty;

class RuleLineAnalysis : public DetectorFixture {
 protected:
  // The nodes in a frame, with body text far below them.
  Ref<NupaLFramed> AboveBody(NodeList nodes) {
    // The body keeps the frame from consisting of the tested nodes alone. Four lines around all of
    // a frame's content make no new frame, as the last check of
    // NoBoxIsMadeOfLinesAloneOfAWholeFrameOrTooDeep shows.
    nodes.push_back(page.Lines("body", {500, 10000, 11500, 15000}, 20));
    return page.Frame(nodes);
  }

  // The outline of the frame's children after the step.
  std::string After(void (*step)(NupaLFramed&, NupaNodeShapeObject&), const NodeList& nodes) {
    const Ref<NupaLFramed> frame = AboveBody(nodes);
    NupaNodeShapeObject shapes = IndexNodes(*frame, frame->m_list);
    step(*frame, shapes);
    return page.OutlineOf(frame->m_list);
  }

  std::string Analysed(const NodeList& nodes, int depth = 0) {
    // Held in a member so that the tree outlives the call: tests look at m_Parent of their nodes
    // afterwards. A second call replaces it.
    main = AboveBody(nodes);
    AnalyseRuleLines(rod, main, depth);
    EXPECT_THAT(page.Findings(*main), IsEmpty());
    return page.OutlineOf(main->m_list);
  }

  // The lines are 10 thick and lie inside box, so their union is exactly box. They go behind the
  // content as top, bottom, left, right, the order that outlines show when no frame is made.
  NodeList Boxed(const tagRECT& box, NodeList content) {
    content.push_back(page.RuleLine("top", {box.left, box.top, box.right, box.top + 10}));
    content.push_back(page.RuleLine("bottom", {box.left, box.bottom - 10, box.right, box.bottom}));
    content.push_back(page.RuleLine("left", {box.left, box.top, box.left + 10, box.bottom}));
    content.push_back(page.RuleLine("right", {box.right - 10, box.top, box.right, box.bottom}));
    return content;
  }

  Ref<NupaLArea> SteppedPicture() {
    const Ref<NupaLArea> picture = page.Picture("picture", {1000, 1000, 4000, 4000});
    // An L shape: the full width down to 2500, then the left half. The corner from 2500 to 4000
    // both ways is open, though the bounding box still covers it.
    Reshape(*picture, {{1000, 1000, 4000, 2500}, {1000, 2500, 2500, 4000}});
    return picture;
  }

  Ref<NupaLFramed> main;
};

TEST_F(RuleLineAnalysis, TextOnAPictureMakesAFrameAndInnerPicturesGo) {
  const auto picture = page.Picture("picture", {1000, 1000, 5000, 5000});
  const auto twin = page.Picture("twin", {1000, 1000, 5000, 5000});
  const auto text = page.Text("text", {2000, 2000, 4000, 3000});
  const auto twinZone = twin->m_pZone;
  text->m_backgroundColor = 0x808080;

  EXPECT_EQ(Analysed({picture, twin, text}), "body Frame(picture text)");
  EXPECT_TRUE(text->m_Parent.As<NupaLFramed>()->HasFlag(LFT_TextOnImage));
  EXPECT_EQ(picture->m_areaType, LAT_ImageUnderText);
  EXPECT_EQ(text->m_areaType, LAT_OnImage);
  EXPECT_EQ(text->m_backgroundColor, L_C_DefBackground);
  EXPECT_FALSE(twinZone->m_Parent);
}

TEST_F(RuleLineAnalysis, TextThatSticksOutOnlyMarksThePicture) {
  const auto picture = page.Picture("picture", {1000, 1000, 5000, 5000});
  EXPECT_EQ(Analysed({picture, page.Text("text", {2000, 2000, 5001, 3000})}), "picture text body");
  EXPECT_EQ(picture->m_areaType, LAT_OverlappedImage);
}

TEST_F(RuleLineAnalysis, AnIrregularBackdropIsStretchedOverAllTheFrame) {
  const auto picture = SteppedPicture();
  const auto frame = MainFrame({picture, page.Text("text", {2000, 2000, 4500, 3000})});
  AnalyseRuleLines(rod, frame);

  EXPECT_EQ(page.Outline(), "Main(Frame(picture text))");
  // The text reaches to 4500 and the picture down to 4000, so the frame's box is 1000, 1000, 4500,
  // 4000. Area, zone and inner picture must all get this plain rectangle, or they would disagree
  // about the open corner.
  const NupaShape whole(tagRECT{1000, 1000, 4500, 4000});
  EXPECT_EQ(picture->m_shape, whole);
  EXPECT_EQ(picture->m_pZone->m_shape, whole);
  EXPECT_EQ(FindFirstNode<NupaLPicture>(*picture)->m_imageShape, whole);
}

TEST_F(RuleLineAnalysis, StacksPairsOfCloseAndEquallyWideAreas) {
  const auto withLower = [&](const tagRECT& box) {
    return Analysed({page.Text("a", {1000, 1000, 4000, 2000}), page.Text("b", box)});
  };
  // A gap of 99 and a left edge 99 off still stack; the next two calls fail by a gap of 100, and
  // by an offset of 100 with a gap of 50.
  EXPECT_EQ(withLower({1099, 2099, 4000, 3000}), "body Column(a b)");
  EXPECT_EQ(withLower({1000, 2100, 4000, 3000}), "a b body");
  EXPECT_EQ(withLower({1100, 2050, 4000, 3000}), "a b body");
  EXPECT_EQ(Analysed({page.Text("a", {1000, 1000, 4000, 2000}), page.Text("b", {1000, 2050, 4000, 3000}),
                      page.Text("c", {1000, 3050, 4000, 4000})}),
            "c body Column(a b)");
}

TEST_F(RuleLineAnalysis, MarksKnockedAreasAndTheirInsets) {
  const auto knocked = page.Text("knocked", {1000, 1000, 4000, 4000});
  Reshape(*knocked, {{1000, 1000, 4000, 2500}, {1000, 2500, 2500, 4000}});
  knocked->m_pZone->m_shape = knocked->m_shape;
  const auto inset = page.Text("inset", {2700, 2700, 4000, 4000});
  const auto apart = page.Text("apart", {5000, 1000, 8000, 4000});
  Analysed({knocked, inset, apart});

  EXPECT_EQ(knocked->m_areaType, LAT_Knocked);
  EXPECT_EQ(inset->m_areaType, LAT_Inset);
  EXPECT_EQ(apart->m_areaType, 0u);
}

TEST_F(RuleLineAnalysis, ACaptionIsOneWideLineCloseBelowAPicture) {
  const auto isCaption = [&](const tagRECT& box, int lines, NodeList others = {}) {
    others.insert(others.end(), {page.Picture("picture", {3000, 1000, 5000, 3000}), page.Lines("text", box, lines)});
    return After(DetectPictureCaptions, others).ends_with("body Frame(picture text)");
  };
  // The picture spans 3000 to 5000 and ends at 3000. This caption is at three limits at once: 400
  // below, 100 out on the left and 500 wide. The next four calls break one condition apiece, by a
  // gap of 401, an offset of 101, a width of 499 and a second line.
  EXPECT_TRUE(isCaption({2900, 3400, 3400, 3600}, 1));
  EXPECT_FALSE(isCaption({2900, 3401, 3400, 3600}, 1));
  EXPECT_FALSE(isCaption({2899, 3400, 3400, 3600}, 1));
  EXPECT_FALSE(isCaption({2900, 3400, 3399, 3600}, 1));
  EXPECT_FALSE(isCaption({2900, 3400, 3400, 3600}, 2));
  EXPECT_FALSE(isCaption({3000, 3200, 4000, 3400}, 1, {page.Text("other", {4500, 3300, 6000, 4000})}));
  // A long line vetoes also from beside the pair.
  EXPECT_FALSE(isCaption({3000, 3200, 4000, 3400}, 1, {page.RuleLine("line", {5100, 3100, 7100, 3110})}));
  EXPECT_TRUE(isCaption({3000, 3200, 4000, 3400}, 1, {page.RuleLine("line", {5100, 3100, 7099, 3110})}));
}

TEST_F(RuleLineAnalysis, ASplitPictureGrowsOverLabelsButNotOverProse) {
  // Growth goes in a chain. The label overlaps the picture's box and widens it from 4000 to 4500,
  // which reaches the further text at 4200 and widens it to 4800. The inner line then lies within
  // the box, while the crossing one runs on to 6000 and stays out.
  EXPECT_EQ(After(DetectSplitPictures,
                  {SteppedPicture(), page.RuleLine("inner", {2600, 3800, 4400, 3810}),
                   page.RuleLine("crossing", {2600, 3900, 6000, 3910}), page.Text("label", {3000, 3000, 4500, 3300}),
                   page.Text("further", {4200, 1000, 4800, 1300})}),
            "crossing body Frame(picture label further inner)");

  // 600,000 square twips of it lie outside the picture's box.
  const auto withLetters = [&](int letters) {
    return After(DetectSplitPictures, {SteppedPicture(), page.Lines("text", {3400, 3000, 4600, 4000}, 1, letters)});
  };
  EXPECT_EQ(withLetters(249), "body Frame(picture text)");
  EXPECT_EQ(withLetters(250), "picture text body");
}

TEST_F(RuleLineAnalysis, FourLinesMakeAFrameAlsoWithinAnotherAndStayInItInPositionOrder) {
  const auto text = page.Text("text", {2200, 2200, 3800, 2800});
  // The text beside travels in the inner box's node list but lies to its right, from 5000, so the
  // outer frame must get it: position decides, not list order.
  NodeList content = Boxed({2000, 2000, 4000, 3000}, {text, page.Text("beside", {5000, 2000, 7000, 3000})});
  NodeList nodes = Boxed({1000, 1000, 8000, 4000}, {});
  nodes.splice(nodes.end(), content);

  EXPECT_EQ(Analysed(nodes), "body Frame(top left right beside bottom Frame(top left right text bottom))");
  EXPECT_FALSE(text->m_Parent->HasDecoration());
}

TEST_F(RuleLineAnalysis, NoBoxIsMadeOfLinesAloneOfAWholeFrameOrTooDeep) {
  const auto boxedText = [&] { return Boxed({1000, 1000, 4000, 3000}, {page.Text("text", {1200, 1200, 3800, 2800})}); };
  EXPECT_EQ(Analysed(Boxed({1000, 1000, 4000, 3000}, {})), "top bottom left right body");
  EXPECT_EQ(Analysed(boxedText(), 10), "body Frame(top left right text bottom)");
  EXPECT_EQ(Analysed(boxedText(), 11), "text top bottom left right body");

  // Without body the four lines enclose all that the main frame holds, and no second frame is put
  // inside it.
  AnalyseRuleLines(rod, MainFrame(boxedText()));
  EXPECT_EQ(page.Outline(), "Main(text top bottom left right)");
}

TEST_F(RuleLineAnalysis, ACornerThatGrowsIntoBodyTextIsNoBox) {
  const auto withLetters = [&](int letters) {
    // The two lines give a corner from 1000, 1000 to 3000, 2000. The text sticks out to 3500, and
    // it takes this growth to reach the long text at 3200, 1950. At 251 letters the whole frame is
    // given up, not merely the long text.
    return Analysed({page.Text("text", {1100, 1100, 3500, 1900}),
                     page.Lines("long", {3200, 1950, 6000, 3000}, 1, letters),
                     page.RuleLine("top", {1000, 1000, 3000, 1010}), page.RuleLine("left", {1000, 1000, 1010, 2000})});
  };
  EXPECT_EQ(withLetters(250), "body Frame(top left text long)");
  EXPECT_EQ(withLetters(251), "text long top left body");
}

TEST_F(RuleLineAnalysis, LinesAlongAFrameJoinItUnlessTheyStandMidway) {
  const auto chained = [&](NodeList nodes) {
    nodes.push_back(page.Frame({page.Text("text", {2000, 1000, 4000, 3000})}));
    const Ref<NupaLFramed> frame = AboveBody(nodes);
    NupaNodeShapeObject shapes = IndexNodes(*frame, frame->m_list);
    const auto all = CollectNodes<NupaLRuleLine>(*frame);
    // The step removes joined lines from this list, so the part after the bar names those that are
    // left over.
    RuleLineList lines(all.begin(), all.end());
    JoinRuleLineChains(*frame, shapes, lines);
    return page.OutlineOf(frame->m_list) + " | " + page.OutlineOf(lines);
  };
  const auto line = [&](const char* name, int x, int top = 1000) {
    return page.RuleLine(name, {x, top, x + 10, 3000});
  };
  EXPECT_EQ(chained({line("far", 4200), line("near", 4100)}), "Frame(text far near) body | ");
  EXPECT_EQ(chained({line("short", 4100, 1300)}), "short Frame(text) body | short");
  // The line stands 120 from the frame and 160 from the other text, too evenly between them. With
  // 170 on the far side, in the next call, it joins the frame.
  EXPECT_EQ(chained({line("line", 4120), page.Text("other", {4290, 1000, 6000, 3000})}),
            "line other Frame(text) body | line");
  EXPECT_EQ(chained({line("line", 4120), page.Text("other", {4300, 1000, 6000, 3000})}),
            "other Frame(text line) body | ");
}

TEST_F(RuleLineAnalysis, ParallelLinesFrameWhatStandsAloneBetweenThem) {
  const auto between = [&](int lowerLeft, NodeList nodes = {}) {
    nodes.insert(nodes.end(),
                 {page.RuleLine("upper", {2000, 1000, 6000, 1010}), page.Text("text", {2000, 1200, 6000, 2800}),
                  page.RuleLine("lower", {lowerLeft, 3000, 6000, 3010})});
    return Analysed(nodes);
  };
  EXPECT_EQ(between(2099), "body Frame(upper text lower)");
  EXPECT_EQ(between(2100), "upper text lower body");
  EXPECT_EQ(between(2000, {page.Text("beside", {7000, 1200, 9000, 2800})}), "beside upper text lower body");
}

TEST_F(RuleLineAnalysis, OnlyAPlainFrameGrowsAndItStopsAtProse) {
  const auto grown = [&](const Ref<NupaLFramed>& frame) {
    // The icon is 50 right of the frame and sits in a column of its own; when the frame takes it,
    // the emptied column goes too.
    const auto column = page.Column({page.Picture("icon", {4050, 1000, 4500, 2000})});
    const auto container = AboveBody({frame, column});
    ExtendAllFramesAndPictures(*container);
    return page.OutlineOf(container->m_list);
  };
  const auto content = [&] { return NodeList{page.Picture("picture", {1000, 1000, 4000, 3000})}; };
  EXPECT_EQ(grown(page.Frame(content())), "Frame(picture icon) body");
  EXPECT_EQ(grown(page.BorderedFrame(content())), "Frame(picture) Column(icon) body");
}

TEST_F(RuleLineAnalysis, GrowthIsPenalisedForDistanceSizeAndWords) {
  const tagRECT frame{1000, 1000, 4000, 3000};
  const auto score = [&](const NupaNodePtr& node) {
    return ScoreFrameGrowth(NupaShape(frame), NupaShape(Union(frame, node->Box())), {node});
  };
  // The frame ends at 3000, so the gap is 500 and costs nothing; 501 costs 10. The third line ends
  // at 4400, a gap of 1390 that also raises the height from 2000 to 3400, which leaves 78.
  EXPECT_EQ(score(page.RuleLine("line", {1000, 3500, 4000, 3510})), 100);
  EXPECT_EQ(score(page.RuleLine("line", {1000, 3501, 4000, 3511})), 90);
  EXPECT_EQ(score(page.RuleLine("line", {1000, 4390, 4000, 4400})), 100 - 20 - 2);

  const auto label = page.Lines("label", {2000, 3050, 3000, 3250}, 1, 4);
  EXPECT_EQ(score(label), 50);
  // Turning the four letters into digits in place shows that the lost 50 came from the letters:
  // position and size are unchanged.
  for (_LS_LETTER& letter : FindFirstNode<NupaLTextLine>(*label)->m_letters) letter.charCode = u'7';
  EXPECT_EQ(score(label), 100);
}

TEST_F(RuleLineAnalysis, ColouredBoxesGatherWhatLiesOnAndNearThem) {
  const auto shaded = [&](const char* name, const tagRECT& box) {
    const Ref<NupaLFramed> frame = page.Named(name, page.Frame(box, {}));
    frame->m_backgroundColor = 0xC0C0C0;
    return frame;
  };
  const auto gathered = [&](NodeList nodes) {
    nodes.push_front(shaded("box", {1000, 1000, 3000, 3000}));
    const auto frame = AboveBody(nodes);
    AnalyseColoredFrame(rod, frame);
    return page.OutlineOf(frame->m_list);
  };
  EXPECT_EQ(gathered({page.Lines("text", {2000, 2000, 4000, 4000}, 1, 250)}), "body Frame(box() text)");
  EXPECT_EQ(gathered({page.Lines("text", {2000, 2000, 4000, 4000}, 1, 251)}), "box() text body");
  EXPECT_EQ(gathered({page.Column({page.Text("text", {2000, 2000, 2500, 2500})})}), "box() Column(text) body");
  // The gap to the right is 299 here and 300 in the next call. The gap of 400 downwards doesn't
  // prevent the join.
  EXPECT_EQ(gathered({shaded("near", {3299, 3400, 5000, 5000})}), "body Frame(box() near())");
  EXPECT_EQ(gathered({shaded("far", {3300, 3400, 5000, 5000})}), "box() far() body");
}

TEST_F(RuleLineAnalysis, AColouredObjectWithoutABoxIsNoNeighbourOfARegion) {
  const auto shaded = [&](const char* name, const tagRECT& box) {
    const Ref<NupaLFramed> frame = page.Named(name, page.Frame(box, {}));
    frame->m_backgroundColor = 0xC0C0C0;
    return frame;
  };
  // Box and near are 100 apart and must still find each other, with the unset one listed between
  // them.
  const auto frame = AboveBody(
      {shaded("box", {100, 100, 300, 300}), shaded("unset", kUnsetRect), shaded("near", {400, 100, 600, 300})});
  AnalyseColoredFrame(rod, frame);
  EXPECT_EQ(page.OutlineOf(frame->m_list), "unset() body Frame(box() near())");
}

}  // namespace
