// The copier of stored paragraphs and areas: what each option keeps of the source, and what a failure leaves.
#include <gmock/gmock.h>

#include <set>

#include "Nupa/base/StoreCall.h"
#include "Nupa/store/CopyInStore.h"
#include "Nupa/store/ParaContents.h"
#include "dorvu/Store.h"
#include "support/Format.h"

namespace {

using testing::Each;
using testing::Field;

constexpr DFReporter kReporter("tests/Nupa/CopyInStoreTest");

PageBuilder OneParagraph() {
  PageBuilder page;
  page.Zone({1440, 1440, 10800, 13000}).Paragraph("Some text on a line of its own", kBody).Tight();
  return page;
}

// A page of one paragraph of one text line whose letters have other readings, which starts a page and keeps with the
// next, holds a field code and a word record, in an area typed other than text.
struct Source {
  // The order of the members matters: the page is added to the document, and the paragraph and
  // area are looked up in the page. The layers are filled in by the constructor, which needs all
  // of them.
  TestDocument document;
  FormattedPage page = document.Add(OneParagraph());
  LS_OBJID paragraph = page.Paragraph("Some").id;
  LS_OBJID area = page.Areas().front().id;
  PageLayerIds layers;

  Source() {
    L_PGGetPhysicalPage(page.Id(), &layers.physical);
    layers.logical = page.LogicalPage();
    _LS_COUNTRANGE region;
    L_LPGetTextRegion(paragraph, &region);
    const _LS_LETTER* lent = nullptr;
    int32_t count = 0;
    L_PPGGetLetters(layers.physical, &lent, &count);
    // The store lends its letters, so the paragraph's part is copied before it is changed and
    // written back. The region counts in letters of the whole physical page.
    std::vector<_LS_LETTER> letters(lent + region.low, lent + region.high);
    for (_LS_LETTER& letter : letters) letter.numOfChoices = 2;
    L_PPGModifyLetters(layers.physical, region.low, letters.data(), static_cast<int32_t>(letters.size()));
    _LS_PARAGRAPHFORMAT format;
    // The format is read first and then set as a whole, so the fields not named here keep their
    // values.
    L_LPGetParFormat(paragraph, &format, L_TRUE);
    format.pagination = L_SP_NEWPAGE;
    format.keepWithNext = 1;
    L_LPSetParFormat(paragraph, format);
    L_LASetType(area, L_AREA_PICTURE);
    const LS_OBJID line = L_LPAddLTextLine(paragraph);
    L_LTLSetRange(line, region);
    L_LTLCloseLTextLine(line);
    L_LFCCloseLFieldCode(L_LPAddLFieldCode(paragraph, {0, 4}));
    const LS_OBJID word = L_PPGAddPWordInfo(layers.physical);
    // The word's range counts in page letters, like the region, so it starts at region.low and not
    // at 0.
    L_PWISetRange(word, {region.low, region.low + 4});
    L_PWIClosePWordInfo(word);
  }
};

std::vector<_LS_LETTER> LettersOf(LS_OBJID paragraph) {
  _LS_COUNTRANGE region;
  L_LPGetTextRegion(paragraph, &region);
  const _LS_LETTER* letters = nullptr;
  // Inside a paragraph letters count from 0, so the range is the length of its region. The letters
  // are only lent and are returned as a copy.
  L_LPGetLetters(paragraph, &letters, {0, region.high - region.low});
  return {letters, letters + (region.high - region.low)};
}

std::u16string TextOf(const std::vector<_LS_LETTER>& letters) {
  std::u16string text;
  for (const _LS_LETTER& letter : letters) text += letter.charCode;
  return text;
}

size_t TextLinesOf(LS_OBJID paragraph) {
  return StoreChildren(paragraph, L_LPInitTextElementIterator, L_LPNextTextElement).size();
}

TEST(CopyInStore, EachOptionKeepsOrResetsWhatItNames) {
  struct Row {
    const char* what;
    ParagraphCopyOptions paragraph;
    AreaCopyOptions area;
  };
  const Row rows[] = {
      {"as the document pass copies a header onto the virtual page", {}, {}},
      {"as a redaction copies a header for the pages that it parts",
       {.choices = LetterChoices::Cleared, .flow = ParagraphFlow::Copied, .textLines = true},
       {.shape = AreaShape::Copied, .type = AreaType::Copied}},
      {"as the pleading numbers copy a line number",
       {.flow = ParagraphFlow::Copied, .fieldsLinksAndWords = false},
       {.shape = AreaShape::Copied}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new source for each row, so that nothing copied for one row is counted in the next.
    Source source;
    std::set<LS_OBJID> tied;
    int ties = 0;
    ParagraphCopyOptions options = row.paragraph;
    // The set holds the different fonts and the counter the calls. They are equal only if no
    // source font was tied twice.
    options.tieFont = [&](LS_OBJID font, LS_OBJID) { tied.insert(font), ++ties; };

    // The area has to be copied first, as the paragraph is put into the new one.
    const LS_OBJID area = CopyAreaInStore(kReporter, source.area, source.layers.logical, row.area);
    const ParagraphCopy copy = CopyParagraphInStore(kReporter, source.paragraph, area, source.layers, options);
    ASSERT_TRUE(copy.id);

    const std::vector<_LS_LETTER> letters = LettersOf(copy.id);
    EXPECT_EQ(TextOf(letters), TextOf(LettersOf(source.paragraph)));
    const uint8_t choices = row.paragraph.choices == LetterChoices::Kept ? 2 : 0;
    EXPECT_THAT(letters, Each(Field(&_LS_LETTER::numOfChoices, choices)));
    _LS_PARAGRAPHFORMAT format;
    L_LPGetParFormat(copy.id, &format, L_TRUE);
    // Without Copied the flow goes back to the defaults, so the new page and the keep with next
    // set in the source must be gone.
    const bool flowCopied = row.paragraph.flow == ParagraphFlow::Copied;
    EXPECT_EQ(format.pagination, flowCopied ? L_SP_NEWPAGE : L_SP_CONTINUE);
    EXPECT_EQ(format.keepWithNext, flowCopied ? 1 : 0);
    EXPECT_EQ(TextLinesOf(copy.id), row.paragraph.textLines ? 1u : 0u);
    const size_t sourceWords = CheckedWordInfos(kReporter, source.paragraph, "init", "next").size();
    // With no word in the source, the product below would be 0 in each row and the check could not
    // tell a copy from a reset.
    ASSERT_GT(sourceWords, 0u);
    const size_t withFieldsAndWords = row.paragraph.fieldsLinksAndWords ? 1 : 0;
    EXPECT_EQ(CheckedFieldCodes(kReporter, copy.id, "init", "next").size(), withFieldsAndWords);
    EXPECT_EQ(CheckedWordInfos(kReporter, copy.id, "init", "next").size(), withFieldsAndWords * sourceWords);
    EXPECT_EQ(ties, static_cast<int>(tied.size())) << "one copy for each font";
    EXPECT_FALSE(tied.empty());

    _LE_AREATYPE type;
    L_LAGetType(area, &type);
    EXPECT_EQ(type, row.area.type == AreaType::Copied ? L_AREA_PICTURE : L_AREA_TEXT);
    _LS_SHAPE shape, sourceShape;
    L_LAGetShape(area, &shape);
    L_LAGetShape(source.area, &sourceShape);
    // The source needs a real box. The comparison below would say nothing about copying if an area
    // without a shape had the same values.
    ASSERT_NE(sourceShape.boundingRect, (tagRECT{-1, -1, -1, -1}));
    EXPECT_EQ(shape.boundingRect == sourceShape.boundingRect, row.area.shape == AreaShape::Copied);
  }
}

// The source's text names a font that the store no longer holds: the copy fails at its first run.
TEST(CopyInStore, ACopyThatFailsLeavesNothingHalfMadeUnlessItIsToBeKept) {
  for (const HalfMadeCopy halfMade : {HalfMadeCopy::Removed, HalfMadeCopy::Kept}) {
    SCOPED_TRACE(halfMade == HalfMadeCopy::Removed ? "removed" : "kept");
    Source source;
    // The ids are gathered before the first deletion, so the store's list is not walked while it
    // shrinks.
    const std::vector<TypedObjId> fonts =
        StoreChildren(source.layers.logical, L_LPGInitLFontIterator, L_LPGNextLFontId);
    for (const TypedObjId& font : fonts) L_LFDeleteLFont(font.id);
    const LS_OBJID area = CopyAreaInStore(kReporter, source.area, source.layers.logical, {});
    const ParagraphCopyOptions options{.tieFont = [](LS_OBJID, LS_OBJID) {}, .halfMade = halfMade};

    // The fonts of the source are gone, so what is left in the store afterwards comes from the
    // copy. When kept, that is the paragraph begun in the new area and the one font made before
    // the failure; when removed, neither remains.
    EXPECT_THROW(CopyParagraphInStore(kReporter, source.paragraph, area, source.layers, options), RECERR);
    EXPECT_EQ(StoreChildren(area, L_LAInitLParlikeIterator, L_LANextLParlikeId).size(),
              halfMade == HalfMadeCopy::Kept ? 1u : 0u);
    const size_t fontsLeft = StoreChildren(source.layers.logical, L_LPGInitLFontIterator, L_LPGNextLFontId).size();
    EXPECT_EQ(fontsLeft, halfMade == HalfMadeCopy::Kept ? 1u : 0u);
  }
}

}  // namespace
