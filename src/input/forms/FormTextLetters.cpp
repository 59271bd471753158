// Gives the printed text of a form its kernel letters, so that it can be converted like recognised text.
#include <algorithm>

#include "Nupa/geometry/Rect.h"
#include "input/forms/CWZFormPage.h"
#include "input/forms/FormRichText.h"
#include "zontak/CPage.h"

namespace {

// Indexed by the font index of the text record or by the operand of a Font code. Each entry holds
// one pitch bit and one serif bit.
constexpr uint16_t kFaces[kFormFontCount] = {
    LETTER::kFixedPitch | LETTER::kSansSerif, LETTER::kFixedPitch | LETTER::kSerif,
    LETTER::kProportional | LETTER::kSansSerif, LETTER::kProportional | LETTER::kSerif};
constexpr uint16_t kFaceMask = LETTER::kFixedPitch | LETTER::kProportional | LETTER::kSansSerif | LETTER::kSerif;

constexpr int32_t kPointsPerInchOfCapitals = 95;  // the font size whose capitals are an inch high
constexpr int16_t kNoLanguage = -1;
constexpr uint16_t kNoLine = 0;      // in LETTER::cell
constexpr int kMinBaselineJump = 6;  // pixels

// Replaces the face bits alone and so keeps the style. An index outside the table leaves the
// letter's face as it was.
void SetFace(LETTER& letter, uint32_t fontIndex) {
  if (fontIndex < kFormFontCount) letter.fontFlags = (letter.fontFlags & ~kFaceMask) | kFaces[fontIndex];
}

// The counterpart of SetFace: clears everything but the face, so a Style code replaces the whole
// style instead of adding to it. Regular weight and upright posture have bits of their own and are
// set explicitly.
void SetStyle(LETTER& letter, uint32_t style) {
  letter.fontFlags &= kFaceMask;
  letter.fontFlags |= style & FONTSTYLE_BOLD ? LETTER::kBold : LETTER::kNormalWeight;
  letter.fontFlags |= style & FONTSTYLE_ITALIC ? LETTER::kItalic : LETTER::kUpright;
  if (style & FONTSTYLE_UNDERLINE) letter.fontFlags |= LETTER::kUnderline;
  if (style & FONTSTYLE_STRIKEOUT) letter.fontFlags |= LETTER::kStrikethrough;
}

void SetSize(LETTER& letter, int64_t points, const CWZFormPage& page) {
  // Adding 48 before the division rounds to the nearest unit: 12 points at 300 units per inch give
  // (3600 + 48) / 95 = 38, where plain division would give 37.
  letter.letterHeight = static_cast<uint16_t>(
      (points * page.m_coords.yUnitsPerInch + (kPointsPerInchOfCapitals + 1) / 2) / kPointsPerInchOfCapitals);
}

// The letter before any code of the text has changed it. The page is not const because the colours
// go through its letter container.
LETTER PrepareLetterTemplate(const CWZTextObject& text, CWZFormPage& page) {
  LETTER letter;
  letter.zone = static_cast<uint16_t>(page.m_zoneIndex);
  SetSize(letter, text.m_textRecord.fontSize, page);
  SetFace(letter, text.m_textRecord.fontIndex);
  SetStyle(letter, text.m_textRecord.style);
  page.m_letters->AddFGColour(letter, text.m_textRecord.color);
  page.m_letters->AddBGColour(letter, text.m_appearance.backgroundColor);
  letter.language = letter.secondLanguage = kNoLanguage;
  return letter;
}

// A change lasts until the next code of its kind, across line ends too, because
// GenerateTextLetters uses one letter for the whole text. Marks and ignored codes change nothing.
void ApplyCode(LETTER& letter, const RichTextItem& item, CWZFormPage& page) {
  if (item.code == RichTextCode::Style) SetStyle(letter, item.value);
  if (item.code == RichTextCode::Font) SetFace(letter, item.value);
  if (item.code == RichTextCode::Size) SetSize(letter, item.value, page);
  if (item.code == RichTextCode::Color) page.m_letters->AddFGColour(letter, item.value);
}

// The characters of a line are spaced evenly.
void PlaceOnLine(LETTER& letter, const CWZTextObject& text, const CWZTextLineObject& line, int64_t position) {
  const tagRECT& rect = line.m_textRect;
  // Multiplying before dividing keeps rounding errors from adding up: three characters on a width
  // of 101 start at 0, 33 and 67, not at 66. The count cannot be 0 here, as the caller's loop runs
  // only below it.
  letter.x = static_cast<uint16_t>(rect.left + position * Width(rect) / line.m_charCount);
  letter.y = static_cast<uint16_t>(rect.top);
  letter.width = static_cast<uint16_t>(Width(rect) / line.m_charCount);
  letter.height = static_cast<uint16_t>(Height(rect));
  letter.baseLine = static_cast<uint16_t>(line.m_rect.top + text.m_textRecord.baselineOffset);
  // The id must be the line's index in the page's object list, since LineOf looks the line up by
  // it.
  letter.cell = static_cast<uint16_t>(line.m_id);
}

int32_t LetterCount(const CLetterCont& letters) { return static_cast<int32_t>(letters.GetText().size()); }

// WithoutLetters passes over lines that already have a letter range, though their characters are
// still consumed.
enum class Lines { All, WithoutLetters };

// Each line takes its count of characters; what is left over after the last line is not set.
void GenerateTextLetters(const CWZTextObject& text, CWZFormPage& page, Lines which) {
  CLetterCont& letters = *page.m_letters;
  LETTER letter = PrepareLetterTemplate(text, page);
  const std::vector<RichTextItem> items = ParseRichText(text.m_richText);
  // One iterator serves all lines, so each line goes on in the text where the one before it
  // stopped.
  auto item = items.begin();
  for (CWZTextLineObject* line : text.TextLines()) {
    // Without this, the range check below would keep new letters from lines that were filled
    // before.
    if (which == Lines::All) line->m_firstLetter = line->m_letterEnd = CWZTextLineObject::kNoLetter;
    const int32_t first = LetterCount(letters);
    // Codes do not advance the position. Those that follow a line's last character are therefore
    // applied at the start of the next line.
    for (int position = 0; position < line->m_charCount && item != items.end(); ++item) {
      if (item->code != RichTextCode::Character) {
        ApplyCode(letter, *item, page);
        continue;
      }
      letter.code = static_cast<char16_t>(item->value);
      if (letter.code == u' ' && !letters.GetText().empty()) letters.GetText().back().layout &= LETTER::kEndOfWord;
      PlaceOnLine(letter, text, *line, position++);
      // The character counts even when it is not added; otherwise the following lines would get
      // the wrong part of the text. The range is set only after the loop, so the answer is the
      // same for the whole line.
      if (!line->HasLetterRange()) letters.AddLetter(letter);
    }
    if (LetterCount(letters) == first) continue;
    // With 10 letters in the container, a line of 4 gets the range 10 to 14, the end being
    // exclusive.
    line->m_firstLetter = first;
    line->m_letterEnd = LetterCount(letters);
  }
}

bool CompareLetterX(const LETTER& a, const LETTER& b) { return a.x < b.x; }

bool IsSpeckLike(char16_t code) { return std::u16string_view(u" ,-./:").find(code) != std::u16string_view::npos; }

// Letters out of order come from several recognised lines, whose blanks and specks would land within the words.
void MergeRecognisedLines(std::vector<LETTER>& run) {
  // An empty run counts as sorted and returns here, so front() below has a letter to read.
  if (std::is_sorted(run.begin(), run.end(), CompareLetterX)) return;
  std::stable_sort(run.begin(), run.end(), CompareLetterX);
  int baseLine = run.front().baseLine;
  std::vector<LETTER> kept;
  for (const LETTER& letter : run) {
    // The comparison is with the last baseline accepted, not with the first. After letters at 100,
    // a comma at 107 is dropped, but a word letter at 107 is kept and makes 107 the new baseline,
    // so that a comma back at 100 is then dropped. The leftmost letter is always kept.
    if (std::abs(letter.baseLine - baseLine) >= kMinBaselineJump) {
      if (IsSpeckLike(letter.code)) continue;
      baseLine = letter.baseLine;
    }
    kept.push_back(letter);
  }
  run = std::move(kept);
}

// Copies the letters of each line to the end of the container, and disowns the originals.
void RegroupRecognisedLetters(const CWZTextObject& text, CWZFormPage& page) {
  CLetterCont& letters = *page.m_letters;
  // Taken before anything is appended, so that the search below never meets the copies.
  const size_t recognised = letters.GetText().size();
  for (const CWZTextLineObject* line : text.TextLines()) {
    std::vector<LETTER> run;
    for (LETTER& letter : letters.GetText().first(recognised)) {
      if (letter.zone != page.m_zoneIndex || letter.cell != line->m_id) continue;
      run.push_back(letter);
      // The copy in the run was made first and keeps the line's id. The original now counts as
      // being on no line, and DeleteLettersOnNoLine removes it at the end of AssignLetters.
      letter.cell = kNoLine;
    }
    MergeRecognisedLines(run);
    for (const LETTER& letter : run) letters.AddLetter(letter);
    const int32_t count = LetterCount(letters);
    letters.AddLineEnd();
    // The count shows whether a line end was really appended. It gets the line's id so that it
    // belongs to the line like the letters before it and is not taken for a letter on no line.
    if (LetterCount(letters) > count) letters.GetText().back().cell = static_cast<uint16_t>(line->m_id);
  }
}

// Only the File case sets the lines' ranges. In the Zone case letters are still deleted
// afterwards, which would make stored indexes wrong; ComputeTextLineLetterRanges can find the
// ranges from the letters' cells instead.
void CollectTextLineLetters(const CWZTextObject& text, CWZFormPage& page, FormSource source) {
  if (source == FormSource::File) {
    GenerateTextLetters(text, page, Lines::All);
  } else {
    RegroupRecognisedLetters(text, page);
  }
}

bool FillMissingTextLetters(const CWZTextObject& text, CWZFormPage& page) {
  // Only texts that start with a hyphen and stand directly in a comb are completed.
  if (!text.m_parent || text.m_parent->m_type != OT_COMB || !text.m_plainText.starts_with('-')) return false;
  bool filled = false;
  for (const CWZTextLineObject* line : text.TextLines()) {
    if (line->HasLetterRange() || line->m_charCount != 1) continue;
    // Works on the whole text, not just this line. Other lines that receive letters here have a
    // range by the time the loop reaches them and are skipped.
    GenerateTextLetters(text, page, Lines::WithoutLetters);
    filled = true;
  }
  return filled;
}

// The lines that can claim recognised letters: those with characters whose parent is a fixed or
// circle text. Lines of fillable texts and lines without a parent are left out.
std::vector<CWZTextLineObject*> PrintedLines(const CWZFormPage& page) {
  std::vector<CWZTextLineObject*> lines = page.ObjectsOf<CWZTextLineObject>();
  std::erase_if(lines, [](const CWZTextLineObject* line) {
    const FormObjectType parent = line->m_parent ? line->m_parent->m_type : OT_NONE;
    return line->m_charCount == 0 || (parent != OT_CIRTEXT && parent != OT_REGTEXT);
  });
  return lines;
}

// Of the lines that hold the letter's centre, the one that it overlaps most, and then the smallest.
const CWZTextLineObject* FindLineUnder(const LETTER& letter, const std::vector<CWZTextLineObject*>& lines) {
  // The right and bottom edges are inclusive: x = 10 with a width of 5 covers 10 to 14.
  const tagRECT pixels{letter.x, letter.y, letter.x + letter.width - 1, letter.y + letter.height - 1};
  const tagPOINT centre{letter.x + letter.width / 2, letter.y + letter.height / 2};
  const CWZTextLineObject* best = nullptr;
  std::pair<int64_t, double> bestScore;
  for (const CWZTextLineObject* line : lines) {
    const tagRECT probe = line->VisibleTextRect();
    // A blank must also end within the line, or it would be claimed while reaching past the line's
    // right edge.
    if (!Contains(probe, centre) || (letter.code == u' ' && letter.Box().right > probe.right)) continue;
    // Pairs compare by overlap first. The area is negated so that the smaller line wins a tie:
    // -400 beats -900. Adding 1 to each overlap keeps a 0 in one direction from cancelling the
    // other. On a full tie the earlier line stays.
    const std::pair score(int64_t{VerticalOverlap(probe, pixels) + 1} * (HorizontalOverlap(probe, pixels) + 1),
                          -RectSurface(probe));
    if (best && score <= bestScore) continue;
    best = line;
    bestScore = score;
  }
  return best;
}

// Cell 0 can stand for no line because entry 0 of the object list is null. The zone is checked as
// well, since the container can hold letters of other zones.
bool IsOnNoLine(const LETTER& letter, const CWZFormPage& page) {
  return letter.zone == page.m_zoneIndex && letter.cell == kNoLine;
}

void AssignLettersToLines(CWZFormPage& page) {
  const std::vector<CWZTextLineObject*> lines = PrintedLines(page);
  for (LETTER& letter : page.m_letters->GetText()) {
    const CWZTextLineObject* line = IsOnNoLine(letter, page) ? FindLineUnder(letter, lines) : nullptr;
    if (!line) continue;
    letter.cell = static_cast<uint16_t>(line->m_id);
    // The old line ends belong to the recognised lines; RegroupRecognisedLetters adds new ones for
    // the form's lines.
    letter.layout &= ~LETTER::kEndOfLine;
  }
}

void DeleteLettersOnNoLine(CWZFormPage& page) {
  // Runs backwards so that a deletion does not move letters that are still to be looked at.
  for (size_t index = page.m_letters->GetText().size(); index-- > 0;) {
    if (IsOnNoLine(page.m_letters->GetText()[index], page)) page.m_letters->DeleteLetter(index);
  }
}

// Reads a letter's cell as an object index only if its zone is a form. Gives null for an index
// outside the list, for an empty entry such as 0, and for an object that is not a text line.
CWZTextLineObject* LineOf(const LETTER& letter, CPage& page) {
  const CZone* zone = page.OCRZone(letter.zone);
  if (!zone || zone->type != ZONETYPE::Form) return nullptr;
  const auto* form = dynamic_cast<const CWZFormPage*>(zone->formData.get());
  if (!form || letter.cell >= form->m_objects.size()) return nullptr;
  return dynamic_cast<CWZTextLineObject*>(form->m_objects[letter.cell].get());
}

}  // namespace

