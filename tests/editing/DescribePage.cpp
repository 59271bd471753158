/*
 * Turns a page's node tree into indented text, one line per node, except that adjoining text runs
 * in the same format share a line. The work has two passes: the constructor walks the tree,
 * sorting siblings and giving nodes their numbers, and Text() then prints the recorded list. Since
 * numbering is complete before printing starts, a line can refer by name to a node that is printed
 * further down. Each fragment brings its own leading space, so pieces can be joined or left out
 * freely.
 */
#include <map>

#include "EditSession.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLCrossRef.h"
#include "Nupa/logical/NupaLFieldCode.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "dibrel/Format.h"
#include "dibrel/Strings.h"

namespace {

// The store keeps an order only within each of its lists, and none for words and cells.
std::tuple<int, int, int> OrderKey(const NupaNodePtr& node) {
  // These types share rank 0, so the stable sort leaves them in list order, mixed as they were.
  constexpr NodeTypeMask kLayout{NodeType::Area,     NodeType::Column, NodeType::MultiColumn, NodeType::Frame,
                                 NodeType::RuleLine, NodeType::Para,   NodeType::Table,       NodeType::Picture};
  const int type = static_cast<int>(node->GetType());
  // Must come before the final return, which would give a frame rank 0. An extra frame is ranked
  // by its own type instead, so its place among the layout nodes does not show.
  if (const NupaLFramed* frame = node->As<NupaLFramed>(); frame && frame->m_extraFrame) return {type, 0, 0};
  if (const NupaLCell* cell = node->As<NupaLCell>()) return {type, cell->m_rowRange.low, cell->m_colRange.low};
  if (node.Is(NodeType::PCell)) return {type, node->Box().top, node->Box().left};
  if (node.Is(NodeType::PWordInfo)) return {type, node->m_Range.low, node->m_Range.high};
  return {kLayout.Contains(node->GetType()) ? 0 : type, 0, 0};
}

std::string Describe(const tagRECT& rect) {
  return StrFormat(" (%d,%d,%d,%d)", rect.left, rect.top, rect.right, rect.bottom);
}

class PageDescription {
 public:
  // Keeps a reference into the page, so m_physPage must be set and must outlive this object.
  explicit PageDescription(const NupaPageHeader& page) : m_physPage(*page.m_physPage) { Number(page.Self(), 0); }

  std::string Text() const {
    std::string text;
    for (auto entry = m_nodes.begin(); entry != m_nodes.end(); ++entry) {
      const auto& [node, depth] = *entry;
      std::string attributes;
      if (const auto* run = node->As<NupaTextRun>()) {
        // The store keeps a format for each letter, not where one run ends and the next begins, and reads neighbours
        // apart as its last reader asked: those in the same format are one.
        _LS_COUNTRANGE range = run->m_Range;
        // Steps the outer iterator past the merged runs, while node and run stay on the first one.
        // Runs [0,4), [4,9) and [9,12) in one format print once, as [0,12).
        for (; std::next(entry) != m_nodes.end() && ContinuesRun(*run, depth, range, *std::next(entry)); ++entry) {
          range.high = std::next(entry)->first->m_Range.high;
        }
        attributes = Letters(range) + RunFormat(*run);
      } else {
        attributes = Attributes(*node);
      }
      text += std::string(2 * depth, ' ') + Name(node) + Shape(*node) + attributes + '\n';
    }
    return text;
  }

 private:
  void Number(const NupaNodePtr& node, int depth) {
    // Returning before the node is recorded drops its subtree too. A run shows its font by name in
    // RunFormat.
    if (node.Is(NodeType::PFont) || node.Is(NodeType::Font)) return;
    m_nodes.emplace_back(node, depth);
    // Numbers start at 1 for each type. Runs all get 0 and leave the counts alone, because a
    // number would depend on how the text happened to be split.
    m_numbers[node] = node.Is(NodeType::TextRun) ? 0 : ++m_counts[node->GetType()];
    // The store keeps a line's range and box, not its runs.
    if (node.Is(NodeType::TextLine)) return;
    // Sorting works on this local vector, so the page's own list keeps its order.
    std::vector<NupaNodePtr> children = NodesOf(node->m_list);
    std::ranges::stable_sort(children, {}, OrderKey);
    for (const NupaNodePtr& child : children) Number(child, depth + 1);
  }

