// The runs of a paragraph, which are not stored but read off the page's format spans and the letters' make-up bits.
#include "dorvu/Paragraph.h"
#include "dorvu/core/Formats.h"
#include "dorvu/core/Letters.h"
#include "dorvu/records/LogicalPage.h"
#include "dorvu/records/Paragraph.h"
#include "dorvu/records/Styles.h"

using namespace dorvu;

namespace {

const FormatSpans& SpansOf(const ParagraphRecord& paragraph) {
  const LogicalPageRecord* page = LayerOf<LogicalPageRecord>(paragraph);
  if (!page) throw RECERR::NoLogicalPage;
  return page->spans;
}

void InheritFrom(LS_OBJID charStyle, LetterFormat& letter) {
  const CharStyleRecord* style = Find<CharStyleRecord>(charStyle);
  if (!style) return;
  letter.format = Merged(letter.format, style->format);
  if (!letter.font) letter.font = style->font;
}

LetterFormat FormatAt(const FormatSpans& spans, const ParagraphRecord& paragraph, int32_t index, bool inherited) {
  LetterFormat letter = spans.At(paragraph.range.low + index);
  if (!inherited) return letter;
  InheritFrom(letter.style, letter);
  if (const ParaStyleRecord* style = Find<ParaStyleRecord>(paragraph.style)) InheritFrom(style->charStyle, letter);
  return letter;
}

int32_t EndOfRun(const ParagraphRecord& paragraph, std::span<const _LS_LETTER> letters, int32_t start) {
  const TextWalk& walk = paragraph.walk;
  const FormatSpans& spans = SpansOf(paragraph);
  const LetterFormat format = FormatAt(spans, paragraph, start, walk.compareInherited);
  int32_t spanEnd = spans.EndOfSpan(paragraph.range.low + start);
  int32_t end = start + 1;
  for (; end < CountOf(letters); ++end) {
    if ((letters[end - 1].makeUp & walk.endAfter) != 0 || (letters[end].makeUp & walk.endBefore) != 0) break;
    if (paragraph.range.low + end < spanEnd) continue;
    if (FormatAt(spans, paragraph, end, walk.compareInherited) != format) break;
    spanEnd = spans.EndOfSpan(spanEnd);
  }
  return end;
}

// Gives `read` the format of the run that the walk stands on.
RECERR WithRun(LS_OBJID id, bool inherited, auto read) {
  return With<ParagraphRecord>(id, [&](const ParagraphRecord& paragraph) {
    const _LS_COUNTRANGE run = paragraph.walk.run;
    return run.low < run.high ? read(FormatAt(SpansOf(paragraph), paragraph, run.low, inherited))
                              : RECERR::InvalidArgument;
  });
}

template <class Value>
RECERR GetRunField(LS_OBJID id, bool inherited, Value _LS_CHARACTERFORMAT::*field, uint32_t bit, Value* value,
                   bool* isSet) {
  if (isSet) *isSet = false;
  return WithRun(id, inherited, [&](const LetterFormat& run) {
    if (isSet) *isSet = (run.format.set & bit) != 0;
    return Give(run.format.*field, value);
  });
}

}  // namespace

RECERR L_LPInitTextRunIterator(LS_OBJID id) {
  return With<ParagraphRecord>(id,
                               [](ParagraphRecord& paragraph) { return Keep(paragraph.walk.run, _LS_COUNTRANGE()); });
}

RECERR L_LPNextTextRun(LS_OBJID id, _LS_COUNTRANGE* range, bool* isRun) {
  if (!isRun) return Noted(RECERR::InvalidArgument);
  *isRun = false;
  return WhileAlive<ParagraphRecord>(id, [&](ParagraphRecord& paragraph) {
    const std::span<const _LS_LETTER> letters = LettersOf(paragraph);
    _LS_COUNTRANGE& run = paragraph.walk.run;
    run = {run.high, run.high < CountOf(letters) ? EndOfRun(paragraph, letters, run.high) : run.high};
    *isRun = run.low < run.high;
    if (range && *isRun) *range = run;
    return RECERR::Ok;
  });
}

RECERR L_LPGetTextRunFormat(LS_OBJID id, _LS_CHARACTERFORMAT* format, bool inherited) {
  return WithRun(id, inherited, [&](const LetterFormat& run) { return Give(run.format, format); });
}

RECERR L_LPGetTextRunFontSize(LS_OBJID id, int32_t* size, bool* isSet, bool inherited) {
  return GetRunField(id, inherited, &_LS_CHARACTERFORMAT::fontSize, L_CF_FONTSIZE, size, isSet);
}

RECERR L_LPGetTextRunSubSuperScript(LS_OBJID id, _LE_SUBSUPERSCRIPT* script, bool* isSet, bool inherited) {
  return GetRunField(id, inherited, &_LS_CHARACTERFORMAT::subSuperScript, L_CF_SUBSUPERSCRIPT, script, isSet);
}

RECERR L_LPGetTextRunLFontId(LS_OBJID id, LS_OBJID* font, bool inherited) {
  return WithRun(id, inherited, [&](const LetterFormat& run) { return Give(run.font, font); });
}

RECERR L_LPGetTextRunLCharStyle(LS_OBJID id, LS_OBJID* style) {
  return WithRun(id, false, [&](const LetterFormat& run) { return Give(run.style, style); });
}

RECERR L_LPGetTextRunMakeUpBits(LS_OBJID id, uint32_t* makeUp) {
  return With<ParagraphRecord>(id, [&](const ParagraphRecord& paragraph) {
    const std::span<const _LS_LETTER> letters = LettersOf(paragraph);
    const _LS_COUNTRANGE run = Clipped(paragraph.walk.run, CountOf(letters));
    return run.low < run.high ? Give(letters[run.high - 1].makeUp, makeUp) : RECERR::InvalidArgument;
  });
}

RECERR L_LPSetEndOfTextRun(LS_OBJID id, uint32_t makeUp, bool inherited) {
  return With<ParagraphRecord>(id, [&](ParagraphRecord& paragraph) {
    paragraph.walk.endAfter = makeUp;
    paragraph.walk.endBefore = 0;
    paragraph.walk.compareInherited = inherited;
    return RECERR::Ok;
  });
}

RECERR L_LPSetEndOfTextRunBeforeMakeUp(LS_OBJID id, uint32_t makeUp) {
  return With<ParagraphRecord>(id, [&](ParagraphRecord& paragraph) { return Keep(paragraph.walk.endBefore, makeUp); });
}
