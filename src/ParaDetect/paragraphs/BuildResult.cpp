// Writes the text of one paragraph into the letter pool.
#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLPara.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/lines/TextElements.h"
#include "ParaDetect/paragraphs/CreateResult.h"

namespace {

constexpr uint32_t kLineAndParaEnd = L_MU_ENDOFLINE | L_MU_ENDOFPARA;
constexpr uint32_t kAllEnds = kLineAndParaEnd | L_MU_ENDOFWORD | L_MU_ENDOFZONE;
constexpr uint32_t kHandedOverMarks = kBeforeInsertedBreak - 1;

bool IsGap(const _LS_LETTER& letter) { return letter.charCode == u' ' || letter.charCode == u'\t'; }

// An edit ends a line at a hyphen with a blank that keeps the hyphen's softness, which joins the hyphen's word to the
// next line's first. After edits the line set behind it may start with a gap: no word goes on there, and the blank
// would read as one more hyphen. A soft break made of that blank keeps its softness: it hides the hyphen before it,
// and shows one in its place.
bool JoinsNoWord(const _LS_LETTER& lineEnd, const NupaLTextLine& next) {
  const bool softBlank = lineEnd.charCode != u'-' && (lineEnd.makeUp & L_MU_SOFTHYPHEN) != 0;
  return softBlank && !next.m_letters.empty() && IsGap(next.m_letters.front());
}

void MakeBreakOf(_LS_LETTER& letter, char16_t code, uint32_t mark) {
  letter.charCode = code;
  letter.makeUp |= mark;
  letter.numOfChoices = 0;
  letter.firstChoiceIdx = 0;
}

class ParaWriter {
 public:
  ParaWriter(NupaLPara& para, NupaNode& owner, LetterArray& pool, const NupaLPara* next)
      : m_para(para), m_owner(owner), m_pool(pool), m_next(next) {}

  void Write() {
    m_para.m_Range.low = m_pool.Count();
    if (!m_para.m_hasText) {
      m_pool.push_back(BareLetter(u'\n', kLineAndParaEnd));
    } else {
      for (const NupaNodePtr& child : NodesOf(m_para.m_list)) WriteChild(*child);
      // A paragraph that wrote letters gets its end mark also as the first letters of the pool: without one its text
      // would run on into the next paragraph's first word. One that wrote none keeps its empty range, and the end
      // rule meets the end mark of the text before it.
      const bool wroteLetters = m_pool.Count() > m_para.m_Range.low;
      if (wroteLetters || m_pool.Count() >= 2) EndParagraph();
    }
    m_para.m_Range.high = m_pool.Count();
  }

 private:
  void WriteChild(NupaNode& child) {
    if (NupaLTextLine* line = child.As<NupaLTextLine>()) {
      if (!m_lastLine) m_para.m_storedLine = line->stored;
      EndLine(*line);
      WriteElement(*line);
      m_lastLine = line;
    } else if (child.Is(NodeType::FormGroup)) {
      for (const NupaNodePtr& member : child.m_list) {
        if (member.Is(NodeType::InputLine) || member.Is(NodeType::TextLine)) WriteElement(*member);
      }
      m_pool.push_back(BareLetter(u'\n', kLineAndParaEnd));
    } else if (child.Is(NodeType::CheckBox) || child.Is(NodeType::CircleText)) {
      WriteElement(child);
    }
  }

  void WriteElement(NupaNode& element) {
    MoveLettersToPool(element, m_pool);
    MoveNodesOfTypeToParent(element.m_list, NodeType::PWordInfo, m_owner);
    MoveNodesOfTypeToParent(element.m_list, NodeType::TextRun, m_para);
  }

  // Marks whatever came before, also the end of the previous paragraph, as the end of a line.
  void EndLine(const NupaLTextLine& next) {
    if (m_pool.Count() < 2) return;
    _LS_LETTER& last = m_pool.back();
    if (!BreaksAfterLastLine(next)) {
      if (m_lastLine && JoinsNoWord(last, next)) last.makeUp &= ~L_MU_SOFTHYPHEN;
      if ((last.makeUp & L_MU_SOFTBREAK) == 0) last.makeUp |= L_MU_ENDOFLINE;
    } else {
      BreakLine(last);
    }
  }

  // A line end that the stored page showed within one of its paragraphs reads as it did, with a line break or without
  // one, whatever this run made of the lines' alignment and rooms: short lines taken for lines broken by hand, say. A
  // line break that it showed at the end of a paragraph stays one.
  bool BreaksAfterLastLine(const NupaLTextLine& next) const {
    if (!m_lastLine || StoredPage::ContinuesWord(next)) return false;
    if (const std::optional<bool> shown = StoredPage::ShowedBreakBetween(*m_lastLine, next)) return *shown;
    return m_lastLine->SoftNewLine || StoredPage::BreaksAfter(*m_lastLine);
  }