  // Nothing for a node that is not on the page.
  std::string Name(const NupaNodePtr& node) const {
    // The number map doubles as the test for being on the page, so a link to a node that the walk
    // skipped adds nothing to the line.
    return m_numbers.contains(node) ? StrFormat(" %s%d", node->GetClassName(), m_numbers.at(node)) : "";
  }

  static std::string Shape(const NupaNode& node) {
    constexpr NodeTypeMask kShapeless{NodeType::Cell, NodeType::RuleLine, NodeType::CrossRef, NodeType::Group};
    if (kShapeless.Contains(node.GetType()) || !node.m_shape.IsSet()) return "";
    std::string text;
    for (const tagRECT& rect : node.m_shape.rects) text += Describe(rect);
    return text;
  }

  // The two runs could be read as one: the second begins where the first ends, on the same level, in the same format.
  static bool ContinuesRun(const NupaTextRun& run, int depth, const _LS_COUNTRANGE& range,
                           const std::pair<NupaNodePtr, int>& next) {
    const auto* nextRun = next.first->As<NupaTextRun>();
    // The list is in walk order, so an equal depth in the very next entry means the next child of
    // the same parent. The range passed in is the merged one, so its high end moves on while the
    // format is still compared with the first run's.
    return nextRun && next.second == depth && nextRun->m_Range.low == range.high &&
           static_cast<const _LS_CHARACTERFORMAT&>(nextRun->m_charFormat) == run.m_charFormat &&
           RunFormat(*nextRun) == RunFormat(run) && nextRun->m_charStyle.get() == run.m_charStyle.get();
  }

  std::string Letters(const NupaNode& node) const { return Letters(node.m_Range); }
  std::string Letters(const _LS_COUNTRANGE& range) const {
    const auto [low, high] = range;
    uint32_t sum = 0;
    for (const _LS_LETTER& letter : m_physPage.m_letterArray.Slice(low, high)) {
      const bool hasFont = static_cast<bool>(m_physPage.FindPFont(letter.pFontLocalId));
      // Multiplying by 31 makes the order of letters count: letters adding 5 and then 7 give 5 *
      // 31 + 7 = 162, printed as a2, and the reverse gives 222, or de. Unsigned overflow just
      // wraps, and an empty range gives 0. Only whether the font id resolves goes in, so
      // renumbered ids leave the sum unchanged.
      sum = sum * 31 + letter.l + letter.t + letter.r + letter.b + letter.makeUp + hasFont;
    }
    return StrFormat(" '%s' #%x", Utf8Str(m_physPage.m_letterArray.Text(low, high)), sum);
  }

