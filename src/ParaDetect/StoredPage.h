// The record of a stored page: what a page that an earlier run formatted and stored showed, read once when the page is
// formatted again, so that the run keeps it. It holds the page's paragraphs in reading order, each with its letters,
// whether another paragraph goes on in it and which one it goes on in, its alignment and list marker, and the line
// breaks within it, and answers the run's questions about them. A line carries the answers that concern it alone
// (`StoredLine`); the questions that compare lines take those.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "FontMapper/ZoneLetters.h"
#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Ref.h"
#include "Nupa/logical/StoredLine.h"
#include "dorvu/Types.h"

class NupaLPara;
class NupaLTextLine;

// A paragraph of the stored page, by the letters of the page that it holds: from its first shown letter, no blank or
// break, to `end`.
struct StoredParagraph {
  int32_t end = 0;
  int32_t lastLetter = -1;  // its last shown letter
  size_t place = 0;         // in the stored page's reading order, from 0
  // Where the stored paragraph that it goes on in begins, as one at the foot of a column goes on at the top of the
  // next; -1 for none.
  int32_t goesOnIn = -1;
  _LE_ALIGNMENT alignment = L_ALIGN_NOSET;
};

// How the page showed the end of a line, as the letters that end it tell, before this run takes back the marks that
// the run which stored the page put there.
struct StoredLineEnd {
  // It ends in a line break within its paragraph, a soft break.
  bool breaksLine = false;
  // It ends in a soft hyphen: its last word goes on in the next line.
  bool endsInSoftHyphen = false;
  // It ends in a paragraph's end put behind a hyphen, which the page showed as a plain one.
  bool endsParagraphAtPlainHyphen = false;
};

class StoredPage {
 public:
  // What the record holds of the stored page. Its letters are read back as the page's letters whatever the run: the
  // marks that the storing run put among them are taken back, and letters that no zone names stay. What that run
  // decided (paragraphs, reading order, alignment, markers, tabs, line breaks, empty cells) holds only for a run under
  // the page settings that made it, and a run under others lays the page out anew.
  enum class Keeps { Letters, Decisions };

  explicit StoredPage(Keeps keeps = Keeps::Decisions) : m_keeps(keeps) {}

  // Whether the run keeps what the storing run decided.
  bool KeepsDecisions() const { return m_keeps == Keeps::Decisions; }

  // The paragraphs come in reading order. Two that begin at the same letter are one that ends where the longer does,
  // with an alignment where those that show one agree on it.
  void AddParagraph(int32_t start, StoredParagraph paragraph);
  void AddMarker(int32_t position, _LE_BULLETTYPE kind) { m_markers.try_emplace(position, kind); }
  // An empty paragraph of a table cell, by its box.
  void AddEmptyCellParagraph(const tagRECT& box) { m_emptyCellParagraphs.push_back(box); }
  // The letters that a text zone of the stored page names, by the zone's id.
  void AddZoneLetters(LS_OBJID zone, _LS_COUNTRANGE letters) { m_zoneLetters.emplace_back(zone, letters); }
  // Letters of a paragraph that no zone or cell of the stored page names.
  void AddLettersBeyondZones(ZoneLetters letters) {
    m_rangesBeyondZones.push_back(letters.letters);
    m_lettersBeyondZones.push_back(std::move(letters));
  }

