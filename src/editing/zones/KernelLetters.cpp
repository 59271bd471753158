/*
 * Turns page letters, placed in twips, into kernel records in pixels and hands them to a letter
 * container in one go. Each record is built from the letter alone and then given its font, whose
 * colours and name are entered through the same container. The records stay in a local list until
 * the end, because a letter can still change the record before it.
 */
#include "editing/zones/KernelLetters.h"

#include "Nupa/physical/NupaPFont.h"
#include "dibrel/Strings.h"
#include "editing/AreaLetters.h"
#include "zontak/CLetterCont.h"

namespace {

constexpr int16_t kNoSecondLanguage = -1;

constexpr uint16_t FlagIf(bool condition, uint16_t flag) { return condition ? flag : 0; }
// 720 twips at 300 dpi give 150 pixels. The result has 16 bits, so only 0 to 65535 fits.
uint16_t Pixels(int32_t twips, int32_t dpi) { return static_cast<uint16_t>(TwipsToPixels(twips, dpi)); }

// The bold flag only for a bold font: the page that the kernel hands back reads it, and would make all its text bold.
uint16_t FontFlags(const _LS_PFONT& font) {
  // Either italic or upright is set in every case; of subscript, superscript and drop cap at most
  // one can be.
  return (font.slant & NupaPFont::kItalicSlant ? LETTER::kItalic : LETTER::kUpright) |
         FlagIf(font.boldness != 0, LETTER::kBold) | FlagIf(font.style & NupaPFont::kSansSerif, LETTER::kSansSerif) |
         FlagIf(font.style & NupaPFont::kSerif, LETTER::kSerif) |
         FlagIf(font.style & NupaPFont::kProportional, LETTER::kProportional) |
         FlagIf(font.width == NupaPFont::kFixedWidth, LETTER::kFixedPitch) |
         FlagIf(font.smallCaps == NupaPFont::kSmallCaps, LETTER::kSmallCaps) |
         FlagIf(font.underline != 0, LETTER::kUnderline) | FlagIf(font.strikethrough != 0, LETTER::kStrikethrough) |
         FlagIf(font.subSuperScript == L_SU_SUBSCRIPT, LETTER::kSubscript) |
         FlagIf(font.subSuperScript == L_SU_SUPERSCRIPT, LETTER::kSuperscript) |
         FlagIf(font.subSuperScript == L_SU_DROPCAP, LETTER::kDropCap) |
         FlagIf(font.invertedText != 0, LETTER::kInverted);
}

// A letter size of 240 twips gives 12 points and, at 300 dpi, a height of 50 pixels. The target
// must be the container that later receives the record, since colours and font name are added
// through it.
void SetFont(LETTER& record, const NupaPFont& font, PixelScale resolution, CLetterCont& target) {
  const _LS_PFONT& measured = font.m_pFont;
  record.pointSize = static_cast<float>(measured.highLetterSize) / kTwipsPerPoint;
  record.letterHeight = Pixels(measured.highLetterSize, resolution.dpiY);
  record.fontFlags = FontFlags(measured);
  record.language = static_cast<int16_t>(measured.language);
  target.AddFGColour(record, measured.foregroundColor);
  target.AddBGColour(record, measured.backgroundColor);
  // The page that the kernel hands back names its fonts from these alone: without them the text would lose its faces.
  target.AddFontName(record, Utf8Str(font.m_FontName));
}

// A leader wins over the character: a tab with a dotted leader gives DotLeader, not Tab. This
// needs the page's letter, as the record has already turned the tab into a blank.
LETTER::SpaceKind SpaceKindOf(const _LS_LETTER& blank) {
  switch (blank.firstChoiceIdx) {
    case L_LEADER_DOTTED:
      return LETTER::SpaceKind::DotLeader;
    case L_LEADER_HYPHENATED:
      return LETTER::SpaceKind::HyphenLeader;
    case L_LEADER_SINGLE_LINE:
      return LETTER::SpaceKind::LineLeader;
    default:
      return blank.charCode == u'\t' ? LETTER::SpaceKind::Tab : LETTER::SpaceKind::Space;
  }
}

LETTER KernelLetterOf(const _LS_LETTER& letter, PixelScale resolution) {
  LETTER record;
  record.x = Pixels(letter.l, resolution.dpiX);
  record.y = Pixels(letter.t, resolution.dpiY);
  record.width = Pixels(Width(letter.Rect()), resolution.dpiX);
  record.height = Pixels(Height(letter.Rect()), resolution.dpiY);
  record.baseLine = Pixels(LetterBaseLine(letter), resolution.dpiY);
  record.code = letter.charCode == u'\t' ? u' ' : letter.charCode;
  record.suspectLevel = letter.suspectLevel;
  if (record.code == u' ') {
    // The upper half of the values marks the letters of links.
    const bool isCount = static_cast<int8_t>(letter.numOfChoices) >= 0;
    // A blank with the value 3 passes on 3; 200 turns negative as a signed byte and gives 0.
    record.SetSpace(isCount ? letter.numOfChoices : 0, SpaceKindOf(letter));
  }
  record.attributes = FlagIf(letter.makeUp & L_MU_BULLET, LETTER::kBullet) |
                      FlagIf(letter.makeUp & L_MU_SOFTHYPHEN, LETTER::kSoftHyphen);
  record.layout = FlagIf(letter.makeUp & L_MU_ENDOFLINE, LETTER::kEndOfLine) |
                  FlagIf(letter.makeUp & L_MU_ENDOFPARA, LETTER::kEndOfParagraph) |
                  FlagIf(letter.makeUp & L_MU_ENDOFWORD, LETTER::kEndOfZone) |
                  FlagIf(letter.makeUp & L_MU_ENDOFZONE, LETTER::kEndOfCell);
  record.secondLanguage = kNoSecondLanguage;
  return record;
}

}  // namespace

void AttachKernelLetters(const LetterArray& letters, const PFontMap& fonts, PixelScale resolution,
                         CLetterCont& target) {
  std::vector<LETTER> records;
  for (const _LS_LETTER& letter : letters) {
    if (letter.charCode == u'\t' && !LetterHasRect(letter)) continue;
    // A hyphen or blank ends the word of the record before it: in "a-b c" the letters a and b are
    // marked. The flag is added to the layout that the record already has, so its line and
    // paragraph ends stay.
    if (!records.empty() && (letter.charCode == u'-' || letter.charCode == u' ')) {
      records.back().layout |= LETTER::kEndOfWord;
    }
    LETTER& record = records.emplace_back(KernelLetterOf(letter, resolution));
    // A letter whose font is not in the map is still passed on, with the font fields that a fresh
    // record has.
    if (const Ref<NupaPFont> font = FindPFontInMap(fonts, letter.pFontLocalId)) {
      SetFont(record, *font, resolution, target);
    }
  }
  target.Attach(std::move(records));
}
