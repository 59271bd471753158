/*
 * Builds small page stores through the L_ functions, has OCRGTPageXMLWriter turn them into XML in
 * a temporary directory, and looks for expected pieces of text in the result. The fixture opens a
 * page with four letters on its physical layer; tests then add zones, tables, frames or a logical
 * layer and call Written(), which writes the document, reads it back and flattens it. Content has
 * to be in the store before Written() runs, since that call does the whole round trip. The last
 * test leaves the store aside and calls the writer's element methods directly.
 */
#include <gmock/gmock.h>

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/diag/OCRGTPageXMLWriter.h"
#include "dorvu/Store.h"
#include "support/TempDirectory.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class GroundTruth : public testing::Test {
 protected:
  // "ab" ends a line, "cd" does not.
  GroundTruth() {
    std::vector<_LS_LETTER> letters;
    for (char16_t code : std::u16string(u"abcd")) {
      // Letters are 10 wide and stand side by side: 'b' gets 10 to 20, so "ab" covers 0 to 20.
      const int32_t left = 10 * (code - u'a');
      letters.push_back({.l = left, .t = 5, .r = left + 10, .b = 25, .charCode = code});
    }
    letters[1].makeUp = L_MU_ENDOFLINE;
    L_PPGSetLetters(m_physical, letters.data(), static_cast<int32_t>(letters.size()));
    L_PPGSetPageSize(m_physical, {1000, 2000});
  }

  // The range excludes its end: {0, 2} is "ab" and {2, 4} is "cd".
  static LS_OBJID AddParagraph(LS_OBJID area, _LS_COUNTRANGE letters) {
    const LS_OBJID paragraph = L_LAAddLPara(area);
    L_LPSetTextRegion(paragraph, letters);
    return paragraph;
  }

  // On one line, with single quotes.
  std::string Written(const char* imagePath = nullptr) const {
    const TempDirectory directory;
    {
      // The inner block destroys the writer before the file is read back.
      OCRGTPageXMLWriter writer(directory.WidePath("page.xml"));
      writer.BeginGroundTruthDocument(u"letters");
      writer.WriteGroundTruthPage(m_page, imagePath);
      writer.EndGroundTruthDocument();
    }
    std::istringstream file(directory.Read("page.xml"));
    std::string xml;
    // std::ws drops the indentation in front of a line, and lines are joined without a gap, so
    // neighbouring tags can be matched as one string.
    for (std::string line; std::getline(file >> std::ws, line);) xml += line;
    std::ranges::replace(xml, '"', '\'');
    return xml;
  }

  // Declaration order matters: the next two members are initialised from m_page, and the
  // constructor body already needs m_physical.
  LS_OBJID m_page = L_NewDorvuPage();
  OpenedObject m_file{m_page, L_CloseDorvuPage};
  LS_OBJID m_physical = L_PGAddEmptyPhysicalPage(m_page);
};

TEST_F(GroundTruth, WithoutALogicalLayerTheZonesAreWritten) {
  const LS_OBJID text = L_PPGAddPZone(m_physical);
  L_PZSetType(text, L_ZONE_TEXT);
  L_PZSetRange(text, {0, 2});
  L_PZSetType(L_PPGAddPZone(m_physical), L_ZONE_GRAPHIC);
  const LS_OBJID line = L_PPGAddPRuleLine(m_physical);
  L_PRLSetPosition(line, {100, 50}, {100, 900});
  // A vertical line at x = 100 with width 20 is written as a box from 90 to 110.
  L_PRLSetLineAttr(line, {L_LINE_DASH, 20});

  EXPECT_THAT(Written(),
              AllOf(HasSubstr("xsi:schemaLocation='"), HasSubstr("sizex='1000' sizey='2000' orientation='0'"),
                    HasSubstr("<imageFamily>letters</imageFamily>"),
                    HasSubstr("<ln text='ab' l='0' t='5' r='20' b='25'><run><ch l='0' t='5' r='10' b='25'>a</ch>"),
                    HasSubstr("backColor='4278190082'"),
                    HasSubstr("<rulerline l='90' t='50' r='110' b='900' type='dash' width='20'/>")));
}

