/*
 * Tests the small services that the rest of the kernel builds on: characters, fonts, typesetting,
 * patterns, statistics, shapes and modules. The tests stand alone, but some services keep state
 * for the whole process, such as the pattern options and the registered modules, so a test that
 * changes an option puts it back.
 */
#include <gmock/gmock.h>

#include "zontak/Characters.h"
#include "zontak/Fonts.h"
#include "zontak/KernelSettings.h"
#include "zontak/Languages.h"
#include "zontak/Modules.h"
#include "zontak/QPRZ_Shape.h"
#include "zontak/RegularExpressions.h"
#include "zontak/Statistics.h"
#include "zontak/Typesetting.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(Characters, Classes) {
  const struct {
    bool (*test)(char16_t);
    std::u16string_view members;
    std::u16string_view others;
  } kCases[] = {
      {ChrUIsRotatable, u"Az1 ,éЖ•—", u"漢かカ한。Ａ"},
      {ChrUIsAccented, u"éőñøÅ", u"eßЙ1"},
      {ChrUIsKatakana, u"カー", u"か漢。"},
      {ChrUIsAsianNumeric, u"一十〇", u"1漢"},
      {ChrUIsArabic, u"بّ", u"bש"},
  };
  for (const auto& [test, members, others] : kCases) {
    // Each code unit is tested alone, so the Arabic entry checks both the letter and the combining
    // mark on it.
    for (const char16_t code : members) EXPECT_TRUE(test(code)) << static_cast<int>(code);
    for (const char16_t code : others) EXPECT_FALSE(test(code)) << static_cast<int>(code);
  }
}

TEST(Kernel, IsReadyAndProcessesNormallyByDefault) {
  EXPECT_EQ(EnumGetVal(&sts_ProcessingMode), 0);
  EXPECT_FALSE(IsWordProcessorMode());
}

TEST(Characters, Conversions) {
  EXPECT_EQ(U2I(u'ő'), 'o');
  EXPECT_EQ(ChrConvCP2Unicode(CODEPAGE::WindowsAnsi, '\x80'), u'€');
  // The 4 counts characters, not bytes: the first four bytes in UTF-8 would hold only "grö".
  EXPECT_EQ(ChrConvCP2UnicodeString(CODEPAGE::Default, "größer", 4), u"größ");

  std::u16string arabic = u"بب لا";
  ChrConvBuffer2ArabicPresentation(arabic);
  // The first two letters take their initial and final forms. Lam and alef merge into one
  // ligature, and a zero-width space fills the place left over, so the buffer keeps its length of
  // five.
  EXPECT_EQ(arabic, u"\uFE91\uFE90 \uFEFB\u200B");

  EXPECT_EQ(LanguageFromTag("de-AT"), 1);
  EXPECT_EQ(LanguageFromTag("chi_tra_vert"), kernel_language::kChineseTraditional);
  EXPECT_EQ(LanguageFromTag("xx"), kernel_language::kNone);
}

TEST(Fonts, TheUsualFamiliesAreThereAndNoOthersAreMadeUp) {
  const font::TrueTypeFont* arial = font::FindFont("ARIAL", false, false);
  ASSERT_NE(arial, nullptr);
  // The advance is in font units: 1479 of Arial's 2048 to the em, or about 0.72 em.
  EXPECT_EQ(arial->getGlyphExtents(arial->getGlyphIndexByUnicode(u'H')).advance, 1479);
  EXPECT_EQ(font::FindFont("Garamond", false, false), nullptr);

  for (const auto& [family, pitchAndFamily] :
       {std::pair("Arial", 0x22), {"Times New Roman", 0x12}, {"Courier New", 0x31}, {"Calibri", 0x22}}) {
    const font::WesternStyleFlags style = font::FindFont(family, true, true)->getWesternStyle();
    EXPECT_EQ(style.getPitchAndFamilyForDorvu(), pitchAndFamily) << family;
    EXPECT_TRUE(style.has(style.kBold) && style.has(style.kItalic)) << family;
  }
}

