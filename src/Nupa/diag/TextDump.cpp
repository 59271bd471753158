/*
 * Prints nodes, shapes and letters for reading, either as text to a FILE or as named values to an
 * IObjDump. A tree dump goes depth first: a node prints a heading, its fields through the virtual
 * DumpFields and an end banner, then its children follow, told apart by depth and index. A node
 * does not hold its text: that is cut out of the letter array of the physical page it belongs to.
 */
#include <string>

#include "Nupa/base/NupaNode.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Files.h"
#include "morvat/IObjDump.h"

namespace {

constexpr size_t kBannerStars = 24;
// Both banners come to 65 characters: 24 stars, 19 for the words with their blanks and 22 stars at
// the start, 24 + 17 + 24 at the end.
constexpr size_t kBaseBannerStars = 22;  // behind the opening words: the base class lines its two banners up
constexpr size_t kTextRuleLength = 59;
constexpr size_t kMaxWordLength = 1023;
constexpr char16_t kLastWordCode = 254;
constexpr int32_t kTwipsPerCanvasUnit = 30;

void DumpBlockHeading(std::FILE* file, int depth, int index, const char* className, const void* address,
                      size_t openingStars) {
  FilePrint(file, "%s Begin Nupa Object %s\n", std::string(kBannerStars, '*'), std::string(openingStars, '*'));
  FilePrint(file, "%d, %d: %s [%p]\n", depth, index, className, address);
}

void DumpBlock(const NupaNode& node, std::FILE* file, int depth, int index, size_t openingStars) {
  DumpBlockHeading(file, depth, index, node.GetClassName(), &node, openingStars);
  node.DumpFields(file);
  DumpBlockEnd(file);
}

// Either end unset, the end of an empty union, or nothing between them.
bool IsValidRange(_LS_COUNTRANGE range) {
  return range.low != -1 && range.high != -1 && range.high != std::numeric_limits<int32_t>::max() &&
         range.low < range.high;
}

void DumpRectValues(IObjDump& dump, const tagRECT& rect, const std::array<const char*, 4>& names) {
  dump.AddInt(names[0], rect.left);
  dump.AddInt(names[1], rect.top);
  dump.AddInt(names[2], rect.right);
  dump.AddInt(names[3], rect.bottom);
}

}  // namespace

void DumpBlockHeading(std::FILE* file, int depth, int index, const char* className, const void* address) {
  DumpBlockHeading(file, depth, index, className, address, kBannerStars);
}

void DumpBlockEnd(std::FILE* file) {
  const std::string stars(kBannerStars, '*');
  FilePrint(file, "%s End Nupa Object %s\n\n", stars, stars);
}

void DumpNodeBlock(const NupaNode& node, std::FILE* file, int depth, int index) {
  DumpBlock(node, file, depth, index, kBannerStars);
}

void NupaNode::DumpTree(std::FILE* file, int depth, int index) const {
  // The block is closed before the children are visited, so blocks follow one another in the file
  // instead of nesting. A child of the root prints depth 1 and its place among its siblings,
  // counted from 0.
  DumpBlock(*this, file, depth, index, kBaseBannerStars);
  int childIndex = 0;
  for (const NupaNodePtr& child : m_list) child->DumpTree(file, depth + 1, childIndex++);
}

void NupaNode::DumpFields(std::FILE* file) const {
  FilePrint(file, " NupaNode\n Parent: %p\n", m_Parent.get());
  FilePrint(file, "  Obj Id: (%d, %d, %d)\n", m_ownID.sectionId, m_ownID.pageId, m_ownID.localId);
  FilePrint(file, "  Shape: BB.l = %d, BB.t = %d, BB.r = %d, BB.b = %d\n", Box().left, Box().top, Box().right,
            Box().bottom);
  FilePrint(file, "  Range: low = %d, high = %d\n", m_Range.low, m_Range.high);
}

void NupaNode::DumpText(std::FILE* file) const {
  const Ref<NupaPageHeader> page = FindAncestor<NupaPageHeader>();
  // The letters belong to the page, so without a page header or its physical page there is nothing
  // to cut the text from, and a message takes its place.
  if (!page || !page->m_physPage) {
    FilePrint(file, "<<<<<< ERROR: Can't find the Physical Page! >>>>>\n%26s%s\n", "",
              "<<<<<< There is(are) invalid pointer(s) somewhere in the m_Parent members' chain ??? >>>>>>");
    return;
  }
  const LetterArray& letters = page->m_physPage->m_letterArray;
  // Tested before the range, so a page without letters prints nothing, not even the range error.
  if (letters.empty()) return;
  if (!IsValidRange(m_Range)) return FilePrint(file, "<<<<<< ERROR: This NupaNode has an INVALID m_Range! >>>>>>\n");

  std::u16string text;
  for (const _LS_LETTER& letter : letters.Slice(m_Range.low, m_Range.high)) {
    // Either flag turns the letter into a line break mark, and its own code is then not printed.
    text += letter.makeUp & (L_MU_ENDOFLINE | L_MU_ENDOFZONE) ? u"<NL>\n" : std::u16string(1, letter.charCode);
  }
  const std::string rule(kTextRuleLength, '-');
  FilePrint(file, "%s\n%S%s\n", rule, text, rule);
}

