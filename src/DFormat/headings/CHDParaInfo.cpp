/*
 * Turns a paragraph of the store, or a part of its runs, into the text, dominant format, number
 * and provisional level on which the rest of the detection works. Evaluation reads the paragraph's
 * own format, then its runs, measures them, and judges the text last, because the later steps read
 * members that the earlier ones set. The number drawn from the shared bullet counter must be there
 * before the text is judged. A rejection made here is provisional, as later passes move the level
 * and the demerit.
 */
#include "DFormat/headings/CHDParaInfo.h"

#include "DFormat/cluster/DFStyleFinderCharFormat2.h"
#include "DFormat/headings/HeadingTrace.h"
#include "Nupa/base/StoreCall.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Styles.h"
#include "zontak/Characters.h"

namespace {

constexpr DFReporter kReporter(kHeadingSource);

constexpr int32_t kSizeUnit = 50;     // in the store's unit of font sizes
constexpr int32_t kMaxNearTab = 200;  // twips
constexpr uint32_t kAnyMakeUp = 0xFFFF;
constexpr uint32_t kRunStartingMakeUp = 0x2800;
constexpr uint32_t kLineEndingMakeUp = 0xFF;
constexpr uint32_t kMaxHeadingLines = 2;
constexpr int kMinSentenceLength = 6;
constexpr std::size_t kMaxNumberLevel = 3;
constexpr int32_t kTrashDemerit = 10;

// Adding half a unit makes the integer division round to the nearest: 1224 gives 24, and 1225
// gives 25.
int32_t RoundedSize(int32_t sizeInStore) { return (sizeInStore + kSizeUnit / 2) / kSizeUnit; }

_LS_CHARACTERFORMAT WithRoundedSize(_LS_CHARACTERFORMAT format) {
  format.fontSize = RoundedSize(format.fontSize);
  return format;
}

// Empty for a run with no font of its own, as style consolidation reads one. The letters of a page that has no font,
// such as the empty paragraphs of a blank form's cells, have none; failing on them would end the heading pass of the
// whole document, in every later pass too, while the document pass answers Ok.
std::u16string RunFontName(LS_OBJID paraId) {
  LS_OBJID fontId;
  kReporter.Check(L_LPGetTextRunLFontId(paraId, &fontId, L_FALSE), "L_LPGetTextRunLFontId(m_objId, &fontId, FALSE)");
  if (!fontId) return {};
  _LS_FONTATTR font;
  kReporter.Check(L_LFGetAttr(fontId, &font), "L_LFGetAttr(fontId, &fontAttr)");
  return std::u16string(TextOrEmpty(font.name));
}

// When nothing but these characters is found, the search returns npos, which wraps to 0 on adding
// 1, so the result is empty.
std::u16string_view WithoutTrailing(std::u16string_view text, std::u16string_view characters) {
  return text.substr(0, text.find_last_not_of(characters) + 1);
}

bool HasAnyFrom(std::u16string_view text, char16_t first, char16_t last) {
  return std::ranges::any_of(text, [=](char16_t c) { return first <= c && c <= last; });
}

// Digits alone suffice, so "2.1" counts as upper case, while "---" does not. Letters outside ASCII
// have no say.
bool IsUpperCase(std::u16string_view text) {
  return !HasAnyFrom(text, u'a', u'z') && (HasAnyFrom(text, u'A', u'Z') || HasAnyFrom(text, u'0', u'9'));
}

// An end mark counts if no other mark stands right before it and it lies at least six characters
// after the last counted one. So "1.2. Scope" gives 0, its marks being too near the start, and an
// ellipsis counts at most once.
uint32_t CountSentences(std::u16string_view text) {
  const auto endsSentence = [](char16_t c) { return c == u'.' || c == u'?' || c == u'!'; };
  uint32_t count = 0;
  int previousEnd = -1;
  for (int i = 1; i < std::ssize(text); ++i) {
    if (!endsSentence(text[i]) || endsSentence(text[i - 1]) || i - previousEnd < kMinSentenceLength) continue;
    ++count;
    previousEnd = i;
  }
  return count;
}

// The first letter must match exactly, the rest in either case: "Chapter 1" and "CHAPTER 1" pass,
// "chapter 1" does not. The word must not be empty, as its front is read.
bool StartsWithCapitalised(std::u16string_view text, std::u16string_view word) {
  return text.starts_with(word.front()) && StartsWithIgnoreCase(text, word);
}

HeadingNumberKind KindOfBullet(_LE_BULLETTYPE type) {
  switch (type) {
    case L_BULT_NUMBER:
      return HeadingNumberKind::Arabic;
    case L_BULT_SMALLROMAN:
      return HeadingNumberKind::LowerRoman;
    case L_BULT_CAPROMAN:
      return HeadingNumberKind::UpperRoman;
    default:
      return HeadingNumberKind::Other;
  }
}

}  // namespace

