/*
 * Walks the store's object tree by id and copies what it finds into plain values. The type of an
 * object selects the iterator calls that list its children, and the recursive searches build on
 * that one step. Paragraphs are collected article by article, which gives the reading order, and
 * list numbers are counted along the way. The order of reading therefore matters: a paragraph read
 * on its own would not know its number.
 */
#include "store/StorePage.h"

#include <map>
#include <span>

#include "dibrel/Strings.h"
#include "dorvu/Store.h"

namespace from_store {
namespace {

constexpr char16_t kSoftHyphen = 0x00AD;
constexpr char16_t kObjectPlaceholder = 0xFFFC;

using InitCall = RECERR (*)(LS_OBJID, L_ITERATOR, bool);

template <class Next>
Ids Drain(Next next) {
  Ids ids;
  // Ends at the first failure or null id, so a failed walk gives the ids found so far.
  for (LS_OBJID id; Succeeded(next(&id)) && id;) ids.push_back(id);
  return ids;
}

// Two overloads, because some of the store's "next" calls also report the type of the child. The
// list is complete before it is returned, so callers may start other walks while going through it.
Ids List(LS_OBJID id, InitCall init, RECERR (*next)(LS_OBJID, LS_OBJID*, L_ITERATOR)) {
  init(id, nullptr, /*backwards=*/false);
  return Drain([&](LS_OBJID* child) { return next(id, child, nullptr); });
}

Ids List(LS_OBJID id, InitCall init, RECERR (*next)(LS_OBJID, LS_OBJID*, L_OBJTYPE*, L_ITERATOR)) {
  init(id, nullptr, /*backwards=*/false);
  L_OBJTYPE type = L_OT_NONE;
  return Drain([&](LS_OBJID* child) { return next(id, child, &type, nullptr); });
}

void Append(Ids& ids, const Ids& more) { ids.insert(ids.end(), more.begin(), more.end()); }

tagRECT ShapeBox(LS_OBJID id, RECERR (*get)(LS_OBJID, _LS_SHAPE*)) {
  _LS_SHAPE shape;
  // A failed call gives an all-zero box.
  return Succeeded(get(id, &shape)) ? shape.boundingRect : tagRECT{};
}

tagRECT RuleLineBox(LS_OBJID id) {
  tagPOINT start, end;
  L_LRLGetPosition(id, &start, &end);
  // The two ends serve as corners: a level line from (100,50) to (400,50) has equal top and
  // bottom.
  return {start.x, start.y, end.x, end.y};
}

// Takes any getter that hands out a string pointer, so it reads style names, font names and the
// text of runs alike. A null id makes no call.
std::string NameOf(LS_OBJID id, RECERR (*get)(LS_OBJID, const char16_t**)) {
  const char16_t* name = nullptr;
  if (id) get(id, &name);
  return Utf8Str(TextOrEmpty(name));
}

// A tab is not blank: within a text it is kept as it is, and only at the end is it trimmed.
bool IsBlank(char16_t code) { return code == u' ' || code == u'\n' || code == u'\r'; }
bool IsGap(char16_t code) { return code == u' ' || code == u'\t'; }

// Valid until the paragraph changes.
std::span<const _LS_LETTER> LettersInStore(LS_OBJID paragraph) {
  _LS_COUNTRANGE region;
  L_LPGetTextRegion(paragraph, &region);
  // The end is exclusive: a region from 120 to 127 has seven letters, asked for as 0 to 7 within
  // the paragraph.
  const int32_t count = region.high - region.low;
  const _LS_LETTER* letters = nullptr;
  if (count <= 0 || Failed(L_LPGetLetters(paragraph, &letters, {0, count})) || !letters) return {};
  return {letters, static_cast<std::size_t>(count)};
}

}  // namespace

// A hyphen stays when its word does not go on right behind it, but in another paragraph or after a side note.
std::string OneLineText(std::span<const _LS_LETTER> letters) {
  // Trimming comes first, so that a hyphen followed only by blanks counts as the last letter below
  // and is kept.
  while (!letters.empty() && (IsBlank(letters.back().charCode) || letters.back().charCode == u'\t')) {
    letters = letters.first(letters.size() - 1);
  }
  std::u16string text;
  text.reserve(letters.size());
  for (const _LS_LETTER& letter : letters) {
    if (letter.charCode == 0 || letter.charCode == kObjectPlaceholder) continue;
    // A letter flagged as a soft hyphen is treated like the character itself, whatever its code.
    // Between "exam" and "ple" it vanishes and gives "example"; before a space or tab, or at the
    // end, it is written as "-". The test for the last letter must come first, since it guards the
    // look at the next one.
    if (letter.charCode == kSoftHyphen || (letter.makeUp & L_MU_SOFTHYPHEN)) {
      if (&letter == &letters.back() || IsGap((&letter + 1)->charCode)) text += u'-';
    } else if (!IsBlank(letter.charCode)) {
      text += letter.charCode;
    } else if (!text.empty() && text.back() != u' ') {
      // Leading blanks are dropped, and a run of them becomes one space.
      text += u' ';
    }
  }
  return Utf8Str(text);
}

namespace {

// The store keeps a number only where a list starts or jumps.
class ListCounter {
 public:
  std::string NextMarker(const _LS_BULLETS& bullets) {
    // Each pair of level and type has its own count, so a nested list does not disturb the one
    // around it. A new count starts from 0, which makes its first item 1. Items with `restart` 3,
    // 0 and 0 are numbered 3, 4 and 5.
    int32_t& number = m_numbers[{bullets.bulletsLevel, bullets.type}];
    number = bullets.restart > 0 ? bullets.restart : number + 1;
    std::vector<_LS_LETTER> letters;
    L_Bullets2Letters(bullets, &letters, number);
    return OneLineText(letters);
  }

