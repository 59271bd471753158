// Each page keeps its words: those it had before the step, less what an edit or a redaction took on purpose, and
// brings no others, but that a page formatted again shows the text of its pictures. A word parted or joined at a
// hyphen keeps its letters.

#include "DocumentSweep.h"
#include "dibrel/Settings.h"

namespace sweep {

namespace {

// A stretch of a page's words that stands otherwise after a step.
struct Stretch {
  WordList before, after;
};

// Where the words differ: the longest run of words that both have in common stays, and what lies between its words
// is a stretch.
std::vector<Stretch> Stretches(const WordList& before, const WordList& after) {
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  const std::span<const std::string> was = std::span(before).subspan(head, before.size() - head - tail);
  const std::span<const std::string> is = std::span(after).subspan(head, after.size() - head - tail);
  // longest[i][j]: of the words of `was` from i on and of `is` from j on.
  const size_t width = is.size() + 1;
  std::vector<uint32_t> longest((was.size() + 1) * width, 0);
  const auto at = [&](size_t i, size_t j) -> uint32_t& { return longest[i * width + j]; };
  for (size_t i = was.size(); i-- > 0;) {
    for (size_t j = is.size(); j-- > 0;) {
      at(i, j) = was[i] == is[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  std::vector<Stretch> stretches;
  Stretch open;
  const auto close = [&] {
    if (!open.before.empty() || !open.after.empty()) stretches.push_back(std::move(open));
    open = {};
  };
  for (size_t i = 0, j = 0; i < was.size() || j < is.size();) {
    if (i < was.size() && j < is.size() && was[i] == is[j] && at(i, j) == at(i + 1, j + 1) + 1) {
      close();
      ++i, ++j;
    } else if (j < is.size() && (i == was.size() || at(i, j + 1) >= at(i + 1, j))) {
      open.after.push_back(is[j++]);
    } else {
      open.before.push_back(was[i++]);
    }
  }
  close();
  return stretches;
}

// The letters of some words, hyphens aside, and what stands in each gap between two letters, by the offset of the
// letter behind it: a space where the words part, a hyphen, or both.
struct Spelling {
  std::string letters;
  std::map<size_t, std::string> gaps;
};

Spelling SpellingOf(std::span<const std::string> words) {
  Spelling spelling;
  for (size_t index = 0; index < words.size(); ++index) {
    if (index > 0) spelling.gaps[spelling.letters.size()] += ' ';
    for (const char c : words[index]) {
      if (c == '-') {
        spelling.gaps[spelling.letters.size()] += '-';
      } else {
        spelling.letters += c;
      }
    }
  }
  return spelling;
}

// How a stretch of words stands after a step, where it holds the same letters in the same order as before.
enum class Parting {
  Otherwise,   // not so: words lost and added
  JoinLost,    // a word parted at a hyphen, or one that shows its hyphen inside
  JoinedAgain  // words parted at a hyphen joined again, the hyphen gone: the word reads whole
};

// Whether two stretches hold the same letters in the same order, and differ only at hyphens: in each gap where they
// differ, a hyphen stands on at least one side, nothing but it and a space does, and the words part there on one side
// only or the hyphen shows on one side only. A word that runs into another where no hyphen stands, more than one
// hyphen in a gap, and any letter more or less, leave the stretch words lost and added.
Parting PartingOf(const Stretch& stretch) {
  Spelling was = SpellingOf(stretch.before), is = SpellingOf(stretch.after);
  if (was.letters.empty() || was.letters != is.letters) return Parting::Otherwise;
  // The words around a stretch stand apart from it on both sides: a hyphen that goes at its edge joins nothing.
  for (Spelling* spelling : {&was, &is}) {
    spelling->gaps[0] += ' ';
    spelling->gaps[spelling->letters.size()] += ' ';
  }
  std::set<size_t> gaps;
  for (const Spelling* spelling : {&was, &is}) {
    for (const auto& [offset, gap] : spelling->gaps) gaps.insert(offset);
  }
  const auto gapAt = [](const Spelling& spelling, size_t offset) {
    const auto found = spelling.gaps.find(offset);
    return found == spelling.gaps.end() ? std::string() : found->second;
  };
  const auto hyphens = [](const std::string& gap) { return Replaced(gap, " ", ""); };
  const auto parts = [](const std::string& gap) { return gap.find(' ') != std::string::npos; };
  bool changed = false, joinLost = false;
  for (const size_t offset : gaps) {
    const std::string before = gapAt(was, offset), after = gapAt(is, offset);
    if (before == after) continue;
    const std::string hyphenBefore = hyphens(before), hyphenAfter = hyphens(after);
    const bool onlyAHyphen =
        (hyphenBefore.empty() || hyphenBefore == "-") && (hyphenAfter.empty() || hyphenAfter == "-");
    const bool partsOtherwise = parts(before) != parts(after), hyphenOtherwise = hyphenBefore != hyphenAfter;
    if (!onlyAHyphen || (hyphenBefore.empty() && hyphenAfter.empty()) || (!partsOtherwise && !hyphenOtherwise)) {
      return Parting::Otherwise;
    }
    changed = true;
    if (!after.empty()) joinLost = true;
  }
  if (!changed) return Parting::Otherwise;
  return joinLost ? Parting::JoinLost : Parting::JoinedAgain;
}

// Where a stretch holds more than a word parted or joined at a hyphen, the run of its words after the step that spells
// the words before it, hyphens aside: `JoinLost` or `JoinedAgain` from there, and the words around it stand alone.
struct WithinStretch {
  Parting parting = Parting::Otherwise;
  size_t from = 0, to = 0;  // the run, of the words after the step
};

WithinStretch PartingWithin(const Stretch& stretch) {
  if (stretch.before.empty() || stretch.after.size() <= 1) return {};
  const size_t length = SpellingOf(stretch.before).letters.size();
  for (size_t from = 0; from < stretch.after.size(); ++from) {
    size_t letters = 0;
    for (size_t to = from; to < stretch.after.size() && letters < length;) {
      letters += SpellingOf(std::span(&stretch.after[to++], 1)).letters.size();
      if (letters != length || (from == 0 && to == stretch.after.size())) continue;
      const Stretch run{stretch.before, WordList(stretch.after.begin() + from, stretch.after.begin() + to)};
      if (const Parting parting = PartingOf(run); parting != Parting::Otherwise) return {parting, from, to};
    }
  }
  return {};
}

// The pieces of the words between their hyphens.
Words PiecesOf(const Words& words) {
  Words pieces;
  for (const auto& [word, count] : words) {
    for (const std::string_view piece : SplitAtAny(word, "-")) {
      if (!piece.empty()) pieces[std::string(piece)] += count;
    }
  }
  return pieces;
}

// The words of the markers that a page showed before and no longer shows.
WordList MarkerWordsGone(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::map<std::string, int> left;
  for (const std::string& marker : after) ++left[marker];
  WordList gone;
  for (const std::string& marker : before) {
    if (left[marker]-- > 0) continue;
    for (const std::string_view word : SplitAtAny(marker, " \t")) {
      if (!word.empty()) gone.emplace_back(word);
    }
  }
  return gone;
}

// The words that list items start with: each item's marker and the first word of its text.
std::vector<std::pair<WordList, std::string>> MarkedStarts(LS_OBJID page) {
  std::vector<std::pair<WordList, std::string>> starts;
  for (const from_store::Paragraph& paragraph : from_store::ReadParagraphs(page)) {
    if (paragraph.marker.empty()) continue;
    WordList marker;
    for (const std::string_view word : SplitAtAny(paragraph.marker, " \t")) {
      if (!word.empty()) marker.emplace_back(word);
    }
    std::string first;
    for (const std::string_view word : SplitAtAny(paragraph.text, " \t|")) {
      if (!word.empty()) {
        first = word;
        break;
      }
    }
    starts.emplace_back(std::move(marker), std::move(first));
  }
  return starts;
}

// Whether the words stand in the list right in front of the word.
bool StandsBefore(const WordList& list, const WordList& words, const std::string& word) {
  if (words.empty() || word.empty()) return false;
  for (size_t at = 0; at + words.size() < list.size(); ++at) {
    if (std::equal(words.begin(), words.end(), list.begin() + at) && list[at + words.size()] == word) return true;
  }
  return false;
}

// Takes one of the value out of the set, where it holds one.
template <class Value>
bool TakeOne(std::multiset<Value>& from, const Value& value) {
  const auto found = from.find(value);
  if (found == from.end()) return false;
  from.erase(found);
  return true;
}

// Each of the words once from `from`.
void TakeAway(const WordList& words, Words& from) {
  for (const std::string& word : words) {
    const auto found = from.find(word);
    if (found != from.end() && --found->second == 0) from.erase(found);
  }
}

std::string Spelled(std::span<const std::string> words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Under the simple layout, which makes one paragraph of each zone, a run finds no list item: a marker that an edit
// made reads as text again, as on a first run under that layout.
bool RunsLayOutSimply() {
  const SettingKey* simple = kRecSettingGetHandle("Formatter.pf.simplePF");
  return simple && kRecSettingGetUString(kGetSID(), simple) == u"true";
}

}  // namespace

// The words that `of` has more times than `than`.
Words Excess(const Words& of, const Words& than) {
  Words excess;
  for (const auto& [word, count] : of) {
    const auto found = than.find(word);
    if (const int more = count - (found == than.end() ? 0 : found->second); more > 0) excess[word] = more;
  }
  return excess;
}

// Those of the lost words that two of the added words spell so, each added word taken once, where the page still
// holds the head's hyphen as a line's end. Every letter of such a word is still there, in its two parts.
std::vector<JoinReadApart> JoinsReadApart(const Words& lost, Words added, Words lineEnds) {
  std::vector<JoinReadApart> joins;
  const auto take = [](Words& words, const std::string& word) {
    const auto found = words.find(word);
    if (found == words.end() || found->second == 0) return false;
    --found->second;
    return true;
  };
  for (const auto& [word, count] : lost) {
    for (int time = 0; time < count; ++time) {
      std::optional<JoinReadApart> join;
      for (const auto& [head, heads] : added) {
        if (heads == 0 || head.size() < 2 || !head.ends_with('-')) continue;
        const std::string stem = head.substr(0, head.size() - 1);
        const auto ends = lineEnds.find(stem + std::string(kLineEndSplit));
        if (ends == lineEnds.end() || ends->second == 0) continue;
        for (const std::string& before : {head, stem}) {
          if (!word.starts_with(before) || word.size() == before.size()) continue;
          const std::string tail = word.substr(before.size());
          const auto found = added.find(tail);
          if (found != added.end() && found->second > (tail == head ? 1 : 0)) {
            join = JoinReadApart{word, head, tail};
            break;
          }
        }
        if (join) break;
      }
      if (!join) break;
      take(added, join->head);
      take(added, join->tail);
      take(lineEnds, join->head.substr(0, join->head.size() - 1) + std::string(kLineEndSplit));
      joins.push_back(*std::move(join));
    }
  }
  return joins;
}

// Those of the added words that two of the lost words spell, each lost word taken once: the head shows the hyphen at
// which the word ran on, and the page holds that hyphen right where the two parts meet, hidden (`hidden`, the word as
// the page was first read) or shown inside the word (`shown`, the mark behind the hyphen). Every letter is still
// there.
std::vector<JoinReadAgain> JoinsReadAgain(Words lost, const Words& added, Words hidden, Words shown) {
  std::vector<JoinReadAgain> joins;
  const std::string split(kLineEndSplit);
  for (const auto& [word, count] : added) {
    for (int time = 0; time < count; ++time) {
      std::optional<JoinReadAgain> join;
      for (const auto& [head, heads] : lost) {
        if (heads == 0 || head.size() < 2 || !head.ends_with('-')) continue;
        const std::string stem = head.substr(0, head.size() - 1);
        for (const bool hyphenShown : {false, true}) {
          const std::string& before = hyphenShown ? head : stem;
          if (!word.starts_with(before) || word.size() == before.size()) continue;
          const std::string tail = word.substr(before.size());
          const auto tails = lost.find(tail);
          const Words& splits = hyphenShown ? shown : hidden;
          const auto at = splits.find(before + split + tail);
          if (tails != lost.end() && tails->second > (tail == head ? 1 : 0) && at != splits.end() && at->second > 0) {
            join = JoinReadAgain{head, tail, word, hyphenShown};
            break;
          }
        }
        if (join) break;
      }
      if (!join) break;
      --lost[join->head];
      --lost[join->tail];
      const std::string before = join->hyphenShown ? join->head : join->head.substr(0, join->head.size() - 1);
      --(join->hyphenShown ? shown : hidden)[before + split + join->tail];
      joins.push_back(*std::move(join));
    }
  }
  return joins;
}

// Where a paragraph of the page's running header or footer and one of its other text meet in the page's order and the
// one before ends at a line-end hyphen: that paragraph's last word and the next one's first. The header and footer
// pass cuts a paragraph between its lines where only some of them run on across the pages, and a word that ran on
// across that line end stands in both parts.
std::multiset<PartedWord> WordsPartedAtARunningHeaderOrFooter(LS_OBJID page) {
  std::set<LS_OBJID> running;
  for (const LS_OBJID article : from_store::Articles(page)) {
    for (const LS_OBJID group : from_store::Descendants(article, L_OT_LGROUP)) {
      const _LE_GROUPTYPE type = GroupType(group);
      if (type != L_GT_DOC_HEADER && type != L_GT_DOC_FOOTER) continue;
      for (const LS_OBJID paragraph : from_store::Descendants(group, L_OT_LPARA)) running.insert(paragraph);
    }
  }
  std::multiset<PartedWord> parted;
  const std::vector<from_store::Paragraph> paragraphs = from_store::ReadParagraphs(page);
  for (size_t index = 1; index < paragraphs.size(); ++index) {
    const from_store::Paragraph &before = paragraphs[index - 1], &after = paragraphs[index];
    if (running.contains(before.id) == running.contains(after.id)) continue;
    const std::vector<_LS_LETTER> letters = from_store::ReadLetters(before.id);
    const auto last = std::ranges::find_if(letters.rbegin(), letters.rend(),
                                           [](const _LS_LETTER& letter) { return !IsBlank(letter.charCode); });
    const WordList head = WordListOfText(before.text), tail = WordListOfText(after.text);
    if (last == letters.rend() || !IsLineEndSplit(*last) || head.empty() || tail.empty()) continue;
    parted.emplace(head.back(), tail.front());
  }
  return parted;
}

void DocumentSweep::CheckWords(LS_OBJID page, const std::string& name) {
  PageModel& model = m_pages[page];
  WordList inOrder = WordListOf(page);
  const Words words = Counted(inOrder);
  const std::string call = Call();
  // A word parted at a hyphen keeps its letters: it is a hyphen join lost, one joined again there is whole, and
  // what else the page lost or gained is what stands outside those stretches.
  Words was = model.words, is = words;
  // A paragraph that the run places elsewhere leaves its words out of the longest common run: the stretches that
  // stay unexplained are looked at again, their words in order, without what the others kept.
  WordList restBefore = model.inOrder, restAfter = inOrder;
  const std::set<std::string> hiddenHyphens = WordsJoinedAtSoftHyphens(page);
  std::multiset<PartedWord> partedAtRunning = WordsPartedAtARunningHeaderOrFooter(page);
  for (int round = 0; round < kMostStretchRounds && was != is; ++round) {
    WordList unexplainedBefore, unexplainedAfter;
    bool explained = false;
    for (Stretch stretch : Stretches(restBefore, restAfter)) {
      Parting parting = PartingOf(stretch);
      if (parting == Parting::Otherwise) {
        // Words that came with a word parted anew stand beside it: they are looked at alone.
        if (const WithinStretch within = PartingWithin(stretch); within.parting != Parting::Otherwise) {
          const auto run = stretch.after.begin() + within.from, end = stretch.after.begin() + within.to;
          unexplainedAfter.insert(unexplainedAfter.end(), stretch.after.begin(), run);
          unexplainedAfter.insert(unexplainedAfter.end(), end, stretch.after.end());
          stretch.after = WordList(run, end);
          parting = within.parting;
        }
      }
      // A word joined again keeps its hyphen as a letter of the page, where the line's end hides it.
      if (parting == Parting::JoinedAgain && !std::ranges::all_of(stretch.after, [&](const std::string& word) {
            return std::ranges::find(stretch.before, word) != stretch.before.end() || hiddenHyphens.contains(word);
          })) {
        parting = Parting::Otherwise;
      }
      if (parting == Parting::Otherwise) {
        std::ranges::copy(stretch.before, std::back_inserter(unexplainedBefore));
        std::ranges::copy(stretch.after, std::back_inserter(unexplainedAfter));
        continue;
      }
      explained = true;
      const std::string change = StrFormat("%s: %s -> %s", name, Spelled(stretch.before), Spelled(stretch.after));
      if (parting == Parting::JoinLost && stretch.after.size() == 2 &&
          TakeOne(partedAtRunning, PartedWord{stretch.after[0], stretch.after[1]})) {
        // The pass parted the paragraph where its running header or footer meets its other text.
        if (IsVerbose()) {
          std::cout << StrFormat("   parted where a running header or footer meets the text: %s: %s", call, change)
                    << std::endl;
        }
      } else if (parting == Parting::JoinLost) {
        Find("hyphen join lost: " + call, change);
      } else if (IsVerbose()) {
        std::cout << StrFormat("   joined again at a hyphen: %s: %s", call, change) << std::endl;
      }
      TakeAway(stretch.before, was);
      TakeAway(stretch.after, is);
    }
    // Words that the longest common run placed elsewhere are looked at again in their order among themselves.
    if (!explained && unexplainedBefore == restBefore && unexplainedAfter == restAfter) break;
    restBefore = std::move(unexplainedBefore);
    restAfter = std::move(unexplainedAfter);
  }
  // Where a run reads the pieces of an edited page's lines in another order, the pieces between hyphens stay and
  // join otherwise: the join of a word that ran on across a line end is lost.
  if (const Words lost = Excess(was, is), added = Excess(is, was);
      !lost.empty() && !added.empty() && PiecesOf(lost) == PiecesOf(added)) {
    Find("hyphen join lost: " + call,
         StrFormat("%s: %s -> %s (pieces in another order)", name, Missing(is, was), Missing(was, is)));
    was = Excess(was, lost);
    is = Excess(is, added);
  }
  // Where the run reads the two parts of such a word apart and brings other words beside them (those of the page's
  // pictures, say), the join is lost and the other words are looked at as any others.
  for (const JoinReadApart& join : JoinsReadApart(Excess(was, is), Excess(is, was), WordsWithLineEnds(page))) {
    Find("hyphen join lost: " + call,
         StrFormat("%s: %s -> %s %s (parts read apart)", name, join.word, join.head, join.tail));
    TakeAway({join.word}, was);
    TakeAway({join.head, join.tail}, is);
  }
  // Where an edit left the two parts of such a word in paragraphs of their own, a run that sets their lines one
  // behind the other again reads the word whole at its hyphen, as the page was first read. Where the line end that
  // the run takes behind the hyphen is a blank, the word reads on with the hyphen shown inside: its join is lost,
  // as in a stretch of words in their order.
  for (const JoinReadAgain& join :
       JoinsReadAgain(Excess(was, is), Excess(is, was), WordsAtHiddenHyphens(page), WordsAtShownHyphens(page))) {
    if (join.hyphenShown) {
      Find("hyphen join lost: " + call,
           StrFormat("%s: %s %s -> %s (parts read together)", name, join.head, join.tail, join.word));
    } else if (IsVerbose()) {
      std::cout << StrFormat("   joined again at a hyphen (parts read together): %s: %s: %s %s -> %s", call, name,
                             join.head, join.tail, join.word)
                << std::endl;
    }
    TakeAway({join.head, join.tail}, was);
    TakeAway({join.word}, is);
  }
  // A line-end hyphen that an edit left without the head of its word shows where the run now ends its paragraph
  // behind it, and is hidden where the run sets the next line behind it: the hyphen is no word that came or went.
  const BareHyphens bareHyphens = BareHyphensOf(page);
  const auto dashes = [](const Words& words) {
    const auto found = words.find("-");
    return found == words.end() ? 0 : found->second;
  };
  if (const int shown = BareHyphensShownAnew(model.bareHyphens, bareHyphens, dashes(Excess(is, was))); shown > 0) {
    Find("hyphen join lost: " + call, StrFormat("%s: %d hyphen(s) without their word's head shown", name, shown));
    TakeAway(WordList(shown, "-"), is);
  }
  if (const int hidden = BareHyphensShownAnew(bareHyphens, model.bareHyphens, dashes(Excess(was, is))); hidden > 0) {
    if (IsVerbose()) {
      std::cout << StrFormat("   hyphen without its word's head hidden again: %s: %s: %d", call, name, hidden)
                << std::endl;
    }
    TakeAway(WordList(hidden, "-"), was);
  }
  const bool formatted = call == "FormatPage" || call == "FormatPageInPlace";
  // A list item that a run no longer finds keeps its marker as its first words: the letters stay, as text.
  const std::vector<std::string> markers = MarkersOf(page);
  const WordList markersGone = MarkerWordsGone(model.markers, markers);
  const Words surplus = Excess(is, was);
  const bool markersAsText = !markersGone.empty() && Missing(is, was).empty() &&
                             Excess(Counted(markersGone), surplus).empty() &&
                             Excess(surplus, Counted(markersGone)).empty();
  if (markersAsText) {
    if (!(formatted && RunsLayOutSimply())) Find("markers read as text: " + call, name + ": " + Spelled(markersGone));
    TakeAway(markersGone, is);
  }
  // A run that finds a list item again, where an earlier step left its marker in its text as its first words,
  // takes those words back as the item's marker.
  if (formatted) {
    Words markersBack = Counted(MarkerWordsGone(markers, model.markers));
    for (const auto& [marker, first] : MarkedStarts(page)) {
      const Words words = Counted(marker);
      if (marker.empty() || !Excess(words, markersBack).empty() || !Excess(words, Excess(was, is)).empty() ||
          !StandsBefore(model.inOrder, marker, first)) {
        continue;
      }
      if (IsVerbose()) {
        std::cout << StrFormat("   read as a marker again: %s: %s: %s", call, name, Spelled(marker)) << std::endl;
      }
      TakeAway(marker, was);
      TakeAway(marker, markersBack);
    }
  }
  if (const std::string lost = Missing(is, was); !lost.empty()) {
    Find("words lost: " + call, name + ": " + lost);
  }
  if (const std::string added = Missing(was, is); !added.empty()) Find("words added: " + call, name + ": " + added);
  if (markers.size() < model.markers.size() && !markersAsText) {
    Find("markers lost: " + call, StrFormat("%s: %zu markers, then %zu", name, model.markers.size(), markers.size()));
  }
  model.words = words;
  model.inOrder = std::move(inOrder);
  model.markers = markers;
  model.bareHyphens = bareHyphens;
}

}  // namespace sweep