TEST(Fonts, ThePinnedSetIsListedInOrderWithTheRegularFaceFirst) {
  std::vector<std::string> families;
  std::vector<int> styles;
  for (const SF_FONT& record : GetSysFontInfoTable()) {
    EXPECT_EQ(GetFontClass(static_cast<int>(record.fontClass)), record.font);
    // Looks only at the family before, so one whose faces are not adjacent would be listed twice
    // and fail the comparison below.
    if (families.empty() || families.back() != record.font->getFamily()) families.push_back(record.font->getFamily());
    // Numbers the faces 0 for regular, 1 for italic, 2 for bold and 3 for both, the order that
    // each group of four must have.
    styles.push_back(record.font->getWesternStyle().has(font::WesternStyleFlags::kBold) * 2 +
                     record.font->getWesternStyle().has(font::WesternStyleFlags::kItalic));
  }
  EXPECT_THAT(families, ElementsAre("Arial", "Calibri", "Carlito", "Courier New", "Liberation Mono", "Liberation Sans",
                                    "Liberation Serif", "Times New Roman"));
  ASSERT_EQ(styles.size(), 4 * families.size());
  for (size_t i = 0; i < styles.size(); i += 4) {
    EXPECT_THAT(std::vector(styles.begin() + i, styles.begin() + i + 4), ElementsAre(0, 1, 2, 3)) << families[i / 4];
  }
  EXPECT_EQ(GetFontClass(-1), nullptr);
  EXPECT_EQ(GetFontClass(static_cast<int>(styles.size())), nullptr);
}

TEST(Typesetting, AllStandInsAtOnceGiveWhatEachGivesAlone) {
  const auto word = [](std::u16string text, uint16_t fontFlags, std::vector<uint16_t> letterFlags = {}) {
    ocr::Word result;
    result.text = std::move(text);
    result.fontFlags = fontFlags;
    result.letterFlags = std::move(letterFlags);
    return result;
  };
  // Covers what may upset the shared pass: flags that change within a word, fewer flags than
  // letters, a combining accent, a surrogate pair, right-to-left text and an empty word.
  const ocr::Word kWords[] = {
      word(u"Hamburgefonts", 0),
      word(u"Bold", LETTER::kBold | LETTER::kItalic),
      word(u"x2y", 0, {0, LETTER::kSuperscript | LETTER::kBold, LETTER::kSubscript}),
      word(u"cafe\u0301 \U0001D49C\u6F22", LETTER::kItalic),
      word(u"\u05E9\u05DC\u05D5\u05DD 12", 0, {LETTER::kBold}),
      word(u"", 0),
  };
  // One set of faces serves all the words, so anything left behind by one word would show up as a
  // difference in the next.
  const ocr::StandInFaces faces;
  for (const ocr::Word& each : kWords) {
    const ocr::StandInInks inks = ocr::TypesetStandInInks(each, faces);
    for (size_t k = 0; k < inks.size(); ++k) {
      const font::GlyphBoundingBox alone = ocr::TypesetInk(each, ocr::kStandInFamilies[k]);
      EXPECT_THAT(inks[k], FieldsAre(alone.left, alone.top, alone.right, alone.bottom)) << ocr::kStandInFamilies[k];
    }
  }
}

TEST(RegularExpressions, FollowTheOptionsInForceWhenCompiled) {
  const RE_OwnedPattern exact(RE_NewPattern(u"^Appendix"));
  // The options apply to patterns compiled from now on. The one compiled earlier stays
  // case-sensitive, and the old options are restored before any matching, which shows that a
  // pattern keeps its own.
  const uint32_t previous = RE_SetOptions(RE_IGNORE_CASE);
  const RE_OwnedPattern anyCase(RE_NewPattern(u"^Appendix"));
  RE_SetOptions(previous);

  EXPECT_EQ(RE_Match(anyCase.get(), u"APPENDIX A"), RE_RESULT::Match);
  EXPECT_EQ(RE_Match(anyCase.get(), u"An appendix"), RE_RESULT::NoMatch);
  EXPECT_EQ(RE_Match(exact.get(), u"APPENDIX A"), RE_RESULT::NoMatch);
  EXPECT_EQ(RE_Match(RE_NewPattern(u"("), u""), RE_RESULT::BadPattern);
  // Without a final b, the nested repeats can split 60 letters in an exponential number of ways.
  // The matcher gives up and says Failed, which is distinct from NoMatch.
  EXPECT_EQ(RE_Match(RE_OwnedPattern(RE_NewPattern(u"(a+)+b")).get(), std::u16string(60, u'a')), RE_RESULT::Failed);
}