// The range is half open, so its length is the plain difference. The index counts from the start
// of the paragraph, also when just a part is read.
struct CHDParaInfo::Run {
  uint32_t Length() const { return range.high - range.low; }

  uint32_t index = 0;
  _LS_COUNTRANGE range;
  _LS_CHARACTERFORMAT format;
  std::u16string text;
  std::u16string fontName;
  uint32_t makeUp = 0;
};

void CHDParaInfo::Evaluate(HDBulletCounter& bullets, std::optional<RunRange> part) {
  m_headingLevel = kHeadingCandidate;
  if (!m_objId) return;
  const OpenedObject opened(m_objId, L_LPOpenLPara, L_LPCloseLPara);
  ReadParagraphFormat();

  const std::vector<Run> runs = ReadRuns(part);
  if (!part) {
    // Split points are sought in the whole paragraph alone, since they are positions in the list
    // of all runs.
    FindSplitPoints(runs);
  } else if (!runs.empty()) {
    // The line break is cut off the end of the part: a last run from 10 to 25 whose text ends in
    // two break characters gives an end of 23.
    const Run& last = runs.back();
    const auto breakLength = static_cast<int32_t>(last.text.size() - WithoutTrailing(last.text, u"\r\n").size());
    m_rangeStart = runs.front().range.low;
    m_rangeEnd = last.range.high - breakLength;
  }
  MeasureRuns(runs);
  // Must follow the measuring, whose choice of format stands when no cluster qualifies. The count
  // is that of the whole paragraph, so a part with a single run can come here too.
  if (m_runCount >= 2) AdoptHeaviestFormat(runs);

  // A paragraph with split points draws no number, so it does not advance the counter that later
  // paragraphs share.
  if (m_splitPoints.empty() && m_bullet.type >= L_BULT_NUMBER) m_bulletNumber = bullets.Next(m_bullet.restart);
  JudgeText();
}

void CHDParaInfo::ReadParagraphFormat() {
  _LS_SHAPE shape;
  L_LPGetShape(m_objId, &shape);
  m_rect = shape.boundingRect;

  _LS_PARAGRAPHFORMAT format;
  L_LPGetParFormat(m_objId, &format, L_FALSE);
  m_formatMask = format.set;
  m_alignment = format.alignment;
  m_firstIndent = format.firstLineIndent;
  m_spaceBefore = format.spaceBefore;
  m_spaceAfter = format.spaceAfter;
  m_bullet = format.bullets;
  m_hasFarTab = std::ranges::any_of(TabsOf(format), [](const _LS_TAB& tab) { return tab.position > kMaxNearTab; });
}

// Passes over the whole paragraph even for a part, so that the run count and the bounds of the
// paragraph are those of the whole.
std::vector<CHDParaInfo::Run> CHDParaInfo::ReadRuns(std::optional<RunRange> part) {
  L_LPInitTextRunIterator(m_objId);
  L_LPSetEndOfTextRun(m_objId, kAnyMakeUp, L_TRUE);
  L_LPSetEndOfTextRunBeforeMakeUp(m_objId, kRunStartingMakeUp);

  std::vector<Run> runs;
  _LS_COUNTRANGE range;
  bool isRun = false;
  for (m_runCount = 0; L_LPNextTextRun(m_objId, &range, &isRun) == RECERR::Ok && isRun; ++m_runCount) {
    if (m_runCount == 0) m_paraStart = range.low;
    m_paraEnd = range.high;
    const auto index = static_cast<int32_t>(m_runCount);
    // With after 1 and last 3, runs 2 and 3 are kept. Skipped runs are still counted, by the loop
    // header.
    if (part && (index <= part->after || index > part->last)) continue;

    Run& run = runs.emplace_back();
    run.index = m_runCount;
    run.range = range;
    // These calls describe the run at which the iterator stands, so they must come before the next
    // step of the loop.
    L_LPGetTextRunFormat(m_objId, &run.format, L_TRUE);
    const char16_t* text = nullptr;
    L_LPGetTextRunText(m_objId, &text);
    run.text = TextOrEmpty(text);
    run.fontName = RunFontName(m_objId);
    L_LPGetTextRunMakeUpBits(m_objId, &run.makeUp);
  }
  return runs;
}

