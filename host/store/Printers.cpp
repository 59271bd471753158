/*
 * Renders a formatted page as text, either as its plain paragraphs or as an outline. For the
 * outline, the page's paragraphs are read once in reading order and kept by id, then two recursive
 * walks look them up: one through the layout, one through the articles and their groups. Both
 * walks append indented lines to the same string, so the order of the calls is the order of the
 * output.
 */
#include "store/Printers.h"

#include <map>

#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "store/StorePage.h"

namespace from_store {
namespace {

constexpr size_t kExcerptLength = 48;  // bytes

// The start of a text, cut between two characters.
std::string Excerpt(const std::string& text) {
  // Counts bytes, not characters, so text with many accented letters is cut sooner.
  if (text.size() <= kExcerptLength) return text;
  const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
  // Cuts at the last space at or before byte 48, or at byte 48 itself when there is none. There
  // the cut may fall inside a UTF-8 character: if one takes bytes 47 and 48, `end` steps back to
  // 47 and the character is left out whole.
  size_t end = text.rfind(' ', kExcerptLength);
  if (end == std::string::npos) end = kExcerptLength;
  while (end > 0 && continuesCharacter(text[end])) --end;
  return text.substr(0, end) + " ...";
}

const char* AlignmentWord(const _LS_PARAGRAPHFORMAT& format) {
  // The alignment counts only when its bit in `set` is on. Without it the word is "left", as for
  // any value not listed.
  switch (format.set & L_PF_ALIGNMENT ? format.alignment : L_ALIGN_NOSET) {
    case L_ALIGN_CENTERED:
      return "centred";
    case L_ALIGN_RIGHT:
      return "right";
    case L_ALIGN_JUSTIFIED:
      return "justified";
    case L_ALIGN_DECIMAL:
      return "decimal";
    default:
      return "left";
  }
}

const char* GroupWord(LS_OBJID group) {
  _LE_GROUPTYPE type = L_GT_NONE;
  L_LGGetType(group, &type);
  switch (type) {
    case L_GT_BODY:
      return "body";
    case L_GT_HEADER:
    case L_GT_DOC_HEADER:
    case L_GT_PAGE_HEADER:
      return "header";
    case L_GT_FOOTER:
    case L_GT_DOC_FOOTER:
    case L_GT_PAGE_FOOTER:
      return "footer";
    case L_GT_TABLE:
      return "table";
    case L_GT_AREA:
      return "area";
    case L_GT_FRAME:
      return "frame";
    default:
      return "other";
  }
}

std::string BoxText(LS_OBJID id) {
  const tagRECT box = BoxOf(id);
  return StrFormat("(%d,%d)-(%d,%d)", box.left, box.top, box.right, box.bottom);
}

std::string TableText(LS_OBJID table) {
  int32_t rows = 0, columns = 0;
  L_LTGetRowColNumber(table, &rows, &columns);
  return StrFormat("table %d x %d", rows, columns);
}

// Counted from 1.
std::string SpanText(LS_OBJID cell, RECERR (*get)(LS_OBJID, _LS_COUNTRANGE*)) {
  _LS_COUNTRANGE span;
  get(cell, &span);
  // Both ends are inclusive and count from 0: 2 to 2 gives "3", and 0 to 1 gives "1-2".
  return span.low == span.high ? StrFormat("%d", span.low + 1) : StrFormat("%d-%d", span.low + 1, span.high + 1);
}

class OutlineWriter {
 public:
  explicit OutlineWriter(LS_OBJID page) {
    // The whole page is read up front because list markers depend on the items before them, which
    // a walk through the layout could meet in another order.
    for (Paragraph& paragraph : ReadParagraphs(page)) m_paragraphs[paragraph.id] = std::move(paragraph);
  }

  void WriteLine(int depth, const std::string& text) { m_text += std::string(2 * depth, ' ') + text + '\n'; }

  void WriteLayout(LS_OBJID id, int depth) {
    WriteLine(depth, LayoutLabel(id));
    for (const LS_OBJID child : Children(id)) WriteLayout(child, depth + 1);
  }

