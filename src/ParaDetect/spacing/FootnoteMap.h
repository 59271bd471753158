// Pairs the reference marks in a page's text with the paragraphs at its foot that start with the same number. It is
// shown every text run first, then every line that could start a note, and decides last.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Ref.h"
#include "Util/TraceLog.h"

inline constexpr TraceLog kFootnoteTrace(TraceModule::DocFormatter, "ParaDetect/Footnotes");
// Its levels.
inline constexpr int kFootnoteFindings = 2;
inline constexpr int kFootnoteDetails = 3;

struct FootnoteRef {
  _LS_COUNTRANGE range;
  Ref<NupaLPara> para;
  uint32_t colour = 0;
  int32_t prevWordLen = 0;  // of the word that the mark is attached to
  bool fontCand = false;    // it is only small, not raised
  bool inTable = false;
};

struct NoteCandidate {
  std::u16string token;
  Ref<NupaLPara> para;
  int32_t score = 0;
  // The rows of text that start below the paragraph's top, and below its bottom.
  int32_t belowTop = 0;
  int32_t belowBottom = 0;
  uint32_t colour = 0;
};

struct FootnoteResult {
  FootnoteRef ref;
  NoteCandidate note;
};

// How much speaks for `b` rather than `a` being the footnote.
int32_t NoteParaScore(const NupaLPara& a, const NupaLPara& b, int32_t lowest);

class FootnoteMap {
 public:
  // The ranges of all runs and paragraphs count in the letters. `bodyFontSize` is the commonest of the page.
  FootnoteMap(const LetterArray& letters, int32_t bodyFontSize);

  // `previous` is the run with the word in front, if any. Returns the one to pass with the paragraph's next run.
  Ref<NupaTextRun> ProcessRun(const Ref<NupaTextRun>& run, const Ref<NupaTextRun>& previous, const Ref<NupaLPara>& para,
                              bool inTable);
  bool HasRefs() const { return !m_refs.empty(); }

  // The length of the number that starts a note at this letter, or 0. The page may be null.
  int32_t CheckNoteCandidate(const NupaPhysPage* page, int32_t start, const Ref<NupaLPara>& para);
  // The loose candidates stay.
  void ClearNotes() { m_notes.clear(); }

  // The footnotes from top to bottom. `lowest` is the bottom of the page's lowest paragraph.
  std::vector<FootnoteResult> Decide(int32_t lowest) const;

  void LogFootnotePair(const char* text, const FootnoteResult& pair) const;

 private:
  // A row of text.
  struct FootnoteBand {
    int32_t top = 0;
    int32_t bottom = 0;
  };
  enum class MarkKind { None, Raised, Small };

  std::u16string TextOf(const NupaNode& node) const;
  void LogFootnoteRun(int level, const char* text, const NupaTextRun& run) const;
  MarkKind ClassifyRun(const NupaTextRun& run, const NupaTextRun& previous) const;
  bool IsSmallMark(const NupaTextRun& run, const NupaTextRun& previous) const;
  std::vector<_LS_COUNTRANGE> SplitIntoMarks(_LS_COUNTRANGE range) const;
  bool AddRefs(const NupaTextRun& run, FootnoteRef ref);
  void AddBand(const tagRECT& box);
  int32_t CountBandsBelow(int32_t y) const;

  const char* FindNoteFault(const NupaLPara& para) const;
  bool IsFollowedByText(const std::u16string& token, int32_t tokenEnd, int32_t end) const;
  void AddNoteCandidate(const NoteCandidate& note);
  std::optional<FootnoteRef> FindRefForNote(const NoteCandidate& note) const;
  bool Outranks(const FootnoteResult& challenger, const FootnoteResult& holder, int32_t lowest) const;
  std::vector<FootnoteResult> ChooseOnePerToken(int32_t lowest) const;
  bool LacksLooseSupport(const NoteCandidate& note) const;
  void DropNotesAboveGaps(std::vector<FootnoteResult>& results) const;
  bool IsTooHighForLast(const FootnoteResult& result) const;

  const LetterArray& m_letters;
  int32_t m_markFontLimit;  // a mark that is not raised must be smaller
  int32_t m_pageFontLimit;  // a note must not be larger
  std::multimap<std::u16string, FootnoteRef> m_refs;
  std::vector<NoteCandidate> m_notes;  // those whose number some reference has
  std::vector<NoteCandidate> m_loose;  // all
  std::vector<FootnoteBand> m_bands;   // from top to bottom
};