// A run that ends in a soft break, followed by "2. Terms", closes a part. The position in the list
// serves as run index, which holds because the runs of the whole paragraph are passed in.
void CHDParaInfo::FindSplitPoints(std::span<const Run> runs) {
  m_splitPoints.clear();
  for (int32_t i = 0; i + 1 < std::ssize(runs); ++i) {
    if ((runs[i].makeUp & L_MU_SOFTBREAK) && CHDNumber().Parse(runs[i + 1].text, false)) m_splitPoints.push_back(i);
  }
}

void CHDParaInfo::MeasureRuns(std::span<const Run> runs) {
  m_text.clear();
  m_charCount = m_lineCount = m_dominantLength = 0;
  m_mixedStyle = false;
  int64_t sizeSum = 0;
  for (const Run& run : runs) {
    const int32_t size = RoundedSize(run.format.fontSize);
    m_text += run.text;
    m_charCount += run.Length();
    sizeSum += int64_t{size} * run.Length();
    if (run.makeUp & kLineEndingMakeUp) ++m_lineCount;
    // Compared with the dominant format found so far, hence before this run may replace it.
    if (run.index > 0 && run.format.fontStyle != m_charFormat.fontStyle) m_mixedStyle = true;

    // A first run of one character, such as a large initial, gives way to a longer second run even
    // if that is smaller. Otherwise a later run must be both longer and larger than the dominant
    // one to take over.
    const bool followsInitial = run.index == 1 && m_dominantLength == 1;
    if (run.index == 0 || (m_dominantLength < run.Length() && (FontSize() < size || followsInitial))) {
      m_charFormat = WithRoundedSize(run.format);
      m_dominantLength = run.Length();
    }
  }
  // Weighted by length: 10 characters of size 24 and 30 of size 20 give 21. Without characters the
  // average is 0, which avoids a division by zero.
  m_avgFontSize = m_charCount == 0 ? 0 : static_cast<float>(sizeSum) / static_cast<float>(m_charCount);
}

// Groups the runs by look and takes the format of the group with the most characters, so that many
// short runs of one look can outweigh a single long one.
void CHDParaInfo::AdoptHeaviestFormat(std::span<const Run> runs) {
  DFCharFindClusterer2 clusterer;
  for (const Run& run : runs) {
    // An empty run has no weight and would only add a look that nobody sees.
    if (run.Length() == 0) continue;
    DFStyleFinderCharFormat2 element;
    static_cast<NupaCharFormat&>(element) = run.format;
    element.name = run.fontName;
    element.runLength = element.visibleLength = run.Length();
    clusterer.AddElements(element);
  }
  clusterer.Compute();

  uint32_t heaviest = 0;
  for (const auto& cluster : clusterer.m_clusters) {
    DFStyleFinderCharFormat2 format;
    // On equal lengths the earlier cluster stays. The elements hold sizes in the store's unit, so
    // the winner is rounded when it is adopted.
    if (!cluster.CalcRepresentative(format) || format.set == 0 || format.runLength <= heaviest) continue;
    heaviest = format.runLength;
    m_charFormat = WithRoundedSize(format);
  }
}

void CHDParaInfo::JudgeText() {
  m_upperCase = IsUpperCase(m_text);

  // The line feed at the end is removed first, so that "Scope,\n" is still seen to end in a comma.
  const std::u16string_view text = WithoutTrailing(m_text, u"\n");
  if (m_lineCount > kMaxHeadingLines) {
    Reject(HDRejection::TooManyLines);
  } else if (text.ends_with(u',') || text.ends_with(u'-') || text.ends_with(u';')) {
    Reject(HDRejection::OpenEnd);
  } else if (m_text == u".") {
    Reject(HDRejection::LoneFullStop);
  }

  // Assigned after the checks above, so "Chapter" or "Part" outside a cell replaces the level that
  // a rejection there has set.
  if (FindNumber()) {
    m_headingLevel = kChapterCandidate;
  } else if (m_numberLevel == kNoNumber && IsInCell()) {
    Reject(HDRejection::RunningText);
  } else {
    // Two sentences on a single line are still tolerated; it takes a second line as well to make
    // them running text.
    m_sentenceCount = CountSentences(m_text);
    if (m_sentenceCount >= 2 && m_lineCount >= 2) Reject(HDRejection::RunningText);
  }

  // Holds for an empty text too. A bullet's number is not part of the text, so a numbered but
  // empty paragraph also ends up here.
  if (std::ranges::none_of(m_text, [](char16_t c) { return ChrUIsAlNum(c); })) {
    Reject(HDRejection::NoLetterOrDigit, kRejectedAsTrash);
    Demote("trash", kTrashDemerit);
  }
}

