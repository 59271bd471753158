/*
 * Builds layout trees by hand on a page header with one physical and one logical page. Areas get a
 * zone on the physical page but no parent; containers then take nodes in and fit their shape to
 * them, and Add hangs the finished ones below the logical page. Names are kept by node serial
 * number, and both the outlines and the check findings read them from there.
 */
#include "support/LayoutBuilder.h"

#include "Nupa/diag/NodeCheck.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLPicture.h"

// The initialisers follow the declaration order in the class: the node owner exists before the
// first node, and the header before the pages that are fetched from it.
LayoutBuilder::LayoutBuilder(_LS_SIZE pageSize)
    : header(MakeNode<NupaPageHeader>()),
      physPage(header->GetOrCreatePhysPage()),
      image(CreateChildNode<NupaPImage>(*physPage)),
      logPage(header->GetOrCreateLogPage()) {
  header->SetStorage(&m_storage);
  physPage->m_PageSize = logPage->m_PageSize = pageSize;
}

LayoutBuilder::~LayoutBuilder() = default;

Ref<NupaLArea> LayoutBuilder::Area(const std::string& name, const tagRECT& box, _LE_ZONETYPE zoneType) {
  // The suffix keeps zone and area apart wherever a finding names them.
  const Ref<NupaPZone> zone = Named(name + ".zone", CreateChildNode<NupaPZone>(*physPage));
  zone->m_zoneType = zoneType;
  zone->m_shape = NupaShape(box);
  zone->m_pImage = image;
  zone->m_language = 0;
  if (!IsPictureZone(zoneType)) zone->m_txtDirection = L_TD_LEFT_TO_RIGHT;

  const Ref<NupaLArea> area = Named(name, MakeNode<NupaLArea>());
  area->SetAttachedZone(zone);
  return area;
}

Ref<NupaLArea> LayoutBuilder::Text(const std::string& name, const tagRECT& box) { return Area(name, box, L_ZONE_TEXT); }

Ref<NupaLArea> LayoutBuilder::Picture(const std::string& name, const tagRECT& box) {
  const Ref<NupaLArea> area = Area(name, box, L_ZONE_GRAPHIC);
  CreateChildNode<NupaLPicture>(*area)->m_shape = NupaShape(box);
  return area;
}

Ref<NupaLArea> LayoutBuilder::Lines(const std::string& name, const tagRECT& box, int lineCount, int lettersPerLine) {
  const Ref<NupaLArea> area = Text(name, box);
  // The bottom of one line and the top of the next come from the same sum, so rounding leaves no
  // gap. A box from 100 to 200 with three lines is cut at 133 and 166 and ends at exactly 200.
  // With no lines the division is never reached.
  const auto topOf = [&](int line) { return box.top + Height(box) * line / lineCount; };
  for (int line = 0; line < lineCount; ++line) {
    AddLine(*area, {box.left, topOf(line), box.right, topOf(line + 1)}, lettersPerLine);
  }
  return area;
}

Ref<NupaLTextLine> LayoutBuilder::AddLine(NupaLArea& area, const tagRECT& box, int letters) {
  const Ref<NupaLTextLine> line = CreateChildNode<NupaLTextLine>(area);
  line->m_shape = line->m_pdShape = NupaShape(box);
  line->m_BaseLine = box.bottom;
  line->m_letterCount = line->m_charNumber = letters;
  // Taken before the letters are appended to the page below. With 40 letters already there, a line
  // of 40 gets 40 to 80, where 80 is one past its last letter.
  line->m_Range = {physPage->m_letterArray.Count(), physPage->m_letterArray.Count() + letters};
  const auto leftOf = [&](int index) { return box.left + Width(box) * index / letters; };
  for (int index = 0; index < letters; ++index) {
    _LS_LETTER letter{leftOf(index), box.top, leftOf(index + 1), box.bottom, u'x'};
    // Measured from the letter's top, unlike the line's own baseline: a box from 100 to 130 gives
    // 30 here and 130 there. The height has to fit 16 bits.
    letter.baseLine = static_cast<int16_t>(Height(box));
    line->m_letters.push_back(letter);
  }
  physPage->m_letterArray.Append(line->m_letters);
  // Added up line by line, so the area's count stays the sum over its lines.
  area.m_charNumber += letters;
  return line;
}

