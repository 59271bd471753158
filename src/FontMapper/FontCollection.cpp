/*
 * Holds process-wide font mapping preferences, namely two lists of font names, a form font size
 * and a PDF font switch, in globals behind small functions.
 */
#include "morvat/FontCollection.h"

#include <string>
#include <vector>

#include "dibrel/Settings.h"

namespace {

constexpr int kDefaultFormFontPoints = 12;
constexpr int kDefaultFormFontTwips = 240;

// Hosts may have it in their settings files, though the cache has no limit.
CIntSetting sts_fontMapperMaxCache("Formatter.PF.FontMapperMaxCache", kSettingPublic, 500);
CIntSetting sts_usePdfFont("formatter.pf.rod.usePdfFont", kSettingTransient, 1);

std::vector<std::u16string> g_fontMapNames;
std::vector<std::u16string> g_formFontMapNames;
int g_formFontSize = kDefaultFormFontPoints;

}  // namespace

const char16_t* RecommendedFonts() { return u"Arial"; }
const char16_t* RecommendedFormFonts() { return u"Courier New"; }

// The name is copied into the list, so the caller's buffer may go afterwards. Null is ignored,
// while a repeated name is added again.
void AddFontMapFontName(const char16_t* name) {
  if (name) g_fontMapNames.emplace_back(name);
}
void ClearAllFontMapFontNames() { g_fontMapNames.clear(); }

void AddFormFontMapFontName(const char16_t* name) {
  if (name) g_formFontMapNames.emplace_back(name);
}
void ClearAllFormFontMapFontNames() { g_formFontMapNames.clear(); }

int GetFormFontSize(int defaultSize) { return defaultSize != 0 ? kDefaultFormFontTwips : g_formFontSize; }
int SetFormFontSize(int size) { return g_formFontSize = size; }

int GetFontCollectionSize() { return 0; }
void ClearFontCollection() {}

// Only 1 switches it on; other values, such as 2 or -1, are stored as 0. Returns the value as
// stored.
int SetUsePDFFonts(int use) {
  sts_usePdfFont = use == 1 ? 1 : 0;
  return sts_usePdfFont;
}
bool GetUsePDFFonts() { return sts_usePdfFont != 0; }
