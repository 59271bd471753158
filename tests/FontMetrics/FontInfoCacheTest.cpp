/*
 * Asks a font cache for fonts by logical font record and checks which requests share an entry,
 * which installed face an entry is tied to, and what metrics and glyphs it returns at a given
 * size. Entries belong to the cache and are handed out as pointers, which a change of mode
 * invalidates. The expected figures are those of the installed Arial and Times New Roman.
 */
#include <gmock/gmock.h>

#include "FontMapper/UnicodeRanges.h"
#include "FontMetrics/FontInfoCache.h"

namespace {

// Fields other than name and weight keep their defaults, so the result can be compared as a whole
// with what the cache returns.
LOGFONTW Request(std::u16string_view name, int weight = LOGFONTW::kNormalWeight) {
  LOGFONTW request{.lfWeight = weight};
  request.SetFaceName(name);
  return request;
}

TEST(FontInfoCache, EntriesAreToldApartByNameAndStyleOnly) {
  FontInfoCache cache;
  FontInfo* regular = cache.GetFont(Request(u"Arial"));
  LOGFONTW other = Request(u"Arial", 699);
  other.lfHeight = 20;
  other.lfStrikeOut = 1;
  // A weight of 699 is still not bold, and height and strikeout do not count, so this finds the
  // entry made for the regular font. Underline does count.
  EXPECT_EQ(cache.GetFont(other), regular);
  other.lfUnderline = 1;
  EXPECT_NE(cache.GetFont(other), regular);
  // The underlined request makes a new entry, and its face is chosen by the weight asked for: 699
  // leads to the bold face, although it does not make the entry itself bold.
  EXPECT_EQ(cache.GetLogFont(cache.GetFont(other)->FontClass()).lfWeight, LOGFONTW::kBoldWeight);

  // Entries are told apart by the exact spelling of the name, while installed faces are found
  // without regard to case. Two entries can therefore share one font class; -1 means that no
  // installed face fits.
  EXPECT_NE(cache.GetFont(Request(u"ARIAL")), regular);
  EXPECT_EQ(cache.GetFont(Request(u"ARIAL"))->FontClass(), regular->FontClass());
  // The same letters four places apart: a weighted sum of the name would confuse the two.
  EXPECT_EQ(cache.GetFont(Request(u"lriaA"))->FontClass(), -1);
}

TEST(FontInfoCache, DescribesInstalledFontsOnly) {
  FontInfoCache cache;
  LOGFONTW expected = Request(u"Times New Roman");
  // 0x12 joins the roman family, 0x10, with variable pitch, 0x02.
  expected.lfPitchAndFamily = 0x12;
  EXPECT_EQ(cache.GetLogFontByName(u"times new roman"), expected);
  // Part of a name is no match, and an index equal to the count is already out of range. Both give
  // a default record instead of an error.
  EXPECT_EQ(cache.GetLogFontByName("Times"), LOGFONTW());
  EXPECT_EQ(cache.GetLogFont(cache.GetFontCount()), LOGFONTW());

  FontInfoCache bare(FontCacheMode::RequestsOnly);
  EXPECT_EQ(bare.FindFontIndex(u"Arial"), -1);
  EXPECT_EQ(bare.GetFont(Request(u"Arial"))->GetMetrics(240), FontMetrics());
  // The font has to be requested again after the switch, as entries made in the old mode are
  // dropped with it.
  bare.SetMode(FontCacheMode::Metrics);
  EXPECT_GT(bare.GetFont(Request(u"Arial"))->GetMetrics(240).lineHeight, 0);
}

TEST(FontInfoCache, OnlyAChangeOfModeDropsTheEntries) {
  FontInfoCache cache;
  EXPECT_EQ(cache.GetFontByIndex(cache.FindFontIndex(u"Arial")), cache.GetFont(Request(u"Arial")));
  cache.SetMode(FontCacheMode::Metrics);
  cache.InitTable(FontCacheMode::RequestsOnly);
  // The first SetMode names the mode already in force and keeps the entry. InitTable empties the
  // list of installed fonts but leaves the entry too; only the switch back to Metrics removes it.
  cache.WaitForOtherUsers();
  EXPECT_EQ(cache.GetFontCount(), 0);
  EXPECT_EQ(cache.GetEntryCount(), 1u);
  cache.SetMode(FontCacheMode::Metrics);
  EXPECT_EQ(cache.GetEntryCount(), 0u);
}

TEST(FontInfo, ScalesMetricsAndGlyphs) {
  FontInfoCache cache;
  FontInfo& arial = *cache.GetFont(Request(u"Arial"));
  const FontMetrics scaled = arial.GetMetrics(240);
  // Size 0 returns plain font units. The em is 2048 units, so at size 240 the ascender is 1854 *
  // 240 / 2048 = 217.3, which gives 217. The 434 units of the descender make 50.9: rounded in one
  // field, cut off in the other.
  EXPECT_EQ(arial.GetMetrics(0).winAscender, 1854);
  EXPECT_EQ(scaled.winAscender, 217);
  EXPECT_EQ(scaled.winDescender, 51);     // 434 units, rounded
  EXPECT_EQ(scaled.appleDescender, -50);  // truncated
  EXPECT_EQ(scaled.internalLeading, 28);
  EXPECT_EQ(scaled.externalLeading, 8);

  const GlyphRecord& glyph = *arial.GetGlyphMetrics(u'p');
  EXPECT_EQ(glyph.advanceWidth, 1139);
  EXPECT_LT(glyph.bottom, 0);
  const GlyphPage& page = *arial.GetGlyphPage(1024, 0);
  // Half the em size halves the widths and drops the fraction: 1139 / 2 gives 569. Codes without a
  // glyph keep a zero record, so a page can be indexed without a check for each code.
  EXPECT_EQ(page[u'p'].advanceWidth, 569);
  EXPECT_EQ(page[u'p'].right, glyph.right / 2);
  EXPECT_EQ(page[u'\t'].advanceWidth, 0);
  EXPECT_EQ(arial.GetGlyphPage(1024, 255)->back().advanceWidth, 0);
  EXPECT_EQ(arial.GetGlyphPage(1024, FontInfo::kNoPage), nullptr);
  EXPECT_TRUE(arial.HasGlyph(u'Ж'));
  EXPECT_FALSE(arial.HasGlyph(u'漢'));
}

TEST(FontInfo, AMissingFontHasNoMetricsAndNoGlyphs) {
  FontInfoCache cache;
  FontInfo& missing = *cache.GetFont(Request(u"Unheard Of"));
  // An em of 1 instead of 0 keeps a division by it valid. Glyph lookups return null, so callers
  // must test the pointer, yet a space counts as present even here.
  EXPECT_EQ(missing.GetMetrics(240), FontMetrics{.unitsPerEm = 1});
  EXPECT_EQ(missing.GetGlyphMetrics(u'a'), nullptr);
  EXPECT_EQ(missing.GetGlyphPage(240, 0), nullptr);
  EXPECT_FALSE(missing.HasGlyph(u'a'));
  EXPECT_TRUE(missing.HasGlyph(u' '));
}

TEST(UnicodeRanges, GiveTheBitOfACode) {
  EXPECT_EQ(FindUnicodeRange(u'漢')->bit, 59);
  // 0x7F lies just past Basic Latin, which ends at 0x7E, and is in no range. The result is null
  // then, so it must be tested before its bit is read.
  EXPECT_EQ(FindUnicodeRange(u'\x7F'), nullptr);
}

}  // namespace
