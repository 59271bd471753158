#include "DFormat/headings/SplitParas.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/apply/CopyToPage.h"
#include "DFormat/headings/CHeadingDetector.h"
#include "DFormat/headings/HeadingTrace.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/EndOnFailure.h"
#include "Nupa/base/Letters.h"
#include "Nupa/base/NupaFormats.h"
#include "Nupa/geometry/NupaShape.h"
#include "dorvu/Group.h"
#include "dorvu/Paragraph.h"

namespace {

// What becomes one paragraph: a heading, or the parts between two headings.
struct Piece {
  void Absorb(const Piece& next) {
    range.high = next.range.high;
    keptEnd = next.keptEnd;
    text += next.text;
  }

  _LS_COUNTRANGE range;
  std::u16string text;
  CHDParaInfo* heading = nullptr;
  // Where the letters that the paragraph keeps end: its text and the line break behind it.
  int32_t keptEnd = 0;
};

// All zero when no letter of the range has a box, also for a paragraph without letters: a box left at the start of
// the union would send the part's edges to the far end of the page.
tagRECT GetElementsBoundingRect(std::span<const _LS_LETTER> letters, int32_t from, int32_t to) {
  tagRECT box = kEmptyUnion;
  for (int32_t i = from; i < to && i < std::ssize(letters); ++i) {
    if (!IsVoidRect(letters[i].Rect())) box = Union(box, letters[i].Rect());
  }
  return box.right == 0 || box.bottom == 0 ? tagRECT{} : box;
}

// The paragraph keeps its width, and reaches halfway to the text above and below the range. Returns its new bottom.
int32_t SetSplitPartGeometry(LS_OBJID paraId, _LS_COUNTRANGE own) {
  _LS_COUNTRANGE region;
  ThrowIfFailed(L_LPGetTextRegion(paraId, &region));
  const int32_t length = region.high - region.low;
  const _LS_LETTER* first = nullptr;
  ThrowIfFailed(L_LPGetLetters(paraId, &first, {0, length}));
  const std::span letters(first, first ? length : 0);
  const tagRECT above = GetElementsBoundingRect(letters, 0, own.low);
  const tagRECT text = GetElementsBoundingRect(letters, own.low, own.high);
  // A line break that was a blank has a box on the line that it ends.
  int32_t nextLine = own.high;
  while (nextLine < std::ssize(letters) && IsWhitespaceCode(letters[nextLine].charCode)) ++nextLine;
  const tagRECT below = GetElementsBoundingRect(letters, nextLine, length);

  _LS_SHAPE shape;
  ThrowIfFailed(L_LPGetShape(paraId, &shape));
  tagRECT rect = shape.boundingRect;
  rect.top = above.bottom != 0 ? (above.bottom + text.top) / 2 : text.top;
  rect.bottom = below.top != 0 ? (text.bottom + below.top) / 2 : text.bottom;
  ThrowIfFailed(L_LPSetShape(paraId, (IsVoidRect(rect) ? NupaShape() : NupaShape(rect)).ToStore()));
  ThrowIfFailed(L_LPSetPixelRange(paraId, rect.top, rect.bottom));
  return rect.bottom;
}

NupaParaFormat FormatOf(LS_OBJID paraId) {
  _LS_PARAGRAPHFORMAT format;
  ThrowIfFailed(L_LPGetParFormat(paraId, &format, L_TRUE));
  return format;
}

class ParaSplitter {
 public:
  ParaSplitter(CDocFormatter& formatter, CPageInfo& page, const CHDParaInfo& firstPart)
      : m_formatter(formatter), m_page(page), m_paraId(firstPart.m_objId), m_paraEnd(firstPart.m_paraEnd) {}

  void SplitPara(std::vector<Piece> pieces) {
    const auto group = m_page.m_parasToGroup.find(m_paraId);
    if (group == m_page.m_parasToGroup.end()) {
      return kHeadingTrace.Line(1, "SplitPara/no parent GROUP identified for %s", m_paraId);
    }
    const LS_OBJID groupId = group->second;
    if (!groupId) return kHeadingTrace.Line(1, "SplitPara/parentGroupId is NULL: %s", m_paraId);
    const LS_OBJID areaId = FindAncestorOfType(m_paraId, L_OT_LAREA);
    if (!areaId) return kHeadingTrace.Line(1, "SplitPara/parentAreaId is NULL: [%s, %s]", m_paraId, groupId);

    // From the last, as each goes directly behind the source. A piece that cannot be copied stays with the one before:
    // the source is cut down all the same, and its words would be lost.
    for (std::size_t i = pieces.size() - 1; i > 0; --i) {
      const LS_OBJID newId = CreateSplitPara(groupId, areaId, pieces[i]);
      if (pieces[i].heading) pieces[i].heading->m_objId = newId;
      if (!newId) pieces[i - 1].Absorb(pieces[i]);
    }
    FinishFirstPart(pieces.front());
  }