  // An area's group is one line, since the layout shows what the area holds.
  void WriteOrder(LS_OBJID id, int depth) {
    // Only the first member lends its content to the label, and only members that are groups or
    // articles get lines of their own. A body group of three paragraphs is thus one line that
    // quotes the first.
    const Ids members = Children(id);
    const bool isGroup = L_GetObjType(id) == L_OT_LGROUP;
    std::string label = isGroup ? StrFormat("%s group", GroupWord(id)) : "article";
    if (!members.empty() && !IsOrderNode(members.front())) label += ": " + ContentLabel(members.front());
    WriteLine(depth, label);
    for (const LS_OBJID member : members) {
      if (IsOrderNode(member)) WriteOrder(member, depth + 1);
    }
  }

  const std::string& Text() const { return m_text; }

 private:
  static bool IsOrderNode(LS_OBJID id) { return L_GetObjType(id) == L_OT_LGROUP || L_GetObjType(id) == L_OT_LARTICLE; }

  std::string ContentLabel(LS_OBJID id) const {
    if (L_GetObjType(id) == L_OT_LTABLE) return TableText(id);
    if (L_GetObjType(id) == L_OT_LPICTURE) return "picture";
    const auto found = m_paragraphs.find(id);
    return found == m_paragraphs.end() ? "" : '"' + Excerpt(found->second.TextWithMarker()) + '"';
  }

  std::string ParagraphLabel(LS_OBJID id) const {
    const auto found = m_paragraphs.find(id);
    // The map holds what the articles reach, so a paragraph that stands only in the layout is not
    // found.
    if (found == m_paragraphs.end()) return "paragraph outside the reading order";
    const Paragraph& paragraph = found->second;
    const std::string style = paragraph.style.empty() ? "" : ", " + paragraph.style;
    // A paragraph "Pay" with the marker "3." and no style gives: list item (left) "3. Pay".
    return StrFormat("%s (%s%s) %s", paragraph.marker.empty() ? "paragraph" : "list item",
                     AlignmentWord(paragraph.format), style, ContentLabel(id));
  }

  std::string LayoutLabel(LS_OBJID id) const {
    switch (L_GetObjType(id)) {
      case L_OT_LFRAMED:
        return "frame " + BoxText(id);
      case L_OT_LMULTICOLUMN:
        return "columns " + BoxText(id);
      case L_OT_LCOLUMN:
        return "column " + BoxText(id);
      case L_OT_LAREA:
        return "area " + BoxText(id);
      case L_OT_LRULELINE:
        return "rule line " + BoxText(id);
      case L_OT_LCELL:
        // Rows come first: a cell over the first two rows in the third column is "cell 1-2,3".
        return StrFormat("cell %s,%s", SpanText(id, L_LCGetRowRange), SpanText(id, L_LCGetColRange));
      case L_OT_LPARA:
        return ParagraphLabel(id);
      default:
        return ContentLabel(id);
    }
  }

  std::map<LS_OBJID, Paragraph> m_paragraphs;
  std::string m_text;
};

}  // namespace

std::string PageText(LS_OBJID page) {
  std::string text;
  for (const Paragraph& paragraph : ReadParagraphs(page)) {
    // An empty paragraph gives no line, but a list item without text still shows its marker.
    if (const std::string line = paragraph.TextWithMarker(); !line.empty()) text += line + '\n';
  }
  return text;
}

std::string PageOutline(LS_OBJID page) {
  const LS_OBJID layer = LogicalPageOf(page);
  // Without a logical page there is no size or layout to ask for.
  if (!layer) return "page, not formatted\n";
  _LS_SIZE size;
  L_LPGGetPageSize(layer, &size);
  int32_t printedNumber = 0;
  L_LPGGetPageNumber(layer, &printedNumber);
  // Zero or less counts as no printed number, and the heading then leaves it out.
  const std::string numbered = printedNumber > 0 ? StrFormat(", numbered %d", printedNumber) : "";

  OutlineWriter writer(page);
  writer.WriteLine(0, StrFormat("page %d x %d%s", size.width, size.height, numbered));
  // Layout and articles both start at depth 1, under the page's heading, the layout first.
  for (const LS_OBJID child : Children(layer)) writer.WriteLayout(child, 1);
  for (const LS_OBJID article : Articles(page)) writer.WriteOrder(article, 1);
  return writer.Text();
}

}  // namespace from_store
