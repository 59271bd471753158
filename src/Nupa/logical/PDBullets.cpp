/*
 * Builds a list marker out of the letters of a text line and compares markers with each other. The
 * parts are filled or extended one by one, and `CalcOrigRect` then joins the boxes of the valid
 * ones, so it has to run again after a part changes. `OverlapsHorizontally` reads that joined box,
 * while `SameFormat` and `GetMarkerExtent` read the parts themselves.
 */
#include "Nupa/logical/PDBullets.h"

#include <algorithm>

#include "Nupa/logical/NupaLTextLine.h"

namespace {

// An all-zero rectangle counts as empty and is replaced; a union with it would stretch the result
// to the origin.
void GrowRect(tagRECT& rect, const tagRECT& added) { rect = rect == tagRECT{} ? added : Union(rect, added); }

tagRECT GapBetween(const _LS_LETTER& previous, const _LS_LETTER& next) {
  return {previous.r, std::min(previous.t, next.t), next.l, std::max(previous.b, next.b)};
}

// Down to the baseline. The two halves of a split ligature have one box, which they share out.
tagRECT MarkerLetterBox(const LetterArray& letters, int32_t index) {
  const _LS_LETTER& letter = letters[index];
  tagRECT box{letter.l, letter.t, letter.r, letter.t + letter.baseLine};
  const auto sharesBox = [&](int32_t other) {
    return letters.Holds(other) && letters[other].l == box.left && letters[other].r == box.right;
  };
  // For two halves with the box 100 to 140, the first gets 100 to 120 and the second 120 to 140.
  if (sharesBox(index + 1)) box.right = CenterX(box);
  if (sharesBox(index - 1)) box.left = CenterX(box);
  return box;
}

}  // namespace

// Goes through a fresh object, so a field added later is reset as well. `lineLeftSpace` is reset
// too, although `CopyLineShape` sets it together with the shape.
void PDBullets::Reset() {
  PDBullets fresh;
  fresh.m_lineShape = std::move(m_lineShape);
  *this = std::move(fresh);
}

// Whether it worked shows in `part.valid`, since `first` is also returned for an empty range.
int32_t PDBullets::FillPart(PDBulletPart& part, const LetterArray& letters, int32_t first, int32_t last) {
  ResetPart(part);
  if (last > letters.Count()) return letters.Count();
  if (first < 0 || first >= last) return first;

  for (int32_t index = first; index < last; ++index) {
    const char16_t code = letters[index].charCode;
    if (code == u' ' || code == u'\t') {
      // A blank is measured by its neighbours, and at either end of the letters one is lacking.
      if (index == 0 || index == letters.Count() - 1) return first;
      GrowRect(part.rect, GapBetween(letters[index - 1], letters[index + 1]));
    } else {
      GrowRect(part.rect, MarkerLetterBox(letters, index));
    }
    part.text.push_back(code);
  }
  part.first = first;
  part.last = last;
  part.valid = true;
  return first;
}

int32_t PDBullets::AddLetterToPart(PDBulletPart& part, const tagRECT& box, char16_t code, int32_t index) {
  const int32_t next = part.last + 1;
  GrowRect(part.rect, box);
  part.text.push_back(code);
  if (next == index) part.last = index;
  part.valid = true;
  return next;
}

void PDBullets::CalcOrigRect() {
  origRect = {};
  for (const PDBulletPart* part : {&m_before, &m_number, &m_after, &m_separator}) {
    if (part->valid) GrowRect(origRect, part->rect);
  }
  distance = Width(origRect);
}

void PDBullets::CopyLineShape(const NupaLTextLine& line) {
  m_lineShape = line.m_shape;
  lineLeftSpace = line.m_leftSpace;
}

// For "(12)" and a tab at the start of a line, the parts [0, 1), [1, 3), [3, 4) and [4, 5) give
// {0, 5}.
_LS_COUNTRANGE PDBullets::GetMarkerExtent() const {
  if (isInvalid) return {};
  const PDBulletPart& firstPart = m_before.valid ? m_before : m_number;
  const PDBulletPart& lastPart = m_separator.valid ? m_separator : m_after.valid ? m_after : m_number;
  return {std::max(firstPart.first, 0), lastPart.last};
}

bool PDBullets::SameFormat(const PDBullets& a, const PDBullets& b) {
  if (a.isInvalid || b.isInvalid || a.type < L_BULT_NUMBER || a.type != b.type) return false;
  return a.m_before.text == b.m_before.text && a.m_after.text == b.m_after.text;
}

bool PDBullets::OverlapsHorizontally(const PDBullets& a, const PDBullets& b) {
  const tagRECT& leftmost = a.origRect.left <= b.origRect.left ? a.origRect : b.origRect;
  return leftmost.right >= std::max(a.origRect.left, b.origRect.left);
}

// Digits and punctuation count too: "(iv)" gives 2 and "IV." gives 3.
int32_t CountUpperCase(std::u16string_view text) {
  return static_cast<int32_t>(std::ranges::count_if(text, [](char16_t code) { return code < u'a' || code > u'z'; }));
}
