// Compares the words of a recognised page with those in the reading order of its formatted page.
#include <set>

#include "dibrel/Strings.h"
#include "support/Format.h"

namespace {

using Words = std::multiset<std::u16string>;

// How many UTF-16 units a marker may add in front of the first word, as in "1.Text" for "Text",
// and still be excused.
constexpr size_t kLongestMarker = 10;
constexpr char16_t kSoftHyphen = 0x00AD;

// Everything up to U+0020 separates words, control codes included, and so does U+FFFC, which
// stands for an embedded object. A no-break space is above that range and stays inside its word.
bool IsGap(char16_t code) { return code <= u' ' || code == 0xFFFC; }

// The two halves of a word that a line end splits count as two words.
class WordSplitter {
 public:
  // The letter is stored before endsWord is looked at, so the last letter of a line still belongs
  // to the word that ends there. A soft hyphen becomes "-", so that it compares equal to an
  // ordinary one.
  void Add(char16_t code, bool endsWord) {
    if (!IsGap(code)) m_word += code == kSoftHyphen ? u'-' : code;
    if (IsGap(code) || endsWord) EndWord();
  }

  std::vector<std::u16string> Finish() {
    EndWord();
    return std::move(m_words);
  }

 private:
  // Empty words are dropped, so a run of gaps, or a gap right after a line end, adds nothing.
  void EndWord() {
    if (!m_word.empty()) m_words.push_back(std::exchange(m_word, {}));
  }

  std::u16string m_word;
  std::vector<std::u16string> m_words;
};

std::vector<std::u16string> WordsOf(const CPage& page) {
  WordSplitter words;
  for (const LETTER& letter : page.Letters().GetText()) words.Add(letter.code, letter.layout & LETTER::kEndOfLine);
  return words.Finish();
}

std::vector<std::u16string> WordsOf(const from_store::Paragraph& paragraph) {
  WordSplitter words;
  for (const _LS_LETTER& letter : from_store::ReadLetters(paragraph.id)) {
    words.Add(letter.charCode, letter.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK | L_MU_SOFTHYPHEN));
  }
  return words.Finish();
}

// Removes a single copy through its iterator; erasing by value would remove all equal words and
// hide a repeated one that was lost.
bool Take(Words& words, const std::u16string& word) {
  const auto found = words.find(word);
  if (found == words.end()) return false;
  words.erase(found);
  return true;
}

// A drop capital may have been a word of its own in the input.
void ExcuseDropCap(const std::u16string& firstWord, Words& lost, Words& extra) {
  // With "T" and "he" lost and "The" extra, the cut at 1 finds both parts and removes all three
  // words. The loop then ends, since extra no longer holds the word. Cuts beyond 1 serve capitals
  // of several letters.
  for (size_t cut = 1; cut < firstWord.size() && extra.contains(firstWord); ++cut) {
    const std::u16string capital = firstWord.substr(0, cut), rest = firstWord.substr(cut);
    if (lost.contains(capital) && Take(lost, rest) && Take(lost, capital)) Take(extra, firstWord);
  }
}

// The marker was a word of its own, perhaps with another glyph, or stuck to the first word.
void ExcuseMarker(const std::u16string& marker, const std::u16string& firstWord, Words& lost, Words& extra) {
  // An exact match is settled first. Otherwise, if the first word is extra, a lost word such as
  // "1.Text" is sought that ends in it; if it is not, some lost word no longer than the marker is
  // taken as its other glyph.
  if (Take(lost, marker)) return;
  const bool wasStuck = extra.contains(firstWord);
  const auto source = std::ranges::find_if(lost, [&](const std::u16string& word) {
    if (wasStuck) return word.ends_with(firstWord) && word.size() <= firstWord.size() + kLongestMarker;
    return word.size() <= marker.size();
  });
  if (source == lost.end()) return;
  lost.erase(source);
  if (wasStuck) Take(extra, firstWord);
}

}  // namespace

std::vector<std::string> WordDifferences(const CPage& input, const FormattedPage& result) {
  const std::vector<from_store::Paragraph> paragraphs = result.Paragraphs();
  // Lost starts with the words of the input, and a word of the result crosses out one equal copy
  // or becomes extra. Multisets count repeats but ignore order, so moved text is no difference.
  Words lost, extra;
  for (const std::u16string& word : WordsOf(input)) lost.insert(word);
  std::vector<std::u16string> firstWords;
  for (const from_store::Paragraph& paragraph : paragraphs) {
    const std::vector<std::u16string> words = WordsOf(paragraph);
    // A paragraph without words gets an empty entry, which keeps the indices in step with
    // paragraphs.
    firstWords.push_back(words.empty() ? u"" : words.front());
    for (const std::u16string& word : words) {
      if (!Take(lost, word)) extra.insert(word);
    }
  }

  // The excuses need the finished sets, so they wait until the words of the last paragraph have
  // been taken.
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (paragraphs[i].format.dropCap.type != L_DROP_NONE) ExcuseDropCap(firstWords[i], lost, extra);
    if (!paragraphs[i].marker.empty()) ExcuseMarker(Utf8toUtf16(paragraphs[i].marker), firstWords[i], lost, extra);
  }

  std::vector<std::string> differences;
  for (const std::u16string& word : lost) differences.push_back("lost: " + Utf8Str(word));
  for (const std::u16string& word : extra) differences.push_back("extra: " + Utf8Str(word));
  return differences;
}