  // Where the stored paragraph that holds the letter begins; none for a letter that no stored paragraph holds, such as
  // the text under a picture that the page did not show.
  std::optional<int32_t> ParagraphHolding(int32_t position) const;
  // What the page showed of a line whose first and last shown letters stand at these positions, and which ends so;
  // nothing for a run that lays the page out anew.
  StoredLine LineOf(int32_t firstLetter, int32_t lastLetter, const StoredLineEnd& end = {}) const;
  // How the page showed the end of the line whose last letter stands before `end`.
  static StoredLineEnd EndOfLine(const LetterArray& letters, int32_t end);
  // The kind of list whose marker, spelled back into the letters, begins at the position.
  _LE_BULLETTYPE MarkerAt(int32_t position) const;
  // The kinds of list whose markers begin at the positions.
  const std::map<int32_t, _LE_BULLETTYPE>& Markers() const { return m_markers; }
  // The place in the stored page's reading order of the paragraph that holds the line.
  std::optional<size_t> PlaceOf(const StoredLine& line) const;
  // Whether no zone or cell of the stored page names the letter, which a stored paragraph holds.
  bool LiesBeyondEveryZone(int32_t position) const;
  // The text zone of the stored page that names all the letters of the range; none where no one zone does.
  std::optional<LS_OBJID> ZoneNaming(_LS_COUNTRANGE letters) const;
  // Once, for font mapping, which sets them in lines of their zones: the record keeps no zone beyond that, which layout
  // detection may merge into another or take away.
  std::vector<ZoneLetters> TakeLettersBeyondZones() { return std::exchange(m_lettersBeyondZones, {}); }
  // Whether the page showed an empty paragraph in a table cell of this box, one whose middle lies in it.
  bool ShowedEmptyParagraphIn(const tagRECT& cell) const;
  // The alignment of the stored paragraph whose shown letters are those of the paragraph's lines, all and only them.
  std::optional<_LE_ALIGNMENT> AlignmentOf(const NupaLPara& para) const;

  // Whether a stored paragraph begins with the line.
  static bool BeginsParagraph(const NupaLTextLine& line);
  // Whether the line begins a stored paragraph that no other goes on in: the page showed it beginning on its own.
  static bool BeginsOnItsOwn(const NupaLTextLine& line);
  // Whether the page showed the paragraph that ends with `last` and the one that begins with `first` apart: the second
  // began on its own, or `first` begins a stored paragraph and the one that holds the end of `last` went on in none or
  // in another. Lines that no stored paragraph holds show nothing of it.
  static bool ShowedApart(const NupaLTextLine& last, const NupaLTextLine& first);
  // Whether a stored paragraph holds the line.
  static bool HoldsLine(const NupaLTextLine& line);
  // Whether a stored paragraph holds the line and the page showed no tab in it: each of its blanks stays a blank,
  // however wide a gap it spans.
  static bool ShowedNoTab(const NupaLTextLine& line);
  // Whether a stored paragraph holds the line and the page showed its letter at the position, its last, as a tab.
  static bool ShowedTabAtEnd(const NupaLTextLine& line, int32_t position);
  // Whether the line goes on in the stored paragraph that holds the end of the line before it.
  static bool GoesOn(const NupaLTextLine& line, const NupaLTextLine& before);
  // Whether the page showed the second line's text right behind the first's, in one paragraph: a line set behind
  // another on one row reads as one line with it, so a line that begins a paragraph of its own, even the one read
  // next, stays a line apart. Lines that no stored paragraph holds may go together.
  static bool ShowedOneBehindOther(const NupaLTextLine& first, const NupaLTextLine& second);
  // Whether the line's first word goes on from the soft hyphen that ends the line before, as the page showed it within
  // one paragraph, whatever the run decides: no paragraph's end nor line break parts the word.
  static bool ContinuesWord(const NupaLTextLine& line);
  // Whether the page showed a line break within its paragraph at the end of the line.
  static bool BreaksAfter(const NupaLTextLine& line);
  // Where the next line goes on in the stored paragraph that holds the end of the line, whether the page showed a line
  // break between the two; none where the page did not show the two in one paragraph.
  static std::optional<bool> ShowedBreakBetween(const NupaLTextLine& line, const NupaLTextLine& next);

 private:
  Keeps m_keeps;
  std::map<int32_t, StoredParagraph> m_paragraphs;  // by their first shown letter
  std::map<int32_t, _LE_BULLETTYPE> m_markers;      // by their first letter
  std::set<int32_t> m_alignmentsDisagree;           // paragraphs, by their first shown letter, that show two
  std::set<int32_t> m_continuations;                // those that another paragraph goes on in
  std::vector<ZoneLetters> m_lettersBeyondZones;
  std::vector<_LS_COUNTRANGE> m_rangesBeyondZones;  // of those letters, also once font mapping took them
  std::vector<tagRECT> m_emptyCellParagraphs;
  std::vector<std::pair<LS_OBJID, _LS_COUNTRANGE>> m_zoneLetters;
};