Ref<NupaLRuleLine> LayoutBuilder::RuleLine(const std::string& name, const tagRECT& box) {
  const Ref<NupaLRuleLine> line = Named(name, MakeNode<NupaLRuleLine>());
  line->m_shape = NupaShape(box);
  // The shorter side is the thickness: a box 1000 wide and 20 high becomes a horizontal line of
  // 20. A square box counts as vertical.
  line->m_lineAttr = {L_LINE_SINGLE, std::min(Width(box), Height(box)), L_C_Black};
  line->SetEndPointsFromBox(Width(box) > Height(box));
  return line;
}

Ref<NupaLColumn> LayoutBuilder::Column(const NodeList& nodes) {
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  column->AddAreasGrowShape(nodes);
  return column;
}

Ref<NupaLMultiColumn> LayoutBuilder::Band(const NodeList& nodes) {
  const Ref<NupaLMultiColumn> band = MakeNode<NupaLMultiColumn>();
  for (const NupaNodePtr& node : nodes) {
    // The cast gives null for a node that isn't a column, and the node then joins the band as a
    // frame.
    if (const Ref<NupaLColumn> column = node.As<NupaLColumn>()) {
      band->AddColumnGrowShape(column);
    } else {
      band->AddFrameGrowShape(node);
    }
  }
  return band;
}

Ref<NupaLFramed> LayoutBuilder::Frame(const NodeList& nodes) {
  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  for (const NupaNodePtr& node : nodes) HandToContainer(*frame, node, nullptr);
  // Fitted once, after the last node is in.
  frame->RecalcShape();
  return frame;
}

Ref<NupaLFramed> LayoutBuilder::Frame(const tagRECT& box, const NodeList& nodes) {
  const Ref<NupaLFramed> frame = Frame(nodes);
  // Replaces the fitted shape, so the box may be larger or smaller than the content.
  frame->m_shape = NupaShape(box);
  return frame;
}

Ref<NupaLFramed> LayoutBuilder::BorderedFrame(const NodeList& nodes) {
  const Ref<NupaLFramed> frame = Frame(nodes);
  frame->m_border = {kThinLine, kThinLine, kThinLine, kThinLine};
  return frame;
}

void LayoutBuilder::Add(const NodeList& nodes) { AppendChildNodes(*logPage, nodes); }

std::string LayoutBuilder::NameOf(const NupaNode& node) const {
  // A given name wins over the type, for containers too: a named frame prints its name before the
  // brackets.
  if (const auto named = m_names.find(node.Serial()); named != m_names.end()) return named->second;
  if (node.Is<NupaLColumn>()) return "Column";
  if (node.Is<NupaLMultiColumn>()) return "Band";
  if (node.Is<NupaLFramed>()) return "Frame";
  return node.GetClassName();
}

std::string LayoutBuilder::Outline() const { return OutlineOf(logPage->m_list); }

// Recurses through OutlineOf, which calls back here for each child. An empty container prints as
// "Frame()".
std::string LayoutBuilder::Outline(const NupaNode& node) const {
  const bool isContainer = node.Is<NupaLColumn>() || node.Is<NupaLMultiColumn>() || node.Is<NupaLFramed>();
  return isContainer ? NameOf(node) + "(" + OutlineOf(node.m_list) + ")" : NameOf(node);
}

NodeCheckSetting LayoutBuilder::WithSideLists() {
  NodeCheckSetting setting;
  setting.sideListCheck = true;
  return setting;
}

std::vector<std::string> LayoutBuilder::Findings(NupaNode& root, NodeCheckSetting setting) const {
  // These two fields override what the caller passed; the rest of the setting, such as the side
  // list check, is kept.
  setting.includeTypes = {NodeType::Area, NodeType::Column, NodeType::MultiColumn, NodeType::Frame, NodeType::RuleLine};
  setting.skipOrphanFinding = true;
  CheckList findings;
  CheckNodeTree(root, setting, findings);

  std::vector<std::string> texts;
  for (const NupaCheckError& finding : findings) {
    std::string& text = texts.emplace_back(finding.message + ":");
    for (const NupaNodePtr& node : finding.nodes) text += " " + NameOf(*node);
  }
  return texts;
}