// A zone's text makes only a tab a space and leaves line ends out; an image that cannot be read names no path.
TEST_F(GroundTruth, ZoneTextKeepsOtherControlCodesAndAnUnreadImageLeavesTheDefaults) {
  std::vector<_LS_LETTER> letters;
  // The literal is split because a hex escape swallows the hex digits after it, and 'c' is one.
  for (char16_t code : std::u16string(u"a\tb\x01"
                                      u"c\r"))
    letters.push_back({.l = 0, .t = 5, .r = 10, .b = 25, .charCode = code});
  L_PPGSetLetters(m_physical, letters.data(), static_cast<int32_t>(letters.size()));
  const LS_OBJID text = L_PPGAddPZone(m_physical);
  L_PZSetType(text, L_ZONE_TEXT);
  L_PZSetRange(text, {0, static_cast<int32_t>(letters.size())});

  // The tab becomes a space, code 1 becomes U+FFFD because XML 1.0 cannot hold it, and the
  // carriage return vanishes.
  EXPECT_THAT(Written("no/such/image.tif"), AllOf(HasSubstr("<ln text='a b\uFFFDc'"),
                                                  HasSubstr("<source image='' dpi='0'"), Not(HasSubstr("no/such"))));
}

TEST_F(GroundTruth, ColumnsTablesAndHeadersOfTheLogicalLayer) {
  const LS_OBJID layer = L_PGAddLogicalPage(m_page);
  const LS_OBJID columns = L_LPGAddLMultiColumn(layer);
  const LS_OBJID left = L_LCOLAddLArea(L_LMCOLAddLColumn(columns));
  L_LMCOLAddLRuleLine(columns);
  const LS_OBJID right = L_LCOLAddLArea(L_LMCOLAddLColumn(columns));
  const LS_OBJID group = L_LARTAddLGroup(L_LPGAddLArticle(layer));
  L_LGSetType(group, L_GT_PAGE_HEADER);
  // The group refers to the paragraph by id; the paragraph itself stays in the left area.
  L_LGAddLParaId(group, AddParagraph(left, {0, 2}));
  AddParagraph(left, {2, 4});
  const LS_OBJID table = L_LAAddLTable(right);
  L_LTSetShape(table, NupaShape(tagRECT{500, 100, 800, 150}).ToStore());
  // Rows and columns are given as sizes and written as running edges: columns 100 and 200 from x =
  // 500 give 600 and 800, and the row of 50 from y = 100 gives 150.
  L_LTSetRows(table, 1, std::array{50}.data());
  L_LTSetCols(table, 2, std::array{100, 200}.data());

  const std::string xml = Written();
  EXPECT_THAT(xml, HasSubstr("<category hasTable='1' hasRuleLine='1' hasMoreColumns='1'/>"));
  // If the header were missing, find would return npos, the whole text would be searched and 'cd'
  // would fail the match.
  EXPECT_THAT(xml.substr(0, xml.find("</header><body>")), AllOf(HasSubstr("<ln text='ab'"), Not(HasSubstr("'cd'"))));
  // The rule line added between the columns is written as the right ruler of a column, not as an
  // element of its own.
  EXPECT_THAT(xml, AllOf(HasSubstr("hasBreak='false'><rightRulerLine"), Not(HasSubstr("<rulerline"))));
  EXPECT_THAT(xml, HasSubstr("End Of Line MakeUp bit.' text='cd'/>"));
  EXPECT_THAT(xml, AllOf(HasSubstr("<gridCol>600</gridCol><gridCol>800</gridCol><gridRow>150</gridRow>"),
                         HasSubstr("gridColFrom='1' gridColTill='1'")));
}

