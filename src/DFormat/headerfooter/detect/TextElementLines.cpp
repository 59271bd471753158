#include "DFormat/headerfooter/detect/TextElementLines.h"

#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/literator.h"
#include "dorvu/FormFields.h"
#include "dorvu/FormGroup.h"
#include "dorvu/Log.h"
#include "dorvu/Object.h"
#include "dorvu/Paragraph.h"
#include "dorvu/TextLine.h"

namespace {

constexpr char kLogTag[] = "LPR";
constexpr uint32_t kAnyEndBits = 0x3F;  // of a letter's make-up: the end of a line, or of something larger

template <class Body>
void WithOpen(LS_OBJID id, OpenedObject::Call open, OpenedObject::Call close, Body body) {
  if (!id) return body();
  ThrowIfFailed(open(id));
  try {
    body();
  } catch (...) {
    close(id);
    throw;
  }
  ThrowIfFailed(close(id));
}

template <class Body>
void LoggingFailures(const char* operation, LS_OBJID paraId, Body body) {
  try {
    WithOpen(paraId, L_LPOpenLPara, L_LPCloseLPara, body);
  } catch (RECERR code) {
    L_NewError(kLogTag, kHFSource, __LINE__, operation, code, paraId);
    if (code == RECERR::Stopped) throw;
  } catch (...) {
    L_NewError(kLogTag, kHFSource, __LINE__, operation, RECERR::GeneralError, paraId);
  }
}

// Visits each text element of the walk, in the store's order.
template <class Visit>
void ForEachElement(literator& elements, Visit visit) {
  for (; elements.current; ++elements) visit(TypedObjId{elements.currentType, elements.current});
}

tagRECT BoxOfLetters(const ParaLetters& letters, const _LS_COUNTRANGE& range) {
  tagRECT box = kEmptyUnion;
  const auto [first, end] = letters.Clip(range);
  for (int32_t position = first; position < end; ++position) {
    const tagRECT letterBox = letters.At(position).Rect();
    if (!IsVoidRect(letterBox)) box = Union(box, letterBox);
  }
  const bool isUnset = box.left == kEmptyUnion.left || box.top == kEmptyUnion.top || box.right == kEmptyUnion.right ||
                       box.bottom == kEmptyUnion.bottom;
  return isUnset ? tagRECT{} : box;
}

void AddFormGroupMembers(LS_OBJID groupId, const ParaLetters* letters, TextElementExtent& extent) {
  LFormGroupTextElementIterator members(groupId);
  ForEachElement(members, [&](const TypedObjId& member) {
    const auto [rect, range] = GetTextElementRectAndRange(member, letters);
    extent.rect = Union(extent.rect, rect);
    if (extent.range.low < 0) extent.range.low = range.low;
    extent.range.high = std::max(extent.range.high, range.high);
  });
}

// The store's calls for one kind of text element; a getter is null when the kind has nothing to give.
struct ElementCalls {
  L_OBJTYPE type;
  OpenedObject::Call open;
  OpenedObject::Call close;
  RECERR (*getRange)(LS_OBJID, _LS_COUNTRANGE*);
  RECERR (*getRect)(LS_OBJID, tagRECT*);
};

constexpr ElementCalls kElementCalls[] = {
    {L_OT_LTEXTLINE, L_LTLOpenLTextLine, L_LTLCloseLTextLine, L_LTLGetRange, nullptr},
    {L_OT_LFORMGROUP, L_LFGOpenLFormGroup, L_LFGCloseLFormGroup, nullptr, L_LFGGetBoundingRect},
    {L_OT_LCHECKBOX, L_LCBOpenLCheckBox, L_LCBCloseLCheckBox, L_LCBGetRange, L_LCBGetBoundingRect},
    {L_OT_LCIRCLETEXT, L_LCTOpenLCircleText, L_LCTCloseLCircleText, L_LCTGetRange, L_LCTGetBoundingRect},
    {L_OT_LINPUTLINE, L_LILOpenLInputLine, L_LILCloseLInputLine, L_LILGetRange, L_LILGetBoundingRect},
    {L_OT_LFILLGRAPHICS, L_LFGROpenLFillGraphics, L_LFGRCloseLFillGraphics, nullptr, L_LFGRGetBoundingRect},
};

// Takes a paragraph's elements in order, and replaces the text lines that do not agree with the letters.
class LineRebuilder {
 public:
  LineRebuilder(LS_OBJID paraId, const ParaLetters& letters)
      : m_paraId(paraId), m_letters(letters), m_unscanned(letters.Region().low) {}

