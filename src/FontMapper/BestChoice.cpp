// A font with little text is measured poorly, so it rather takes the face and size of a more used one.
#include <optional>

#include "FontMapper/FontMapperData.h"

namespace {

using Fonts = std::span<const Ref<NupaLFont>>;

// How readily a font gives up its own best candidate.
enum class Rarity { Independent, Common, Occasional, Rare, Stray };

// The two limits belong together: both the runs and the letters must meet them.
struct Use {
  int32_t runs;
  int32_t letters;
};
constexpr Use kCommonFrom{27, 277};
constexpr Use kOccasionalFrom{13, 111};
constexpr Use kStrayUpTo{3, 10};

// A size may be taken over if it differs by at most a tenth of the candidate's own.
constexpr int32_t kSizesPerAdoptedDifference = 10;

bool IsUsedAtLeast(const NupaLFont& font, Use use) {
  return font.m_numOfUses >= use.runs && font.m_numOfChars >= use.letters;
}

// Takes the fonts from the most used down.
class RarityRater {
 public:
  Rarity Rate(const NupaLFont& font) {
    // The first font always comes in here and stays independent. Later ones become common below
    // half the highest run count: with 100 runs at the top, 40 runs and 300 letters are common,
    // while 60 runs keep the rating of the font before.
    if (m_mostRuns == 0 || IsUsedAtLeast(font, kCommonFrom)) {
      if (font.m_numOfUses < m_mostRuns / 2) m_last = Rarity::Common;
    } else if (font.m_numOfUses <= kStrayUpTo.runs && font.m_numOfChars <= kStrayUpTo.letters) {
      m_last = Rarity::Stray;
    } else {
      m_last = IsUsedAtLeast(font, kOccasionalFrom) ? Rarity::Occasional : Rarity::Rare;
    }
    m_mostRuns = std::max(m_mostRuns, font.m_numOfUses);
    return m_last;
  }

 private:
  int32_t m_mostRuns = 0;
  Rarity m_last = Rarity::Independent;
};

FontChoice& FirstChoice(NupaLFont& font) { return font.m_choices[font.m_choiceOrder.front()]; }

// Stretching and squeezing count alike.
int32_t Distortion(const FontChoice& choice) { return std::abs(choice.m_avgScaleFactor - FontChoice::kUnscaled); }

// Per mille: how much a candidate may be distorted, given the distortion of the best one.
int32_t Tolerance(Rarity rarity, int32_t best) {
  switch (rarity) {
    case Rarity::Common:
      // A well-fitting best candidate still leaves some room, and a poor one does not open the
      // door wide: a best of 10 gives 44, 30 gives 60 and 80 gives 99.
      return std::clamp(2 * best, 44, 99);
    case Rarity::Occasional:
      return std::clamp(3 * best, 77, 133);
    case Rarity::Rare:
      return std::clamp(4 * best, 133, 222);
    default:
      return std::clamp(4 * best, 166, 555);
  }
}

bool AgreesWithAny(NupaLFont& font, Fonts others) {
  return std::ranges::any_of(others, [&own = FirstChoice(font)](const Ref<NupaLFont>& other) {
    return FirstChoice(*other).m_name == own.m_name && FirstChoice(*other).m_fontSize == own.m_fontSize;
  });
}

struct Match {
  NupaLFont* reference;
  int32_t index;  // of the font's own candidate
  int32_t sizeDifference;
};

std::optional<Match> FindNearestMatch(const NupaLFont& font, Fonts references, int32_t tolerance) {
  std::optional<Match> best;
  for (const Ref<NupaLFont>& reference : references) {
    const FontChoice& wanted = FirstChoice(*reference);
    for (const int32_t index : font.m_choiceOrder) {
      const FontChoice& choice = font.m_choices[index];
      if (choice.m_name != wanted.m_name || Distortion(choice) > tolerance) continue;
      const int32_t difference = std::abs(choice.m_fontSize - wanted.m_fontSize);
      // The strict comparison lets the earlier find win a tie, which is the more used reference
      // and then the better ranked candidate.
      if (!best || difference < best->sizeDifference) best = Match{reference.get(), index, difference};
    }
  }
  return best;
}

void Adopt(NupaLFont& font, const Match& match) {
  FontChoice& wanted = FirstChoice(*match.reference);
  FontChoice& choice = font.m_choices[match.index];
  // The division drops the fraction: from a size of 24 the limit is 2, so 22 is taken over and 21
  // is not.
  const bool takesSize = match.sizeDifference <= choice.m_fontSize / kSizesPerAdoptedDifference;
  if (takesSize) {
    choice.m_fontSize = wanted.m_fontSize;
    // The scale was measured for the old size, so it has to change along with it.
    choice.m_avgScaleFactor = wanted.m_avgScaleFactor;
  }
  if (font.m_choiceOrder.front() != match.reference->m_choiceOrder.front()) {
    // Taken out before it is put in front, so that the index stands in the order once.
    font.m_choiceOrder.remove(match.index);
    font.m_choiceOrder.push_front(match.index);
    choice.m_movedToFront = wanted.m_servedAsReference = true;
  } else if (takesSize) {
    FirstChoice(font).m_agreedInPlace = wanted.m_servedAsReference = true;
  }
}

void Harmonise(Fonts byUse) {
  RarityRater rater;
  for (size_t i = 0; i < byUse.size(); ++i) {
    NupaLFont& font = *byUse[i];
    // These fonts have been through the loop already, so a choice they adopted can be passed on to
    // this one.
    const Fonts moreUsed = byUse.first(i);
    // Must run for every font, even one that is then skipped, because the rater carries the
    // highest run count and the last rating along.
    const Rarity rarity = rater.Rate(font);
    if (rarity == Rarity::Independent || AgreesWithAny(font, moreUsed)) continue;
    const int32_t tolerance = Tolerance(rarity, Distortion(FirstChoice(font)));
    if (const std::optional<Match> match = FindNearestMatch(font, moreUsed, tolerance)) Adopt(font, *match);
  }
}

}  // namespace

void BestChoice(FontMapperData& data) {
  std::vector<Ref<NupaLFont>> undecided;
  for (const Ref<NupaLFont>& font : data.fonts) {
    // With fewer than two candidates there is nothing to choose; such a font does not serve as a
    // reference either.
    if (font->m_numOfChoice < 2) continue;
    for (FontChoice& choice : font->m_choices) {
      choice.m_familyAndPitch = static_cast<uint8_t>(int32_t{font->m_fontAttr.family} | font->m_fontAttr.pitch);
    }
    // The first choice is read from the order of candidates, so ranking has to come before
    // harmonising.
    font->RankChoices();
    undecided.push_back(font);
  }
  // The rater and the list of references both depend on the most used font coming first. Equally
  // used fonts keep the order they had in the data.
  std::ranges::stable_sort(undecided, [](const auto& a, const auto& b) { return CompareLFontsByUse(*a, *b); });
  Harmonise(undecided);
}