 private:
  LS_OBJID CreateSplitPara(LS_OBJID groupId, LS_OBJID areaId, const Piece& piece) {
    const LS_OBJID newId =
        CopyParaToThisPage(m_formatter, m_paraId, areaId, {m_page.m_physicalPage, m_page.m_logicalPage},
                           {.paraAttr = true, .after = m_paraId})
            .id;
    if (!newId) {
      kHeadingTrace.Line(1, "CreateSplitPara/CopyParaToThisArea error %s", m_paraId);
      return L_NULL_ID;
    }
    SetSplitPartGeometry(newId, piece.range);
    CutDownTo(newId, {piece.range.low, piece.keptEnd});
    NupaParaFormat format = FormatOf(newId);
    format.bullets = {};
    ThrowIfFailed(L_LPSetParFormat(newId, format));
    ThrowIfFailed(L_LGInsertLParaId(groupId, m_paraId, newId));

    m_page.m_parasToGroup[newId] = groupId;
    if (const DFParaInfo* source = FindWholePara(m_page.m_tempparas, m_paraId)) {
      DFParaInfo record = *source;
      record.id = newId;
      record.text = piece.text;
      m_page.m_tempparas.PushBack(std::move(record));
    }
    return newId;
  }

  void FinishFirstPart(const Piece& piece) {
    const int32_t bottom = SetSplitPartGeometry(m_paraId, piece.range);
    if (NupaParaFormat format = FormatOf(m_paraId); format.bullets.type != L_BULT_NONE) {
      format.bullets.origRect.bottom = bottom;
      ThrowIfFailed(L_LPSetParFormat(m_paraId, format));
    }
    CutDownTo(m_paraId, {piece.range.low, piece.keptEnd});
    if (DFParaInfo* record = FindWholePara(m_page.m_tempparas, m_paraId)) record->text = piece.text;
  }

  // The end goes first, while its positions still hold.
  void CutDownTo(LS_OBJID paraId, _LS_COUNTRANGE kept) const {
    // The end goes first: taken after the start, its positions would have moved.
    if (kept.high < m_paraEnd) ThrowIfFailed(L_LPDeleteText(paraId, {kept.high, m_paraEnd}));
    if (kept.low > 0) ThrowIfFailed(L_LPDeleteText(paraId, {0, kept.low}));
  }

  CDocFormatter& m_formatter;
  CPageInfo& m_page;
  const LS_OBJID m_paraId;
  const int32_t m_paraEnd;
};

std::vector<Piece> CutIntoPieces(const CHDPageInfo& page, const CHDParaInfo& firstPart, const HeadingList& headings) {
  std::vector<Piece> pieces;
  for (CHDParaInfo* part : page.Paragraphs()) {
    if (part->m_firstPart != &firstPart) continue;
    const bool isHeading = std::ranges::find(headings, part) != headings.end();
    Piece piece{{part->m_rangeStart, part->m_rangeEnd}, part->m_text, isHeading ? part : nullptr, part->m_rangeEnd};
    if (isHeading || pieces.empty() || pieces.back().heading) {
      pieces.push_back(std::move(piece));
    } else {
      pieces.back().Absorb(piece);
    }
  }
  // A piece keeps the line break that ends it, up to where the next piece starts. Cut off, the paragraph's text would
  // end without a line end, and a page formatted again would run its last word into the first word behind it.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) pieces[i].keptEnd = pieces[i + 1].range.low;
  return pieces;
}

bool IsOneHeading(const CHDParaInfo& firstPart, const HeadingList& laterHeadings) {
  return laterHeadings.size() == firstPart.m_splitPoints.size() &&
         std::ranges::all_of(laterHeadings, [&](const CHDParaInfo* part) {
           return part->m_headingLevel == firstPart.m_headingLevel && !part->IsDemoted();
         });
}

void SplitIfNeeded(CDocFormatter& formatter, const CHeadingDetector& detector, const CHDParaInfo& firstPart,
                   const HeadingList& candidates) {
  HeadingList laterHeadings = candidates;
  std::erase_if(laterHeadings,
                [&](const CHDParaInfo* part) { return part == &firstPart || part->m_firstPart != &firstPart; });
  // A cell's paragraph is no member of an area or a group, so nothing can be put behind it there.
  if (laterHeadings.empty() || firstPart.IsInCell()) return;
  if (IsOneHeading(firstPart, laterHeadings)) {
    return kHeadingTrace.Line(1, "# skipped unnecessary split: %s", firstPart.m_objId);
  }
  CPageInfo* page = formatter.FindPage(PageOfObject(firstPart.m_objId));
  const CHDPageInfo* infos = detector.FindPageInfo(firstPart.m_objId.pageId);
  if (page && infos) ParaSplitter(formatter, *page, firstPart).SplitPara(CutIntoPieces(*infos, firstPart, candidates));
}

}  // namespace

void SplitParas(CDocFormatter& formatter, CHeadingDetector& detector) {
  DFTrace trace(kHeadingSource, "CHeadingDetector::SplitParas");
  const auto split = [&] {
    HeadingList candidates = detector.m_headings;
    std::erase_if(candidates, [](const CHDParaInfo* heading) { return heading->m_splitIndex == 0; });
    DumpHeadings(1, "Split candidates", candidates);
    while (!candidates.empty()) {
      const CHDParaInfo* firstPart = candidates.front()->m_firstPart;
      if (firstPart) SplitIfNeeded(formatter, detector, *firstPart, candidates);
      std::erase_if(candidates, [&](const CHDParaInfo* part) { return part->m_firstPart == firstPart; });
    }
  };
  EndOnFailure(trace, [&] { trace.GuardPass(kHeadingFailures, split); });
}
