// Prints the text of a kept store, one paragraph a line, as `morvat show STORE` prints it: the pages in order, each
// page's paragraphs in reading order (those of table cells too), list markers in front of their items, and the words
// that a line end split joined again.
#include <dibrel/Strings.h>
#include <dorvu/Store.h>

#include <iostream>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kSoftHyphen = 0x00AD;
constexpr char16_t kObjectPlaceholder = 0xFFFC;  // where a picture or a note stands in the text

bool IsBlank(char16_t code) { return code == u' ' || code == u'\n' || code == u'\r'; }
bool IsGap(char16_t code) { return code == u' ' || code == u'\t'; }

// The letters on one line. A hyphen marked soft joins its word across a line end, and shows only where the word does
// not go on right behind it: at the paragraph's end, or before a gap.
std::u16string OneLine(std::span<const _LS_LETTER> letters) {
  while (!letters.empty() && (IsBlank(letters.back().charCode) || letters.back().charCode == u'\t')) {
    letters = letters.first(letters.size() - 1);
  }
  std::u16string text;
  for (size_t at = 0; at < letters.size(); ++at) {
    const _LS_LETTER& letter = letters[at];
    if (letter.charCode == 0 || letter.charCode == kObjectPlaceholder) continue;
    if (letter.charCode == kSoftHyphen || (letter.makeUp & L_MU_SOFTHYPHEN)) {
      if (at + 1 == letters.size() || IsGap(letters[at + 1].charCode)) text += u'-';
    } else if (!IsBlank(letter.charCode)) {
      text += letter.charCode;
    } else if (!text.empty() && text.back() != u' ') {
      text += u' ';
    }
  }
  return text;
}

std::u16string ParagraphText(LS_OBJID paragraph) {
  _LS_COUNTRANGE region;
  const _LS_LETTER* letters = nullptr;
  if (Failed(L_LPGetTextRegion(paragraph, &region)) || region.high <= region.low ||
      Failed(L_LPGetLetters(paragraph, &letters, {0, region.high - region.low})) || !letters) {
    return u"";
  }
  return OneLine({letters, static_cast<size_t>(region.high - region.low)});
}

// The store keeps a list item's number only where its list starts or jumps; each item after counts on, by level and
// kind of list, within the page.
class ListMarkers {
 public:
  std::u16string Of(LS_OBJID paragraph) {
    _LS_PARAGRAPHFORMAT format;
    L_LPGetParFormat(paragraph, &format, /*inherited=*/true);
    const _LS_BULLETS& bullets = format.bullets;
    if (!(format.set & L_PF_BULLETS) || bullets.type == L_BULT_NONE) return u"";
    int32_t& number = m_numbers[{bullets.bulletsLevel, bullets.type}];
    number = bullets.restart > 0 ? bullets.restart : number + 1;
    std::vector<_LS_LETTER> letters;
    L_Bullets2Letters(bullets, &letters, number);
    return OneLine(letters);
  }

 private:
  std::map<std::pair<int32_t, _LE_BULLETTYPE>, int32_t> m_numbers;
};

template <class Next>
std::vector<LS_OBJID> Drain(Next next) {
  std::vector<LS_OBJID> ids;
  for (LS_OBJID id; Succeeded(next(&id)) && id;) ids.push_back(id);
  return ids;
}

// What an article, a group, a table or a cell holds, in reading order.
std::vector<LS_OBJID> Members(LS_OBJID id) {
  L_OBJTYPE type;
  switch (L_GetObjType(id)) {
    case L_OT_LARTICLE:
      L_LARTInitLGrouplikeIterator(id);
      return Drain([&](LS_OBJID* next) { return L_LARTNextLGrouplikeId(id, next, &type); });
    case L_OT_LGROUP:
      L_LGInitLGrouplikeIterator(id);
      return Drain([&](LS_OBJID* next) { return L_LGNextLGrouplikeId(id, next, &type); });
    case L_OT_LTABLE:
      L_LTInitLCellIterator(id);
      return Drain([&](LS_OBJID* next) { return L_LTNextLCell(id, next); });
    case L_OT_LCELL:
      L_LCInitLParalikeIterator(id);
      return Drain([&](LS_OBJID* next) { return L_LCNextLParalikeId(id, next, &type); });
    default:
      return {};
  }
}

void PrintParagraphs(LS_OBJID id, ListMarkers& markers) {
  for (const LS_OBJID member : Members(id)) {
    if (L_GetObjType(member) != L_OT_LPARA) {
      PrintParagraphs(member, markers);
      continue;
    }
    const std::u16string marker = markers.Of(member), text = ParagraphText(member);
    const std::u16string line = marker.empty() ? text : marker + u' ' + text;
    if (!line.empty()) std::cout << Utf8Str(line) << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const LS_OBJID storage = L_OpenDorvuStorage(Utf8toUtf16(argv[1]).c_str(), L_OM_READ_ONLY);
  LS_OBJID document;
  if (!storage || Failed(L_SGetLogicalDocument(storage, &document))) return 1;
  L_DDInitPageIterator(document);
  for (const LS_OBJID page : Drain([&](LS_OBJID* next) { return L_DDNextPage(document, next); })) {
    LS_OBJID layer;
    if (Failed(L_PGGetLogicalPage(page, &layer)) || !layer) continue;  // not formatted
    ListMarkers markers;
    L_LPGInitArticleIterator(layer);
    for (const LS_OBJID article : Drain([&](LS_OBJID* next) { return L_LPGNextArticleId(layer, next); })) {
      PrintParagraphs(article, markers);
    }
  }
  L_CloseDorvuStorage(storage);
}