  // The first matching type decides the text, and a type with no branch here adds nothing.
  std::string Attributes(const NupaNode& node) const {
    if (const auto* zone = node.As<NupaPZone>()) {
      const bool hasText = IsPlainTextZone(zone->m_zoneType) || IsTableZone(zone->m_zoneType);
      return StrFormat(" type %d reads %d/%d/%d", zone->m_zoneType, zone->m_filter, zone->m_fillingMethod,
                       zone->m_recognitionModule) +
             Name(zone->m_pArea) + (hasText ? StrFormat(" [%d,%d)", node.m_Range.low, node.m_Range.high) : "");
    }
    if (node.Is(NodeType::PCell)) return StrFormat(" [%d,%d)", node.m_Range.low, node.m_Range.high);
    if (const auto* word = node.As<NupaPWordInfo>()) {
      return Letters(node) + StrFormat(" %d readings", word->m_alternativeWords.size());
    }
    if (const auto* area = node.As<NupaLArea>()) {
      return StrFormat(" type %d", area->m_Type) + Name(area->m_pZone) + Name(area->m_anchor);
    }
    if (const auto* frame = node.As<NupaLFramed>()) {
      return StrFormat(" colour %x border %d extra %d", frame->m_backgroundColor, frame->HasDecoration(),
                       frame->m_extraFrame) +
             Name(frame->m_anchor);
    }
    if (const auto* line = node.As<NupaLRuleLine>()) {
      // Start and end points fill the rectangle's four places as they are, so the direction of the
      // line shows. Shape() leaves rule lines out.
      return Describe(
                 {line->m_startPosition.x, line->m_startPosition.y, line->m_endPosition.x, line->m_endPosition.y}) +
             StrFormat(" width %d", line->m_lineAttr.width);
    }
    if (const auto* paragraph = node.As<NupaLPara>()) {
      const NupaParaFormat& format = paragraph->m_Format;
      // A value whose field bit is clear prints as 0, whatever the member holds, so leftovers
      // cannot make two descriptions differ.
      const auto ifSet = [&format](uint32_t field, int32_t value) { return format.Has(field) ? value : 0; };
      const _LS_BULLETS& bullets = format.bullets;
      return StrFormat(" space %d/%d indent %d", ifSet(L_PF_SPACEBEFORE, format.spaceBefore),
                       ifSet(L_PF_SPACEAFTER, format.spaceAfter), ifSet(L_PF_LEFTINDENT, format.leftIndent)) +
             (bullets.type == L_BULT_NONE
                  ? ""
                  : StrFormat(" list %d/%d from %d", bullets.type, bullets.bulletsLevel, bullets.restart)) +
             Name(paragraph->m_para2Link);
    }
    if (const auto* line = node.As<NupaLTextLine>()) {
      return StrFormat(" [%d,%d)", line->m_Range.low, line->m_Range.high) + Describe(line->m_shape.boundingRect);
    }
    if (const auto* link = node.As<NupaLCrossRef>()) return Letters(node) + ' ' + Utf8Str(link->m_URL);
    if (const auto* field = node.As<NupaLFieldCode>()) {
      return Letters(node) + StrFormat(" type %d", field->m_fieldCodeType);
    }
    if (const auto* table = node.As<NupaLTable>()) {
      return StrFormat(" %dx%d", table->m_grid.rows, table->m_grid.columns) + Names(table->m_pTables);
    }
    if (const auto* picture = node.As<NupaLPicture>()) return StrFormat(" indent %d", picture->m_leftIndent);
    if (const auto* group = node.As<NupaLGroup>()) {
      // Members appear by name only; their own lines come from their place in the tree.
      return StrFormat(" type %d:", group->m_groupType) + Names(group->m_groupLikeList);
    }
    return "";
  }

  // Used both for printing and by ContinuesRun, so a field added here also keeps runs apart when
  // it differs. A run without a font gets an empty name.
  static std::string RunFormat(const NupaTextRun& run) {
    const NupaCharFormat& format = run.m_charFormat;
    const Ref<NupaLFont> font = run.m_font.As<NupaLFont>();
    return StrFormat(" set %x size %d style %x colours %x/%x %s", format.set, format.fontSize, format.fontStyle,
                     format.foregroundColor, format.backgroundColor, font ? Utf8Str(font->m_fontAttr.name) : "");
  }

  std::string Names(const NodeList& nodes) const {
    std::string text;
    for (const NupaNodePtr& node : nodes) text += Name(node);
    return text;
  }

  const NupaPhysPage& m_physPage;
  // Nodes in walk order with their depth, which Text() needs for indentation and merging.
  std::vector<std::pair<NupaNodePtr, int>> m_nodes;
  std::map<NupaNodePtr, int> m_numbers;
  // The last number given out for each type.
  std::map<NodeType, int> m_counts;
};

}  // namespace

std::string DescribePage(const NupaPageHeader& page) { return PageDescription(page).Text(); }