  void BreakLine(_LS_LETTER& last) {
    if (last.charCode == u' ') {
      MakeBreakOf(last, u'\r', L_MU_SOFTBREAK);
      return;
    }
    _LS_LETTER lineBreak = BareLetter(u'\r', (last.makeUp & ~L_MU_SOFTHYPHEN) | L_MU_SOFTBREAK);
    lineBreak.pFontLocalId = last.pFontLocalId;
    last.makeUp = (last.makeUp & ~kHandedOverMarks) | kBeforeInsertedBreak;
    AppendToLastLine(lineBreak);
  }

  // The stored page showed the paragraph ending in a line break, with no paragraph mark behind it: a document pass that
  // cuts a running header off the body lines of its paragraph leaves the header so. The paragraph ends in the break
  // again, as the page showed it. A paragraph mark that also carries the bit of a line break is a paragraph's end.
  bool EndsInStoredBreak(const _LS_LETTER& last) const {
    return m_lastLine && StoredPage::BreaksAfter(*m_lastLine) && (last.makeUp & L_MU_ENDOFPARA) == 0;
  }

  // The stored page showed the hyphen that ends the paragraph soft: its word runs on in another paragraph, as where an
  // edit cut the word's tail off into a zone of its own. It stays so, linked or not, under any page settings; made a
  // real one, it would part the word. A run that stored the page ended a paragraph at a real hyphen with the hyphen
  // plain.
  bool KeepsSoftHyphenOfStoredPage(const _LS_LETTER& last) const {
    return m_lastLine && m_lastLine->stored.endsInSoftHyphen && (last.makeUp & L_MU_SOFTHYPHEN) != 0;
  }

  void EndParagraph() {
    _LS_LETTER& last = m_pool.back();
    if (EndsInStoredBreak(last)) {
      BreakLine(last);
    } else if (last.charCode == 0 || IsWhitespaceCode(last.charCode)) {
      MakeBreakOf(last, u'\n', L_MU_ENDOFPARA);
    } else if (last.charCode != u'-') {
      m_pool.push_back(BareLetter(u'\n', L_MU_ENDOFPARA));
    } else if (m_para.m_para2Link || KeepsSoftHyphenOfStoredPage(last)) {
      // The blank that the stored page showed behind the hyphen is a letter of the page, which line analysis read as
      // no line.
      if (KeepsSoftHyphenOfStoredPage(last) && m_lastLine->stored.showsBlankBehindSoftHyphen) {
        AppendToLastLine(BareLetter(u' ', L_MU_ENDOFLINE));
      }
      AppendToLastLine(BareLetter(u'\n', kLineAndParaEnd));
    } else {
      // No word runs on from here, so the hyphen is a real one. A soft one keeps on record that its word went on in
      // the paragraph behind, where that begins with the hyphen's next line.
      const bool goesOn = IsSoftHyphen(last) && NextBeginsWithNextLine();
      last.makeUp = (last.makeUp & ~(kAllEnds | L_MU_SOFTHYPHEN | kWordGoesOnBehindEnd)) | kBeforeInsertedBreak;
      if (goesOn) last.makeUp |= kWordGoesOnBehindEnd;
      AppendToLastLine(BareLetter(u'\n', kAllEnds));
    }
  }

  // The paragraph written next begins with the line that line analysis made right behind this one's last line.
  bool NextBeginsWithNextLine() const {
    if (!m_next || !m_next->m_hasText || !m_lastLine || m_lastLine->m_madeNumber == 0) return false;
    if (m_next->m_list.empty()) return false;
    const NupaLTextLine* first = m_next->m_list.front()->As<NupaLTextLine>();
    return first && first->m_madeNumber == m_lastLine->m_madeNumber + 1;
  }

  void AppendToLastLine(const _LS_LETTER& letter) {
    m_pool.push_back(letter);
    if (m_lastLine) ++m_lastLine->m_Range.high;
  }

  NupaLPara& m_para;
  NupaNode& m_owner;
  LetterArray& m_pool;
  const NupaLPara* m_next;
  NupaLTextLine* m_lastLine = nullptr;
};

}  // namespace

void BuildResult(NupaLPara& para, NupaNode& owner, LetterArray& pool, const NupaLPara* next) {
  ParaWriter(para, owner, pool, next).Write();
}