  void MakeLinesFromLetters() {
    const auto [first, end] = m_letters.Region();
    for (int32_t start = first, position = first; position < end; ++position) {
      if (m_letters.EndsLine(position) || position + 1 == end) {
        AddLine({std::exchange(start, position + 1), position + 1});
      }
    }
  }

  void TakeTextLine(LS_OBJID lineId) {
    const _LS_COUNTRANGE own = RangeOfLine(lineId);
    m_pending.push_back({L_OT_LTEXTLINE, lineId});
    // Letters that lie between two text lines count with the later one.
    const auto [first, end] = m_letters.Clip({std::min(own.low, m_unscanned), own.high});
    for (int32_t position = first; position < end; ++position) {
      m_gathered = {m_gathered ? m_gathered->low : position, position + 1};
      if (!m_letters.EndsLine(position)) continue;
      if (*m_gathered == own) {
        KeepPending();
      } else {
        if (m_letters.At(position).charCode == u'\n') m_gathered->high = position;
        ReplacePending(Deletions::Unchecked);
      }
    }
    m_unscanned = std::max(m_unscanned, end);
  }

  // The element ends the line gathered so far as one of its elements, so that a text line before it is made again.
  void TakeFormElement(const TypedObjId& element) {
    m_pending.push_back(element);
    m_unscanned = std::max(m_unscanned, GetTextElementRectAndRange(element).range.high);
    Flush();
    m_previous = element.id;
  }

  void Flush() {
    // Until the first line ends, the line reaches over the whole paragraph: first text lines that hold no letter
    // become one line over all of it.
    if (!m_gathered && !m_anyLineEnded && HoldsTextLine()) m_gathered = m_letters.Region();
    // A form element alone makes no line, unless the letters after a cut, whose text line is gone, wait for one.
    const bool isSound = !m_gathered || m_gathered->low == m_gathered->high ||
                         (m_pending.size() == 1 && m_pending.front().type == L_OT_LTEXTLINE &&
                          RangeOfLine(m_pending.front().id) == *m_gathered);
    isSound ? KeepPending() : ReplacePending(Deletions::Checked);
  }

 private:
  static _LS_COUNTRANGE RangeOfLine(LS_OBJID lineId) {
    return GetTextElementRectAndRange({L_OT_LTEXTLINE, lineId}).range;
  }

  bool HoldsTextLine() const {
    return std::ranges::any_of(m_pending, [](const TypedObjId& element) { return element.type == L_OT_LTEXTLINE; });
  }

  void KeepPending() {
    m_anyLineEnded = true;
    if (!m_pending.empty()) m_previous = m_pending.back().id;
    m_pending.clear();
    m_gathered.reset();
  }

  // A line cut at a line-end letter passes over failed deletions; a line made at a flush does not.
  enum class Deletions { Unchecked, Checked };

  void ReplacePending(Deletions deletions) {
    m_anyLineEnded = true;
    for (const TypedObjId& element : std::exchange(m_pending, {})) {
      if (element.type != L_OT_LTEXTLINE) continue;
      const RECERR deleted = L_LTLDeleteLTextLine(element.id);
      if (deletions == Deletions::Checked) ThrowIfFailed(deleted);
    }
    AddLine(*std::exchange(m_gathered, std::nullopt));
  }

  void AddLine(const _LS_COUNTRANGE& range) {
    const LS_OBJID lineId = L_LPInsertLTextLine(m_paraId, m_previous);
    if (!lineId) throw L_GetLastError();
    m_previous = lineId;
    try {
      ThrowIfFailed(L_LTLSetRange(lineId, range));
    } catch (...) {
      L_LTLCloseLTextLine(lineId);
      throw;
    }
    ThrowIfFailed(L_LTLCloseLTextLine(lineId));
  }

