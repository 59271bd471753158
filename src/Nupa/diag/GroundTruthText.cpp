// The paragraphs of a ground-truth page: their letters, cut into lines.

#include <optional>

#include "Nupa/diag/GroundTruth.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Styles.h"

namespace ground_truth {
namespace {

constexpr uint32_t kRunEnds = L_MU_ENDOFLINE | L_MU_SOFTBREAK;
// Wider than the run ends because a line must also end with its paragraph or zone. The letters of
// a zone come straight from the page and not through the text runs that ReadLetters goes by.
constexpr uint32_t kLineEnds = kRunEnds | L_MU_ENDOFPARA | L_MU_ENDOFZONE;

// How a line's text takes the codes below a space: a paragraph makes each of them a space, a physical zone only a
// tab, keeping the others as they are.
enum class ControlCodes { AsSpaces, Kept };

struct StyledLetter {
  _LS_LETTER letter;
  Writer::TextStyle style;
  bool inText = true;   // part of its line's text
  bool written = true;  // has an element of its own
  ControlCodes controlCodes = ControlCodes::AsSpaces;
};

using Letters = std::span<const StyledLetter>;

bool IsBreakCode(char16_t code) { return code == u'\n' || code == u'\r'; }

bool EndsLine(const StyledLetter& styled) {
  return (styled.letter.makeUp & kLineEnds) || IsBreakCode(styled.letter.charCode);
}

std::u16string TextOf(Letters letters) {
  std::u16string text;
  for (const StyledLetter& styled : letters) {
    if (!styled.inText) continue;
    const char16_t code = styled.letter.charCode;
    const bool becomesSpace = styled.controlCodes == ControlCodes::AsSpaces ? code < u' ' : code == u'\t';
    text += becomesSpace ? u' ' : code;
  }
  return text;
}

tagRECT BoxOf(Letters letters) {
  std::optional<tagRECT> box;
  for (const StyledLetter& styled : letters) {
    const tagRECT rect = styled.letter.Rect();
    // Letters without an area are left out. The first real rectangle starts the union, because
    // starting from an all-zero one would stretch the box to the origin.
    if (!IsEmptyRect(rect)) box = Union(box.value_or(rect), rect);
  }
  return box.value_or(tagRECT{});
}

// One run for each line, in the style that the line starts with.
void WriteRun(Writer& writer, Letters letters) {
  // The style comes from the first letter that gets an element, which need not be the first letter
  // of the line. If there is none, no run is begun.
  const auto first = std::ranges::find_if(letters, &StyledLetter::written);
  if (first == letters.end()) return;
  const XmlElement run = writer.WriteRunBegin(first->style);
  for (const StyledLetter& styled : letters) {
    if (styled.written) writer.WriteChXml(styled.letter);
  }
}

void WriteLines(Writer& writer, Letters letters) {
  // The message does not stop the output: the letters still follow through the last WriteRun, only
  // without a line element. An empty paragraph takes this way too, since none_of holds for an
  // empty range.
  if (std::ranges::none_of(letters, EndsLine)) {
    const XmlElement error(writer, "Error");
    writer.AddAttribute("msg", "There isn't End Of Line MakeUp bit.");
    writer.AddAttribute("text", TextOf(letters));
  }
  // Each pass cuts one line off the front, including the letter that ends it, and leaves the rest
  // for the next. From "ab", a line feed and "cd", the loop writes the first three letters as a
  // line and leaves "cd".
  for (auto last = letters.begin(); (last = std::ranges::find_if(letters, EndsLine)) != letters.end();) {
    const Letters line(letters.begin(), last + 1);
    letters = letters.subspan(line.size());
    // Drops a line made up of nothing but a lone paragraph mark.
    if (std::ranges::none_of(line, &StyledLetter::written)) continue;
    const XmlElement element =
        writer.WriteLineBegin(TextOf(line), Writer::Pushed::No, BoxOf(line), WithoutLanguage(line.back().style));
    WriteRun(writer, line);
  }
  // Letters after the last line end get a run but no line element; if none are left, this writes
  // nothing.
  WriteRun(writer, letters);
}

std::vector<StyledLetter> ReadLetters(LS_OBJID paragraph) {
  std::vector<StyledLetter> letters;
  // The run ends are set before the iterator starts, so that the runs break at line ends and soft
  // breaks.
  L_LPSetEndOfTextRun(paragraph, kRunEnds, true);
  L_LPInitTextRunIterator(paragraph);
  _LS_COUNTRANGE range;
  for (bool isRun = false; Succeeded(L_LPNextTextRun(paragraph, &range, &isRun)) && isRun;) {
    const Writer::TextStyle style{Read(L_LPGetTextRunFormat, paragraph, true),
                                  Read(L_LFGetAttr, Read(L_LPGetTextRunLFontId, paragraph, true))};
    const _LS_LETTER* fromStore = Read(L_LPGetLetters, paragraph, range);
    // The high end is exclusive here: 10 to 14 is four letters. A null pointer makes the run count
    // as empty.
    const int32_t count = fromStore ? range.high - range.low : 0;
    for (const _LS_LETTER& letter : std::span(fromStore, count)) {
      const bool isParagraphMark = letter.charCode == u'\n' && (letter.makeUp & L_MU_ENDOFPARA);
      // The paragraph mark never joins the text, but it loses its element only when it is alone in
      // its run. A run of "ab" and the mark writes three letters; a run of just the mark writes
      // none.
      letters.push_back({letter, style, !isParagraphMark, !(isParagraphMark && count == 1)});
    }
  }
  return letters;
}

}  // namespace

void WriteParagraph(Writer& writer, LS_OBJID paragraph) {
  std::u16string referenceId = u"para";
  Writer::AppendIdSuffix(referenceId, paragraph);
  const XmlElement element = writer.WriteParaBegin(Read(L_LPGetParFormat, paragraph, true), {}, referenceId,
                                                   Read(L_LPGetShape, paragraph).boundingRect);
  WriteLines(writer, ReadLetters(paragraph));
}

void WriteZoneText(Writer& writer, std::span<const _LS_LETTER> letters, const tagRECT& box) {
  std::vector<StyledLetter> plain;
  for (const _LS_LETTER& letter : letters) {
    // Break codes stay out of the line's text but keep their elements. Zone letters carry no style
    // of their own.
    plain.push_back({letter, {}, !IsBreakCode(letter.charCode), true, ControlCodes::Kept});
  }
  const XmlElement element = writer.WriteParaBegin({}, {}, "", box);
  WriteLines(writer, plain);
}

}  // namespace ground_truth