void NupaNode::DumpObj(IObjDump* dump) const {
  if (!dump) return;
  dump->BeginObject("NupaNode");
  dump->AddString("Obj Type", GetClassName());
  dump->AddInt("SectionId", m_ownID.sectionId);
  dump->AddInt("PageId", m_ownID.pageId);
  dump->AddInt("LocalId", static_cast<int32_t>(m_ownID.localId));
  m_shape.DumpObj(dump);
  dump->AddInt("Range.low", m_Range.low);
  dump->AddInt("Range.high", m_Range.high);
  // Children are added before EndObject, so here, unlike in DumpTree, they nest inside their
  // parent.
  for (const NupaNodePtr& child : m_list) child->DumpObj(dump);
  dump->EndObject();
}

void NupaShape::Dump(std::FILE* file) const {
  FilePrint(file, "boundingRect (ltrb)(%5d,%5d,%5d,%5d)\n", boundingRect.left, boundingRect.top, boundingRect.right,
            boundingRect.bottom);
  int index = 0;
  for (const tagRECT& rect : rects) {
    FilePrint(file, "     %4d:(ltrb)(%5d,%5d,%5d,%5d)\n", index++, rect.left, rect.top, rect.right, rect.bottom);
  }
}

void NupaShape::DumpObj(IObjDump* dump) const {
  if (!dump) return;
  dump->BeginObject("NupaShape");
  DumpRectValues(*dump, boundingRect,
                 {"BoundingRect.left", "BoundingRect.top", "BoundingRect.right", "BoundingRect.bottom"});
  dump->AddInt("NumberOfRects", static_cast<int32_t>(rects.size()));
  int32_t index = 0;
  for (const tagRECT& rect : rects) {
    // The four names that follow are the same for each rectangle, so the index is what tells them
    // apart.
    dump->AddInt("RectIdx", index++);
    DumpRectValues(*dump, rect, {"Left", "Top", "Right", "Bottom"});
  }
  dump->EndObject();
}

void NupaShape::Draw(IRectCanvas* canvas) const {
  if (!canvas) return;
  for (const tagRECT& rect : rects) {
    // Integer division drops the remainder towards zero: 1475 becomes 49 and -29 becomes 0. Only
    // rects is drawn, not boundingRect.
    canvas->Rectangle(rect.left / kTwipsPerCanvasUnit, rect.top / kTwipsPerCanvasUnit, rect.right / kTwipsPerCanvasUnit,
                      rect.bottom / kTwipsPerCanvasUnit);
  }
}

void DumpTreeToFile(const NupaNode& node, std::string_view path) { DumpTreeListToFile({node.Self()}, path); }

void DumpTreeListToFile(const NodeList& nodes, std::string_view path) {
  // Mode w empties an existing file, even when the node list is empty.
  const UniqueFile file = OpenFile(path, "w");
  if (!file) return;
  try {
    for (const NupaNodePtr& node : nodes) node->DumpTree(file.get(), 0, 0);
  } catch (...) {
    // The file keeps what was written so far.
  }
}

void DumpLetterArray(std::span<const _LS_LETTER> letters, std::FILE* file) {
  FilePrint(file, "  Number of letter: %d\nBegin Letter Array\n", letters.size());
  FilePrint(file, " Ind:Code, Code,   Alt1,   Alt2,   ( left,   top, right,bottom),BaseLi,Susp,Susp,makeUp font\n");
  std::string word;
  int index = 0;
  for (const _LS_LETTER& letter : letters) {
    // Only the low byte is shown as a character: code 0x0151 appears as Q beside its full
    // hexadecimal value.
    const char lowByte = static_cast<char>(letter.charCode);
    FilePrint(file, "%4d: '%c', 0x%04x, %3d, 0x%04x, (%5d, %5d; %5d, %5d), %5d, %3d, 0x%02x, %3d\n", index++, lowByte,
              letter.charCode, letter.numOfChoices, letter.firstChoiceIdx, letter.l, letter.t, letter.r, letter.b,
              letter.baseLine, letter.suspectLevel, letter.makeUp, letter.pFontLocalId);
    // Codes below the blank or above 254 are left out without ending the word; only a blank ends
    // it. The letters a, b and a blank print the word ab below the blank's row. Past 1023
    // characters, letters still get their row but no longer join the word.
    if (letter.charCode > u' ' && letter.charCode <= kLastWordCode && word.size() < kMaxWordLength) word += lowByte;
    // The exchange empties the word as it is printed, so a second blank in a row prints nothing.
    if (letter.charCode == u' ' && !word.empty()) FilePrint(file, "  word: %s\n", std::exchange(word, {}));
  }
  FilePrint(file, "End Letter Array\n");
}