  LS_OBJID m_paraId;
  const ParaLetters& m_letters;
  int32_t m_unscanned;                       // the first letter that was not looked at yet
  std::optional<_LS_COUNTRANGE> m_gathered;  // the letters of the unfinished line
  std::vector<TypedObjId> m_pending;         // the stored elements that hold them
  bool m_anyLineEnded = false;               // whether a line was kept or replaced yet
  // The element that a new line follows: also a line that was kept, or a form element. After the last new line
  // alone, a new line would go before those, out of the text's order.
  LS_OBJID m_previous;
};

}  // namespace

ParaLetters::ParaLetters(LS_OBJID paraId) {
  ThrowIfFailed(L_LPGetTextRegion(paraId, &m_region));
  const int32_t count = m_region.high - m_region.low;
  const _LS_LETTER* letters = nullptr;
  ThrowIfFailed(L_LPGetLetters(paraId, &letters, {0, count}));
  if (letters) m_letters.assign(letters, letters + count);
  m_region.high = m_region.low + static_cast<int32_t>(m_letters.size());
}

_LS_COUNTRANGE ParaLetters::Clip(const _LS_COUNTRANGE& range) const {
  return {std::max(range.low, m_region.low), std::min(range.high, m_region.high)};
}

bool ParaLetters::EndsLine(int32_t position) const {
  return position >= m_region.low && position < m_region.high && (At(position).makeUp & kAnyEndBits) != 0;
}

TextElementExtent GetTextElementRectAndRange(TypedObjId element, const ParaLetters* letters) {
  const LS_OBJID id = element.id;
  const L_OBJTYPE type = element.type == L_OT_NONE ? L_GetObjType(id) : element.type;
  TextElementExtent extent;
  const ElementCalls* calls = std::ranges::find(kElementCalls, type, &ElementCalls::type);
  if (calls == std::end(kElementCalls)) return extent;

  WithOpen(id, calls->open, calls->close, [&] {
    if (calls->getRange) ThrowIfFailed(calls->getRange(id, &extent.range));
    if (calls->getRect) ThrowIfFailed(calls->getRect(id, &extent.rect));
    if (type == L_OT_LTEXTLINE && letters) extent.rect = BoxOfLetters(*letters, extent.range);
    if (type == L_OT_LFORMGROUP) AddFormGroupMembers(id, letters, extent);
  });
  return extent;
}

void RegenerateTextLines(LS_OBJID paraId) {
  LoggingFailures("RegenerateTextLines", paraId, [&] {
    const ParaLetters letters(paraId);
    // Lines are deleted and added only behind the walk, which the store keeps in place.
    LParaTextElementIterator elements(paraId);
    LineRebuilder rebuilder(paraId, letters);
    if (!elements.current) return rebuilder.MakeLinesFromLetters();
    ForEachElement(elements, [&](const TypedObjId& element) {
      element.type == L_OT_LTEXTLINE ? rebuilder.TakeTextLine(element.id) : rebuilder.TakeFormElement(element);
    });
    rebuilder.Flush();
  });
}

std::vector<TextElementLine> CollectTextElementsToLines(LS_OBJID paraId) {
  std::vector<TextElementLine> lines;
  LoggingFailures("CollectTextElementsToLines", paraId, [&] {
    const ParaLetters letters(paraId);
    TextElementLine line;
    LParaTextElementIterator elements(paraId);
    ForEachElement(elements, [&](const TypedObjId& element) {
      const auto [rect, range] = GetTextElementRectAndRange(element, &letters);
      line.elements.push_back(element);
      line.rect = Union(line.rect, rect);
      if (letters.EndsLine(range.high - 1)) lines.push_back(std::exchange(line, {}));
    });
    if (!line.elements.empty()) lines.push_back(std::move(line));
  });
  return lines;
}