 private:
  std::map<std::pair<int32_t, _LE_BULLETTYPE>, int32_t> m_numbers;
};

Paragraph ReadParagraph(LS_OBJID id, ListCounter& lists) {
  Paragraph paragraph{.id = id, .text = OneLineText(LettersInStore(id)), .box = BoxOf(id)};
  _LS_PARAGRAPHFORMAT& format = paragraph.format;
  L_LPGetParFormat(id, &format, /*inherited=*/true);
  // The tab stops are copied and the pointer cleared, so that the returned paragraph does not
  // point at the store's array.
  if (format.tabs) paragraph.tabs.assign(format.tabs, format.tabs + format.numberOfTab);
  format.tabs = nullptr;
  format.numberOfTab = 0;
  if ((format.set & L_PF_BULLETS) && format.bullets.type != L_BULT_NONE) {
    paragraph.marker = lists.NextMarker(format.bullets);
  }

  LS_OBJID style;
  L_LPGetLParaStyle(id, &style);
  paragraph.style = NameOf(style, L_LPSGetStyleName);
  return paragraph;
}

}  // namespace

Ids Pages(LS_OBJID storage) {
  LS_OBJID document;
  // A storage without a logical document counts as one without pages.
  if (Failed(L_SGetLogicalDocument(storage, &document)) || !document) return {};
  L_DDInitPageIterator(document);
  return Drain([&](LS_OBJID* page) { return L_DDNextPage(document, page); });
}

LS_OBJID LogicalPageOf(LS_OBJID page) {
  LS_OBJID layer;
  L_PGGetLogicalPage(page, &layer);
  return layer;
}

// Types not listed, such as paragraphs, pictures and rule lines, have no children, which is what
// ends the recursive walks.
Ids Children(LS_OBJID id) {
  switch (L_GetObjType(id)) {
    case L_OT_LOGICALPAGE: {
      Ids children = List(id, L_LPGInitArealikeIterator, L_LPGNextArealikeId);
      Append(children, List(id, L_LPGInitExtraLFramedIterator, L_LPGNextExtraLFramedId));
      return children;
    }
    case L_OT_LFRAMED:
      return List(id, L_LFRInitLArealikeIterator, L_LFRNextLArealikeId);
    case L_OT_LMULTICOLUMN:
      return List(id, L_LMCOLInitLArealikeIterator, L_LMCOLNextLArealikeId);
    case L_OT_LCOLUMN:
      return List(id, L_LCOLInitLAreaIterator, L_LCOLNextLAreaId);
    case L_OT_LAREA:
      return List(id, L_LAInitLParlikeIterator, L_LANextLParlikeId);
    case L_OT_LTABLE:
      // The table's calls take no iterator argument, so they do not fit `List`.
      L_LTInitLCellIterator(id);
      return Drain([&](LS_OBJID* cell) { return L_LTNextLCell(id, cell); });
    case L_OT_LCELL:
      return List(id, L_LCInitLParalikeIterator, L_LCNextLParalikeId);
    case L_OT_LARTICLE:
      return List(id, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
    case L_OT_LGROUP:
      return List(id, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
    default:
      return {};
  }
}

Ids Descendants(LS_OBJID id, L_OBJTYPE type) {
  Ids found;
  for (const LS_OBJID child : Children(id)) {
    // A match is added before its own descendants and is still searched, so nested objects of the
    // type are found too.
    if (L_GetObjType(child) == type) found.push_back(child);
    Append(found, Descendants(child, type));
  }
  return found;
}

Ids Articles(LS_OBJID page) {
  const LS_OBJID layer = LogicalPageOf(page);
  return layer ? List(layer, L_LPGInitArticleIterator, L_LPGNextArticleId) : Ids{};
}

tagRECT BoxOf(LS_OBJID id) {
  switch (L_GetObjType(id)) {
    case L_OT_LFRAMED:
      return ShapeBox(id, L_LFRGetShape);
    case L_OT_LMULTICOLUMN:
      return ShapeBox(id, L_LMCOLGetShape);
    case L_OT_LCOLUMN:
      return ShapeBox(id, L_LCOLGetShape);
    case L_OT_LAREA:
      return ShapeBox(id, L_LAGetShape);
    case L_OT_LPARA:
      return ShapeBox(id, L_LPGetShape);
    case L_OT_LTABLE:
      return ShapeBox(id, L_LTGetShape);
    case L_OT_LPICTURE:
      return ShapeBox(id, L_LPIGetShape);
    case L_OT_LRULELINE:
      return RuleLineBox(id);
    // Cells, groups and articles are among those that end here.
    default:
      return {};
  }
}

std::vector<Paragraph> ReadParagraphs(LS_OBJID page) {
  std::vector<Paragraph> paragraphs;
  // One counter serves the whole page: numbering runs on from one article to the next and starts
  // afresh with each call.
  ListCounter lists;
  for (const LS_OBJID article : Articles(page)) {
    for (const LS_OBJID id : Descendants(article, L_OT_LPARA)) paragraphs.push_back(ReadParagraph(id, lists));
  }
  return paragraphs;
}

std::vector<_LS_LETTER> ReadLetters(LS_OBJID paragraph) {
  const std::span<const _LS_LETTER> letters = LettersInStore(paragraph);
  // Copied, so the letters outlive later changes to the paragraph.
  return {letters.begin(), letters.end()};
}

std::vector<Run> ReadRuns(LS_OBJID paragraph) {
  std::vector<Run> runs;
  L_LPInitTextRunIterator(paragraph);
  _LS_COUNTRANGE range;
  // Stops at a failure or when no run is left.
  for (bool isRun = false; Succeeded(L_LPNextTextRun(paragraph, &range, &isRun)) && isRun;) {
    Run& run = runs.emplace_back();
    // The getters take the paragraph and no range: they tell of the run just stepped to, so it
    // must be read in full before the next step.
    run.text = NameOf(paragraph, L_LPGetTextRunText);
    L_LPGetTextRunFormat(paragraph, &run.format, /*inherited=*/true);
    LS_OBJID font;
    L_LPGetTextRunLFontId(paragraph, &font, /*inherited=*/true);
    run.font = NameOf(font, L_LFGetFontName);
  }
  return runs;
}

}  // namespace from_store
