// What steers font mapping: copies of the settings "Formatter.pf.fm." + name, the candidate fonts of the page in hand,
// and the font measures that all runs of a page formatter share. The operations live in FontMapper/.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FontInfoCache;

struct FontListEntry {
  static constexpr int32_t kAnyLanguage = -1023;  // an entry of the general list

  std::u16string name;
  int32_t language = kAnyLanguage;
};

struct FontMapParams {
  // With the values of the current settings collection.
  FontMapParams();
  ~FontMapParams();

  bool IsInFontNameList(std::u16string_view name) const;
  // Appends the fonts of `fontList` to `fonts`.
  void ParseFontList();
  // False when the system has no font of that family.
  bool AddFont(const FontListEntry& entry);

  bool useNewFM;
  std::u16string defaultFontName;
  int32_t defaultFontSize;  // points
  std::u16string fontList;  // the general list
  int32_t forcedFontSize;   // points; 0 for none
  bool calcCharSpace;
  bool calcScale;
  bool modifyCharSpace;
  bool keepOrigTextRuns;
  bool consolidateParaCharSpace;

  std::vector<FontListEntry> fonts;
  std::vector<uint8_t> pitchAndFamily;       // one for each of `fonts`
  std::unique_ptr<FontInfoCache> fontCache;  // never null
};