TEST_F(GroundTruth, StylesFramesAndParagraphFormatsOfTheLogicalLayer) {
  const LS_OBJID layer = L_PGAddLogicalPage(m_page);
  const LS_OBJID charStyle = L_LPGAddLCharStyle(layer);
  L_LCSSetCharFormat(charStyle, {.set = L_CF_FONTSIZE | L_CF_LANGUAGE, .fontSize = 1200, .language = 1});
  // The paragraph style sets nothing but this reference, so the style table shows the same entry
  // twice; font size 1200 is written as 120.
  L_LPSSetLCharStyle(L_LPGAddLParaStyle(layer), charStyle);
  const LS_OBJID frame = L_LPGAddLFramed(layer);
  L_LFRSetBorder(frame, {.top = {L_LINE_SINGLE, 10}});
  const LS_OBJID paragraph = AddParagraph(L_LFRAddLArea(frame), {0, 2});
  L_LFRSetAnchor(frame, {L_FLOW_AROUND, paragraph});
  L_LAAddLPic(L_LPGAddLArea(layer));
  NupaParaFormat format;
  // The mask is assigned before SetTabs runs, so the assignment cannot wipe out anything SetTabs
  // records in it.
  format.set = L_PF_BULLETS | L_PF_DROPCAP;
  format.bullets.type = L_BULT_BULLET;
  format.bullets.charCode = u'-';
  format.dropCap = {.type = L_DROP_INMARGIN, .sizeInLine = 3, .charNumber = 1};
  format.SetTabs(std::array{_LS_TAB{720, L_ALIGN_RIGHT, L_LEADER_HYPHENATED}});
  L_LPSetParFormat(paragraph, format);

  const std::string style = "<style fontSize='120' l='0' t='0' r='0' b='0'/>";
  EXPECT_THAT(Written(),
              AllOf(HasSubstr("<category hasPicture='1' hasDropCap='1' hasBorder='1'/>"),
                    HasSubstr("<styleTable>" + style + style + "</styleTable>"),
                    HasSubstr(StrFormat("'toPara' refTo='@para_%d_%d'><frame", paragraph.pageId, paragraph.localId)),
                    HasSubstr("<topBorder type='single' width='10'/><para"),
                    HasSubstr("<bullet type='bulleted' value='dash'/><dropCap type='inMargin' numChars='1' "
                              "numLines='3'/><tabs type='right' leader='dashed' position='720'/><ln")));
}

TEST_F(GroundTruth, TablesAndFramesOfThePhysicalLayer) {
  const LS_OBJID zone = L_PPGAddPZone(m_physical);
  L_PZSetType(zone, L_ZONE_TABLE);
  const LS_OBJID table = L_PZAddPTable(zone);
  L_PTSetShape(table, NupaShape(tagRECT{500, 100, 600, 150}).ToStore());
  L_PTSetRows(table, 1, std::array{50}.data());
  L_PTSetCols(table, 1, std::array{100}.data());
  // The shape goes to the inner of two nested frames; the outer one gets none and still encloses
  // it in the output.
  L_PFRSetShape(L_PFRAddPFrame(L_PPGAddPFrame(m_physical)), NupaShape(tagRECT{1, 2, 3, 4}).ToStore());

  EXPECT_THAT(Written(), AllOf(HasSubstr("<gridRow>150</gridRow></gridTable><cell alignType='no'"),
                               HasSubstr("<dd l='1' t='2' r='3' b='4'/></dd></body>")));
}

TEST_F(GroundTruth, ElementsThatNoPageWalkWrites) {
  const TempDirectory directory;
  {
    OCRGTPageXMLWriter writer(directory.WidePath("page.xml"));
    // Declared after the writer, the root element is destroyed first, while the writer still
    // exists.
    const XmlElement root(writer, "x");
    writer.WriteTheoreticalPageXml(OCRGTPageXMLWriter::PaperSize::Legal, {.top = 1, .left = 2}, {});
    // The rectangles are written with their union, which takes the smallest left and top and the
    // largest right and bottom: 1, 2, 9, 8.
    writer.WriteRectArrayRcXml(std::array{tagRECT{1, 2, 3, 4}, tagRECT{2, 4, 9, 8}});
    writer.WriteAlternativeXml({.charCode = u'\t', .firstChoiceIdx = u'.'}, true);
  }
  // This text is read straight from the file, so it keeps its double quotes.
  EXPECT_THAT(directory.Read("page.xml"), AllOf(HasSubstr(R"(size="Legal" marginLeft="2" marginTop="1")"),
                                                HasSubstr(R"(<rc l="1" t="2" r="9" b="8"/>)"),
                                                HasSubstr(R"(<alternative optional="true" leader="46")")));
}

}  // namespace