bool CHDParaInfo::FindNumber() {
  // A number in the text goes before that of the bullet. "2.1" gives level 2; with four components
  // the level is kNoNumber, though the parsed number is kept.
  const bool isNumbered = m_number.Parse(m_text, false) || NumberFromBullet();
  const std::size_t components = m_number.m_values.size();
  m_numberLevel = isNumbered && components <= kMaxNumberLevel ? static_cast<int32_t>(components) : kNoNumber;
  return !IsInCell() && (StartsWithCapitalised(m_text, u"Chapter ") || StartsWithCapitalised(m_text, u"Part "));
}

bool CHDParaInfo::NumberFromBullet() {
  if (m_bullet.type < L_BULT_NUMBER) return false;
  m_number.Clear();
  m_number.m_kind = KindOfBullet(m_bullet.type);
  m_number.m_values = {m_bulletNumber};
  m_number.m_fromBullet = true;
  const char16_t* after = m_bullet.afterFormatStr;
  // No text after the number reads as a space, and a lone full stop as itself. Anything else, such
  // as ")", becomes a question mark, which the ranking of clusters takes as unknown.
  if (after[0] == 0) {
    m_number.m_separator = u' ';
  } else {
    m_number.m_separator = after[0] == u'.' && after[1] == 0 ? u'.' : u'?';
  }
  return true;
}

bool CHDParaInfo::SameFormat(const CHDParaInfo& other, int32_t tolerancePercent) const {
  // The form with braces returns values. With two plain arguments the result would refer to
  // temporaries that are gone by the next line.
  const auto [smaller, larger] = std::minmax({FontSize(), other.FontSize()});
  if (larger - smaller > FontSizeTolerance(smaller, tolerancePercent)) return false;
  // Between two numbered paragraphs the depth of the number decides, and style and case are
  // ignored.
  if (m_numberLevel > 0 && other.m_numberLevel > 0) return m_numberLevel == other.m_numberLevel;
  return FontStyleRank(m_charFormat.fontStyle) == FontStyleRank(other.m_charFormat.fontStyle) &&
         m_upperCase == other.m_upperCase;
}

void CHDParaInfo::Demote(const char* label, int32_t amount) {
  m_demerit += amount;
  kHeadingTrace.Line(7, "demote[%d] %s (%d,%d,%d) ", amount, label, m_objId.sectionId, m_objId.pageId, m_objId.localId);
}

// The demerit may fall below zero, and then offsets later demotions.
void CHDParaInfo::Promote(const char* label, int32_t amount) {
  m_demerit -= amount;
  kHeadingTrace.Line(7, "promote[%d] %s (%d,%d,%d) ", amount, label, m_objId.sectionId, m_objId.pageId,
                     m_objId.localId);
}

void CHDParaInfo::ForgetNumber() {
  m_numberLevel = kNoNumber;
  m_number.Clear();
}

void CHDParaInfo::Dump(int level, const char* label) const {
  if (!kHeadingTrace.IsOn(level)) return;
  kHeadingTrace.Piece(level, "%s hl: %d nl: %d fs: %d st: %d uc: %d ul: %d al: %d | ", label, m_headingLevel,
                      m_numberLevel, FontSize(), m_charFormat.fontStyle, m_upperCase, m_charFormat.underline,
                      m_alignment);
  kHeadingTrace.Piece(level, "(%u,%u,%u) %u idx%d nsent%u avfs%.1f mix%d nl%u rc%d si%d| ", m_objId.sectionId,
                      m_objId.pageId, m_objId.localId, m_pageNumber, m_index, m_sentenceCount, m_avgFontSize,
                      m_mixedStyle, m_lineCount, m_reason, m_splitIndex);
  m_number.Dump(level);
  kHeadingTrace.Piece(level, " | ");
  kHeadingTrace.Line(level, "%S ", m_text);
}

void DumpHeadings(int level, const char* label, const HeadingList& headings) {
  if (!kHeadingTrace.IsOn(level)) return;
  kHeadingTrace.Line(level, "------- %s HEADINGS [dl:%d] ------", label, level);
  for (const CHDParaInfo* heading : headings) heading->Dump(level, "#");
  kHeadingTrace.Line(level, "--------------------------");
}
