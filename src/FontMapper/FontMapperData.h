// What the steps of font mapping share, and the steps in their order. Sizes of physical fonts and of candidates are in
// twips, those of runs in hundredths of a point.
#pragma once

#include <set>
#include <span>
#include <vector>

#include "FontMapper/ZoneLetters.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLFont.h"
#include "Util/LogSource.h"
#include "zontak/Languages.h"

class FormatterSettingImpl;

inline constexpr LogSource kFontMapperLog{"FM", "FontMapper/fm"};
inline constexpr int32_t kCondensedScale = 900;  // per mille

struct FontMapperData {
  FormatterSettingImpl& settings;
  NupaPhysPage& physPage;
  NupaLogPage& logPage;
  std::vector<Ref<NupaLFont>> fonts{};
  std::set<int32_t> languages{};                      // of all runs
  std::span<const ZoneLetters> lettersBeyondZones{};  // of a page formatted again: see MappingFonts
};

constexpr bool RunsAcrossThePage(_LE_TEXTDIRECTION direction) { return direction < L_TD_VERTICAL; }
// The languages from Japanese on, none of which is written in an alphabet like the Latin one.
constexpr bool IsNonWesternLanguage(int32_t language) { return language >= kernel_language::kJapanese; }

// The zones, and for table zones the cells, whose letters are set in lines.
std::vector<NupaNodePtr> CollectLetterContainers(const NupaPhysPage& page);
// Of every letter of the page, whether the range of one of the containers names it.
std::vector<bool> HeldByContainers(const LetterArray& letters, const std::vector<NupaNodePtr>& containers);

// Makes the text lines, their runs and the logical fonts.
void CreateDataStructure(FontMapperData& data);

struct ChoiceOptions {
  bool noPitchFilter = false;
  bool useListsForNamedFonts = false;
};
// Gives each font its candidate names.
void SetChoices(FontMapperData& data, ChoiceOptions options = {});

// Drops the candidates that lack more glyphs than others, and estimates a size and a scale for the rest.
void CalcAttribs(FontMapperData& data);
// Ranks the candidates, and lets the less used fonts follow the more used ones.
void BestChoice(FontMapperData& data);
// Writes the chosen name into each font, and size, scale, background and extent into its runs.
void SetCharAttribute(FontMapperData& data);