void CWZRegTextObject::GenerateLetters(CWZFormPage& page, FormSource source) {
  CollectTextLineLetters(*this, page, source);
}

void CWZCircleTextObject::GenerateLetters(CWZFormPage& page, FormSource source) {
  CollectTextLineLetters(*this, page, source);
}

// Makes no letters, whatever the source; it only records the look that the text's settings give.
void CWZFillTextObject::GenerateLetters(CWZFormPage& page, FormSource /*source*/) {
  m_letterTemplate = PrepareLetterTemplate(*this, page);
}

bool CWZRegTextObject::FillMissingLetters(CWZFormPage& page) { return FillMissingTextLetters(*this, page); }

bool CWZCircleTextObject::FillMissingLetters(CWZFormPage& page) { return FillMissingTextLetters(*this, page); }

void CWZFormPage::AssignLetters(FormSource source) {
  // The order matters in the Zone case: the objects collect their letters by the cells assigned
  // here, and the originals they disown can only be deleted once all of them have finished.
  if (source == FormSource::Zone) AssignLettersToLines(*this);
  for (CWZFormObject* object : ObjectsOf()) object->GenerateLetters(*this, source);
  if (source == FormSource::Zone) DeleteLettersOnNoLine(*this);
}

bool CWZFormPage::FillMissingLetters() {
  bool filled = false;
  // The |= calls every object even after one has made letters; a short-circuiting || would stop at
  // the first.
  for (CWZFormObject* object : ObjectsOf()) filled |= object->FillMissingLetters(*this);
  return filled;
}

void CWZFormPage::ResetTextLineStarts() {
  // Clearing the start is enough for HasLetterRange and HasLetters to be false.
  // ComputeTextLineLetterRanges does not clear lines that it finds no letters for, so old ranges
  // have to be reset before it runs.
  for (CWZTextLineObject* line : ObjectsOf<CWZTextLineObject>()) line->m_firstLetter = CWZTextLineObject::kNoLetter;
}

// Finds the ranges in one pass over the letters of `page`, for the text lines of all its form
// zones. Letters 5, 6 and 7 of one line give the range 5 to 8. The letters of a line must be
// adjacent: if another line's letters came between them, the start would move to the later run,
// and the earlier letters would be lost from the range.
bool CWZFormPage::ComputeTextLineLetterRanges(CPage& page) {
  const CWZTextLineObject* previous = nullptr;
  int32_t index = 0;
  for (const LETTER& letter : page.Letters().GetText()) {
    CWZTextLineObject* line = LineOf(letter, page);
    if (line && line != previous) line->m_firstLetter = index;
    ++index;
    if (line) line->m_letterEnd = index;
    previous = line;
  }
  return true;
}
