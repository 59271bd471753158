#include "Nupa/base/NupaTextRun.h"

#include <iterator>
#include <set>

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/form/NupaLetterField.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"

namespace {

constexpr uint32_t kFieldsOfPhysicalFont = L_CF_ALL & ~(L_CF_CHARSPACING | L_CF_SCALE);
constexpr uint8_t kUprightSlant = 1;

NupaNodePtr OnlyLogicalFont(const NupaNodePtr& font) { return font.Is(NodeType::Font) ? font : nullptr; }

LetterArray* PageLetters(const NupaNode& node) {
  Ref<NupaPhysPage> page = node.FindAncestor<NupaPhysPage>();
  if (const Ref<NupaPageHeader> header = node.FindAncestor<NupaPageHeader>(); header && !page) {
    page = header->m_physPage;
  }
  return page ? &page->m_letterArray : nullptr;
}

LetterArray* IfFilled(LetterArray& letters) { return letters.empty() ? nullptr : &letters; }

// The nearest earlier sibling of the type.
NupaNodePtr FindPreviousSiblingOfType(const NupaNode& node, NodeType type) {
  NupaNodePtr previous;
  for (const NupaNodePtr& sibling : node.m_Parent->m_list) {
    if (sibling == &node) return previous;
    if (sibling.Is(type)) previous = sibling;
  }
  return nullptr;
}

bool IsLineWithParent(const NupaNode& node) { return node.Is(NodeType::TextLine) && node.m_Parent; }

}  // namespace

void NupaTextRun::ReleaseReferences() {
  m_font.reset();
  NupaNode::ReleaseReferences();
}

void NupaTextRun::ClearLinks() {
  m_font.reset();
  m_charStyle.reset();
  NupaNode::ClearLinks();
}

void NupaTextRun::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaTextRun> run = source.As<NupaTextRun>();
  if (!run) return;
  m_charFormat = run->m_charFormat;
  m_font = OnlyLogicalFont(run->m_font);
  m_charStyle = run->m_charStyle;
  m_cellHeight = run->m_cellHeight;
}

void NupaTextRun::SetBackgroundColor(uint32_t color) {
  m_charFormat.backgroundColor = color;
  m_charFormat.set |= L_CF_BACKGROUNDCOLOR;
}

void NupaTextRun::Assign(_LS_COUNTRANGE range, const _LS_CHARACTERFORMAT& format, LS_OBJID fontId,
                         LS_OBJID charStyleId) {
  m_Range = range;
  m_charFormat = format;
  if (!m_storage) return;
  m_font = m_storage->FindNode(fontId);
  m_charStyle = m_storage->FindNode(charStyleId);
}

void NupaTextRun::SetFromPhysicalFont(const NupaPFont& physicalFont, const NupaNodePtr& logicalFont) {
  m_font = OnlyLogicalFont(logicalFont);
  m_fontFlag = physicalFont.m_trustedFontSize;

  const _LS_PFONT& measured = physicalFont.m_pFont;
  m_charFormat.set = kFieldsOfPhysicalFont;
  m_charFormat.fontSize = measured.highLetterSize;
  m_charFormat.fontStyle = (measured.boldness ? L_FS_BOLD : 0) | (measured.slant > kUprightSlant ? L_FS_ITALIC : 0);
  m_charFormat.underline = measured.underline ? L_UL_SINGLE : L_UL_NONE;
  m_charFormat.strikeThrough = measured.strikethrough ? L_ST_SINGLE : L_ST_NONE;
  m_charFormat.subSuperScript = measured.subSuperScript;
  m_charFormat.foregroundColor = measured.foregroundColor;
  m_charFormat.backgroundColor = measured.backgroundColor;
  m_charFormat.language = measured.language;
  m_charFormat.scale = physicalFont.m_Scale;
}

void NupaTextRun::MergeRun(NupaTextRun& other) {
  if (&other == this) return;
  AppendChildNodes(*this, other.m_list);
  m_charFormat = MergeCharFormat(m_charFormat, other.m_charFormat);
  if (other.m_font) m_font = OnlyLogicalFont(other.m_font);
  m_charStyle = other.m_charStyle;
  m_cellHeight = other.m_cellHeight;
}

LetterArray* NupaTextRun::GetLetterArray() const {
  const NupaNodePtr holder = FindAncestorOfTypes({NodeType::PageHeader, NodeType::Area, NodeType::TextLine,
                                                  NodeType::CheckBox, NodeType::CircleText, NodeType::InputLine});
  if (!holder) return nullptr;
  if (const auto line = holder.As<NupaLTextLine>()) {
    return line->m_letters.IsAllocated() ? IfFilled(line->m_letters) : PageLetters(*line);
  }
  if (const auto area = holder.As<NupaLArea>()) return IfFilled(area->m_letterArray);
  if (const auto field = holder.As<NupaLetterField>()) return IfFilled(field->m_letters);
  return PageLetters(*holder);
}

Ref<NupaTextRun> NupaTextRun::GetPrevTextRun() const {
  if (!m_Parent || m_Parent->m_list.empty() || m_Parent->m_list.front() == this) return nullptr;
  if (const NupaNodePtr run = FindPreviousSiblingOfType(*this, kType)) return run.As<NupaTextRun>();
  if (!IsLineWithParent(*m_Parent)) return nullptr;
  const NupaNodePtr line = FindPreviousSiblingOfType(*m_Parent, NodeType::TextLine);
  if (!line) return nullptr;
  const std::vector<Ref<NupaTextRun>> runs = NodesOf<NupaTextRun>(line->m_list);
  return runs.empty() ? nullptr : runs.back();
}

Ref<NupaTextRun> NupaTextRun::GetNextTextRun() const {
  if (!m_Parent) return nullptr;
  if (const NupaNodePtr run = FindNextSiblingOfType(*m_Parent, *this, kType)) return run.As<NupaTextRun>();
  if (!IsLineWithParent(*m_Parent)) return nullptr;
  const NupaNodePtr line = FindNextSiblingOfType(*m_Parent->m_Parent, *m_Parent, NodeType::TextLine);
  return line ? FindChildOfType(*line, kType).As<NupaTextRun>() : nullptr;
}

void NupaTextRun::AppendToLine(const NupaNodePtr& line) {
  if (!line) return;
  const NupaNodePtr keepAlive = this;
  AppendChildNode(*line, this);
  RebuildLineRuns(*line);
}

void NupaTextRun::RebuildLineRuns(NupaNode& line) {
  const std::vector<Ref<NupaTextRun>> oldRuns = NodesOf<NupaTextRun>(line.m_list);
  std::set<int32_t> boundaries;
  for (const Ref<NupaTextRun>& old : oldRuns) {
    boundaries.insert({old->m_Range.low, old->m_Range.high});
    line.RemoveChild(old);
  }
  for (auto low = boundaries.begin(); low != boundaries.end() && std::next(low) != boundaries.end(); ++low) {
    const Ref<NupaTextRun> run = CreateChildNode<NupaTextRun>(line);
    run->m_Range = {*low, *std::next(low)};
    for (const Ref<NupaTextRun>& old : oldRuns) {
      if (old->m_Range.low <= run->m_Range.low && run->m_Range.high <= old->m_Range.high) run->MergeRun(*old);
    }
  }
  SortNodesByKey(line.m_list, NodeKey::RangeStart);
}