TEST(Statistics, IgnoreOutliers) {
  CMean mean;
  EXPECT_THAT(mean.GetDisp(20, 0, 20, 0), FieldsAre(0, 0, 0));
  for (const int sample : {240, 900, 246, 240, 10, 250}) mean.Add(sample);
  // 900 and 10 are left out; 240, 246, 240 and 250 average 244 and differ from it by 4 on average,
  // and the last field counts the four samples used. With no tolerance only the two equal samples
  // of 240 remain.
  EXPECT_THAT(mean.GetDisp(20, 0, 20, 0), FieldsAre(244, 4, 4));
  EXPECT_THAT(mean.GetDisp(0, 0, 0, 0), FieldsAre(240, 0, 2));

  CHist sizes;
  for (const auto& [bin, weight] : {std::pair(24, 5), {20, 3}, {20, 2}, {18, 4}}) sizes.Add(bin, weight);
  // Bins 20 and 24 both reach a weight of 5, as 3 and 2 add up, and the tie goes to 20.
  EXPECT_EQ(sizes.GetMax(), 20);
}

TEST(Shapes, KeepTheirOutlineWhenSidesMoveOrAreCut) {
  QPRZ_Shape shape({0, 0, 100, 50});
  shape.Insert({0, 40, 60, 100});
  shape.Insert({0, 100, 60, 120});
  // The overlap from 40 to 50 stays with the wider rectangle, and the two lower ones of equal
  // width join into one.
  EXPECT_THAT(shape.GetRectArray(), ElementsAre(tagRECT{0, 0, 100, 50}, tagRECT{0, 50, 60, 120}));
  EXPECT_TRUE(shape.IsIntersect({50, 60, 70, 70}));
  // This rectangle fills the notch beside the narrow part and only touches the shape's sides. The
  // next one has its sides swapped and counts as empty.
  EXPECT_FALSE(shape.IsIntersect({60, 50, 100, 120}));
  EXPECT_FALSE(shape.IsIntersect({30, 30, 20, 20}));

  shape.IncRightSide(10);
  shape.IncBottomSide(-20);
  shape.IncLeftSideTo(-5);
  // Only the outermost right side moves, from 100 to 110, while the step at 60 stays. The left
  // side is set to a position, not moved by an amount.
  EXPECT_THAT(shape.GetRectArray(), ElementsAre(tagRECT{-5, 0, 110, 50}, tagRECT{-5, 50, 60, 100}));

  shape.RemoveAbove(70);
  EXPECT_THAT(shape.GetRectArray(), ElementsAre(tagRECT{-5, 70, 60, 100}));
  // A negative amount moves the top down, here from 70 to 570 and past the bottom at 100. The
  // shape must survive that until the bottom follows to 600.
  shape.IncTopSide(-500);  // a move by more than the height
  shape.IncBottomSide(500);
  EXPECT_EQ(shape.GetBoundRectangle(), (tagRECT{-5, 570, 60, 600}));
}

TEST(Modules, AreFoundOnlyWhenRegistered) {
  KernelModule* module = nullptr;
  EXPECT_EQ(kRecLoadInternalModule("ConvInfo.dlc", &module), RECERR::ModuleMissing);

  // Entries of any signature are stored as one function pointer type, so the caller must name the
  // true signature, int(int), to get a pointer it may call. The plus turns the lambda into a plain
  // function pointer, which the cast needs.
  kRecRegisterInternalModule("sums", {{"Twice", reinterpret_cast<ModuleEntry>(+[](int n) { return 2 * n; })}});
  ASSERT_EQ(kRecLoadInternalModule("sums", &module), RECERR::Ok);
  EXPECT_EQ(GetModuleEntry<int(int)>(module, "Twice")(21), 42);
  EXPECT_EQ(nsW32_GetProcAddress(module, "Thrice"), nullptr);
  kRecFreeModule(module);
}

}  // namespace
