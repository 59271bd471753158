// Lists the installed fonts. Fontconfig only enumerates: its matching never fails, and a missing font must be missed.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "dibrel/Strings.h"
#include "zontak/Fonts.h"

namespace {

using font::TrueTypeFont;
using Style = font::WesternStyleFlags;

// Kept apart from the other flags because these two alone tell slots apart. A condensed face
// therefore competes with the normal one for the same slot, and loses through its oddness.
constexpr uint32_t kFaceStyles = Style::kBold | Style::kItalic;

// The installed name is matched exactly, the published one ignoring case.
struct StandIn {
  std::string_view installed;
  std::string_view published;
};

constexpr StandIn kStandIns[] = {
    {"Liberation Sans", "Arial"},
    {"Liberation Serif", "Times New Roman"},
    {"Liberation Mono", "Courier New"},
    {"Carlito", "Calibri"},
};

struct Candidate {
  TrueTypeFont::Source source;
  int oddness = 0;  // how far its weight and width are from those of a plain regular or bold face
  int version = 0;

  // Of the candidates for one slot, the best sorts first.
  auto Slot() const { return std::pair(LowerCased(source.family), source.style & kFaceStyles); }
  // The slot leads, so that faces of one slot end up side by side. The version is negated to put
  // the newer file first, and path and index settle what is left, so the result does not hang on
  // the order in which the faces were listed.
  auto Rank() const { return std::tuple(Slot(), oddness, -version, source.path, source.faceIndex); }
};

template <auto Destroy>
struct FcDeleter {
  void operator()(auto* object) const { Destroy(object); }
};

// Fontconfig writes to its output only on a match, so the fallback survives when the property is
// missing or is not a plain number.
int IntegerOf(FcPattern* pattern, const char* property, int fallback) {
  FcPatternGetInteger(pattern, property, 0, &fallback);
  return fallback;
}

std::vector<std::string> TextsOf(FcPattern* pattern, const char* property) {
  std::vector<std::string> texts;
  FcChar8* text = nullptr;
  // The count of texts read so far is also the index of the next value, and the first index
  // without a string ends the loop. The strings belong to the pattern, hence the copies.
  while (FcPatternGetString(pattern, property, static_cast<int>(texts.size()), &text) == FcResultMatch) {
    texts.emplace_back(reinterpret_cast<const char*>(text));
  }
  return texts;
}

// A face goes by each of its family names, except that "Arial Narrow" is not also "Arial".
void AddCandidates(FcPattern* pattern, std::vector<Candidate>& candidates) {
  const std::vector<std::string> files = TextsOf(pattern, FC_FILE);
  if (files.empty()) return;
  const int weight = IntegerOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  const int width = IntegerOf(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  const bool bold = weight >= FC_WEIGHT_DEMIBOLD;
  uint32_t style = 0;
  if (bold) style |= Style::kBold;
  if (IntegerOf(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) style |= Style::kItalic;
  if (width < FC_WIDTH_NORMAL) style |= Style::kCondensed;
  // On the scale of Fontconfig, a demibold (180) condensed (75) face counts as bold and gets |180
  // - 200| + |75 - 100| = 45, while a true bold of normal width gets 0 and wins the slot.
  const int oddness =
      std::abs(weight - (bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)) + std::abs(width - FC_WIDTH_NORMAL);

  const std::vector<std::string> families = TextsOf(pattern, FC_FAMILY);
  for (const std::string& family : families) {
    // The added space limits the test to whole words, and also keeps a name from ruling out
    // itself.
    if (std::ranges::any_of(families, [&](const std::string& other) { return other.starts_with(family + ' '); }))
      continue;
    candidates.push_back({{family, files.front(), IntegerOf(pattern, FC_INDEX, 0), style},
                          oddness,
                          IntegerOf(pattern, FC_FONTVERSION, 0)});
  }
}

std::vector<Candidate> InstalledFaces() {
  const std::unique_ptr<FcConfig, FcDeleter<FcConfigDestroy>> config(FcInitLoadConfigAndFonts());
  // The set belongs to the configuration, which is destroyed on return. The candidates hold copies
  // of the texts and outlive it.
  const FcFontSet* faces = config ? FcConfigGetFonts(config.get(), FcSetSystem) : nullptr;
  if (faces == nullptr) return {};
  std::vector<Candidate> candidates;
  for (FcPattern* pattern : std::span(faces->fonts, faces->nfont)) {
    const std::vector<std::string> formats = TextsOf(pattern, FC_FONTFORMAT);
    if (!formats.empty() && (formats.front() == "TrueType" || formats.front() == "CFF"))
      AddCandidates(pattern, candidates);
  }
  return candidates;
}

void KeepOnlyStandIns(std::vector<Candidate>& candidates) {
  std::erase_if(candidates, [](const Candidate& candidate) {
    return std::ranges::count(kStandIns, candidate.source.family, &StandIn::installed) == 0;
  });
}

void PublishStandIns(std::vector<Candidate>& candidates) {
  // Appending to the vector that is being walked would invalidate the loop, so the faces are read
  // from a copy.
  const std::vector<Candidate> installed = candidates;
  for (const StandIn& standIn : kStandIns) {
    const auto isReal = [&](const Candidate& face) { return EqualsIgnoreCase(face.source.family, standIn.published); };
    if (std::ranges::any_of(installed, isReal)) continue;
    for (const Candidate& face : installed) {
      if (face.source.family == standIn.installed) candidates.emplace_back(face).source.family = standIn.published;
    }
  }
}

// Which face FindFont gives for each of the styles it is asked for.
constexpr size_t StyleSlot(bool bold, bool italic) { return (bold ? 2 : 0) + (italic ? 1 : 0); }

struct FamilyFaces {
  const TrueTypeFont* first = nullptr;
  std::array<const TrueTypeFont*, 4> exact{};  // by StyleSlot

  const TrueTypeFont* Closest(bool bold, bool italic) const {
    // A style that the family lacks gives its first face. Through the sorting that is the regular
    // one if there is one, then italic, then bold: asked for bold italic, a family of regular and
    // bold gives regular.
    const TrueTypeFont* face = exact[StyleSlot(bold, italic)];
    return face != nullptr ? face : first;
  }
};

// Family names compare ignoring the case of ASCII letters, and are looked up without a copy.
struct CaseBlindHash {
  using is_transparent = void;
  // FNV-1a over lowered letters. Names that CaseBlindEqual holds equal must hash alike, so the two
  // have to fold case in the same way.
  size_t operator()(std::string_view text) const {
    constexpr size_t kOffsetBasis = 14695981039346656037ULL;
    constexpr size_t kPrime = 1099511628211ULL;
    size_t hash = kOffsetBasis;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * kPrime;
    return hash;
  }
};

struct CaseBlindEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

struct FontTable {
  FontTable() {
    std::vector<Candidate> candidates = InstalledFaces();
    if (TextOrEmpty(std::getenv("ZONTAK_FONTS")) == "pinned") KeepOnlyStandIns(candidates);
    PublishStandIns(candidates);
    std::ranges::stable_sort(candidates, {}, &Candidate::Rank);
    // Removes only neighbours of the same slot, so it relies on the sorting just done, which put
    // the best of them first.
    candidates.erase(std::ranges::unique(candidates, {}, &Candidate::Slot).begin(), candidates.end());
    for (Candidate& candidate : candidates) {
      // The size before the push is the index of the new record, which makes fontClass usable as
      // an index in GetFontClass.
      records.push_back({static_cast<uint32_t>(records.size()), &fonts.emplace_back(std::move(candidate.source))});
    }
    for (const SF_FONT& record : records) {
      FamilyFaces& faces = families[std::string(record.font->getFamily())];
      const uint32_t style = record.font->getSource().style;
      const TrueTypeFont*& exact = faces.exact[StyleSlot((style & Style::kBold) != 0, (style & Style::kItalic) != 0)];
      if (exact == nullptr) exact = record.font;
      if (faces.first == nullptr) faces.first = record.font;
    }
  }

  // A deque, because records and families keep pointers to its elements, and growth at the end
  // does not move them.
  std::deque<TrueTypeFont> fonts;
  std::vector<SF_FONT> records;
  // Of each family, the first face in the table for each style, and its first face of all.
  std::unordered_map<std::string, FamilyFaces, CaseBlindHash, CaseBlindEqual> families;
};

// Built by the first caller. The language makes other threads wait until the static is
// initialised.
const FontTable& Table() {
  // Never destroyed: static objects of other libraries may still measure text while the process ends.
  static const FontTable* const table = new FontTable;
  return *table;
}

}  // namespace

std::span<const SF_FONT> GetSysFontInfoTable() { return Table().records; }

const TrueTypeFont* GetFontClass(int fontClass) {
  if (fontClass < 0) return nullptr;
  const std::span<const SF_FONT> table = GetSysFontInfoTable();
  return fontClass < std::ssize(table) ? table[fontClass].font : nullptr;
}

const TrueTypeFont* font::FindFont(std::string_view family, bool bold, bool italic) {
  // Word after word asks for the same face.
  struct Answer {
    std::string family;
    bool bold = false;
    bool italic = false;
    const TrueTypeFont* face = nullptr;
  };
  // One answer for each thread needs no lock. It cannot go stale, since the table does not change
  // and its faces are not destroyed.
  thread_local std::optional<Answer> last;
  if (last && last->family == family && last->bold == bold && last->italic == italic) return last->face;
  const auto& families = Table().families;
  const auto found = families.find(family);
  // A family that was not found is remembered too, as a null face, so asking again costs no
  // lookup.
  last = Answer{std::string(family), bold, italic,
                found == families.end() ? nullptr : found->second.Closest(bold, italic)};
  return last->face;
}
