/*
 * Checks how a document's fonts, styles, paragraph attributes, pages and languages stay in step
 * with the store through Load, Update and Save. Many tests build objects in the store, load them,
 * change the store or the loaded objects, and then look at both sides after an update or a save.
 * Much of it concerns folding: equal objects are reduced to one survivor in memory, references
 * move to it, and the save deletes the folded ones from the store. Changes meant for Update must
 * therefore be made after Load, and deletions can be checked only after Save.
 */
#include "DFormat/logdoc/IndexDocObjects.h"
#include "LogDocFixture.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Util/DFTrace.h"
#include "dibrel/Files.h"
#include "support/ScopedSetting.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::SizeIs;

// Only the font size is marked as set, so two such formats are equal exactly when their sizes are,
// and tests can use the size as a key.
NupaCharFormat Sized(int32_t size) {
  NupaCharFormat format;
  format.set = L_CF_FONTSIZE;
  format.fontSize = size;
  return format;
}

NupaParaFormat Indented(int32_t indent) {
  NupaParaFormat format;
  format.set = L_PF_LEFTINDENT;
  format.leftIndent = indent;
  return format;
}

template <class Styles>
std::vector<std::string> NamesOf(const Styles& styles) {
  // Names come out in the order of the container, so the tests that compare them also check the
  // order of the styles.
  std::vector<std::string> names;
  for (const auto& style : styles) names.push_back(Utf8Str(style->m_styleName));
  return names;
}

class LogDoc : public LogDocFixture {
 protected:
  LS_OBJID PageFont(const char16_t* name) {
    // The font goes onto the page added last, so a test that adds another page changes where later
    // page objects land.
    const LS_OBJID font = L_LPGAddLFont(m_logicalPage);
    L_LFSetFontName(font, name);
    return font;
  }

  LS_OBJID PageCharStyle(LS_OBJID font, int32_t size) {
    const LS_OBJID style = L_LPGAddLCharStyle(m_logicalPage);
    // A null font id is accepted here; some tests use it for a character style that depends on its
    // size alone.
    L_LCSSetLFontId(style, font);
    L_LCSSetCharFormat(style, Sized(size));
    return style;
  }

  LS_OBJID PageParaStyle(int32_t indent, LS_OBJID charStyle = L_NULL_ID) {
    const LS_OBJID style = L_LPGAddLParaStyle(m_logicalPage);
    L_LPSSetLCharStyle(style, charStyle);
    L_LPSSetParFormat(style, Indented(indent));
    return style;
  }

  // A stored font, character style, paragraph style and attribute, each on the one before; always the same values.
  struct Chain {
    LS_OBJID pageFont, font, charStyle, paraStyle, attribute;
  };
  Chain StoreChain(DocStyleState state = DSS_Automatic) {
    // Braces evaluate their items from left to right, so the objects enter the store in chain
    // order. Chains stored one after the other therefore have their fonts and styles in the same
    // order, and the earlier one is the survivor.
    const Chain chain{PageFont(u"Arial"), L_DDAddDFont(m_document), L_DDAddDCharStyle(m_document),
                      L_DDAddDParaStyle(m_document), L_DDAddDParaAttr(m_document)};
    L_DFSetFontName(chain.font, u"Arial");
    // This tie is what lets a loaded document find the stored font through m_fontid by the id of
    // the page font.
    L_DFAddLFont(chain.font, chain.pageFont);
    L_DCSSetFontId(chain.charStyle, chain.font);
    L_DCSSetState(chain.charStyle, state);
    L_DPSSetDCharStyle(chain.paraStyle, chain.charStyle);
    L_DPSSetState(chain.paraStyle, state);
    // The attribute is the end of the chain and is not folded itself; tests read its style id back
    // to see where a fold has led.
    L_DPSetDParaStyleId(chain.attribute, chain.paraStyle);
    return chain;
  }

  // Automatic document styles in the store, with no page styles tied to them.
  LS_OBJID StoreCharStyle(int32_t size) {
    const LS_OBJID style = L_DDAddDCharStyle(m_document);
    L_DCSSetState(style, DSS_Automatic);
    L_DCSSetCharFormat(style, Sized(size));
    return style;
  }

  LS_OBJID StoreParaStyle(int32_t indent, LS_OBJID charStyle = L_NULL_ID) {
    const LS_OBJID style = L_DDAddDParaStyle(m_document);
    L_DPSSetState(style, DSS_Automatic);
    L_DPSSetParFormat(style, Indented(indent));
    // Without a character style the link is left unset, so styles made this way differ by their
    // indent only.
    if (charStyle) L_DPSSetDCharStyle(style, charStyle);
    return style;
  }

  // The loaded style's format changes in memory only: its entry stays under the key it had.
  static void IndentInMemory(const CLogDoc& document, LS_OBJID saved, int32_t indent) {
    for (const Ref<NupaDParaStyle>& style : document.m_paraStyles) {
      // An id that is not loaded changes nothing and raises no failure, so the caller must pass a
      // style stored before the load.
      if (style->m_ownID == saved) style->m_paraFormat = Indented(indent);
    }
  }

  void ExpectFoldedOnSave(CLogDoc& document, const Chain& survivor, const Chain& folded) {
    // The fold is already visible in memory here, although the folded objects stay in the store
    // until the save below.
    EXPECT_EQ(document.m_fontid.at(folded.pageFont)->m_ownID, survivor.font);
    document.Save();
    for (const LS_OBJID id : {folded.font, folded.charStyle, folded.paraStyle}) EXPECT_FALSE(L_IsValidObj(id));
    LS_OBJID style;
    L_DPGetDParaStyleId(folded.attribute, &style);
    // The attribute was stored with the folded style; the save has to write the new reference, or
    // it would name an object that no longer exists.
    EXPECT_EQ(style, survivor.paraStyle);
    // A new load proves that the survivor took over the folded font's page font in the store as
    // well, after its own.
    EXPECT_THAT(Load()->m_fontid.at(survivor.pageFont)->m_lFonts, ElementsAre(survivor.pageFont, folded.pageFont));
    EXPECT_THAT(m_log.errors, IsEmpty());
  }

  // Initialized after the fixture's storage and document, so each test starts with one page and a
  // valid m_logicalPage for the helpers above.
  const LS_OBJID m_page = AddStorePage();
};

TEST_F(LogDoc, LoadStoresTheDefaultStylesOnce) {
  // The document of the first load is dropped at once. If the second load stored the defaults
  // again, the lists below would hold "Normal" twice.
  Load();
  const Ref<CLogDoc> document = Load();

  EXPECT_THAT(NamesOf(document->m_charStyles), ElementsAre("Normal"));
  ASSERT_THAT(NamesOf(document->m_paraStyles), ElementsAre("Normal"));
  const Ref<NupaDParaStyle> normal = document->FindDParaStyleByName(u"Normal");
  EXPECT_EQ(normal->m_state, DSS_Default);
  EXPECT_EQ(normal->m_paraFormat.alignment, L_ALIGN_LEFT);
  EXPECT_EQ(normal->m_charStyle->m_charFormat.set, 0x37fu);
  EXPECT_EQ(normal->m_charStyle->m_Font->m_fontAttr.name, u"Times New Roman");
}

// The load runs once on a new logical document; a second one shows what it leaves alone.
TEST_F(LogDoc, LoadLeavesTheStyleTotalsAndAddsToTheAttributesByStyle) {
  const Ref<CLogDoc> document = Load();
  const Ref<NupaDParaStyle> normal = document->FindDParaStyleByName(u"Normal");
  document->AddDParaAttr({}, normal, 30);
  document->Save();

  // Loading again into the same document reads the saved attribute a second time, so its style
  // index has two entries. The style held here keeps its total of 30, while the lookup by name now
  // finds a newly read one with 0.
  document->Load();
  EXPECT_EQ(normal->m_totalTextLength, 30);
  EXPECT_THAT(document->m_paraattrsbystyles, SizeIs(2));
  EXPECT_EQ(document->FindDParaStyleByName(u"Normal")->m_totalTextLength, 0);
}

TEST_F(LogDoc, AnIdThatNamesNoLogicalDocumentIsAFailedStoreCall) {
  // The storage's id is a valid id of the wrong kind, so the first store call on it fails, and
  // construction ends with an exception instead of a half-built document.
  EXPECT_THROW(MakeNode<CLogDoc>(m_storage, m_storage, nullptr), RECERR);
  EXPECT_NE(LastStoreResult(), RECERR::Ok);
  EXPECT_THAT(m_log.errors, Contains(HasSubstr("L_DDGetIDoc(logDocId, &m_idoc)")));
}

TEST_F(LogDoc, LoadFoldsEqualObjectsDownTheChain) {
  const Chain first = StoreChain();
  const Chain second = StoreChain();
  ExpectFoldedOnSave(*Load(), first, second);
}

// Only the references to a folded object move to its survivor; one to an object that the document does not list stays.
TEST_F(LogDoc, IndexingReplacesOnlyTheReferencesToAFoldedObject) {
  const Chain first = StoreChain();
  const Ref<CLogDoc> document = Load();
  const auto withId = [](const auto& objects, LS_OBJID id) {
    // The result of the search is dereferenced unchecked, so the id must belong to an object that
    // the load kept.
    return *std::ranges::find(objects, id, [](const auto& object) { return object->m_ownID; });
  };
  const Ref<NupaDCharStyle> charStyle = withId(document->m_charStyles, first.charStyle);
  const Ref<NupaDParaStyle> paraStyle = withId(document->m_paraStyles, first.paraStyle);
  const Ref<NupaDParaAttr> attribute = withId(document->m_paraAttrs, first.attribute);
  const Ref<NupaDFont> looseFont = MakeNode<NupaDFont>();
  const Ref<NupaDCharStyle> looseCharStyle = MakeNode<NupaDCharStyle>();
  const Ref<NupaDParaStyle> looseParaStyle = MakeNode<NupaDParaStyle>();
  // The loose objects are in none of the document's lists, so indexing has no survivor for them
  // and must leave these links alone.
  charStyle->m_Font = looseFont;
  paraStyle->m_charStyle = looseCharStyle;
  attribute->m_paraStyle = looseParaStyle;

  IndexDocObjects(*document);
  EXPECT_EQ(charStyle->m_Font, looseFont);
  EXPECT_EQ(paraStyle->m_charStyle, looseCharStyle);
  EXPECT_EQ(attribute->m_paraStyle, looseParaStyle);
  // Attributes are indexed by the style they name, even when that style is not one of the
  // document's own.
  EXPECT_THAT(document->m_paraattrsbystyles, Contains(Key(looseParaStyle)));
}

TEST_F(LogDoc, UpdateFoldsANewObjectAndUndoesTheFoldWhenItMeetsBothAgainBeforeASave) {
  const Chain first = StoreChain();
  const Ref<CLogDoc> document = Load();
  const Chain second = StoreChain();
  // This fold exists in memory only. With no save in between, the store still lists both chains,
  // and the second update reads them both again.
  document->Update();
  EXPECT_EQ(document->m_fontid.at(second.pageFont)->m_ownID, first.font);
  EXPECT_EQ(document->m_fonts.size(), 2u);  // with that of "Normal"

  // The second font takes the key of the first, which stays without one; so all of the second chain stands apart.
  document->Update();
  EXPECT_EQ(document->m_fontid.at(first.pageFont)->m_ownID, first.font);
  EXPECT_EQ(document->m_fontid.at(second.pageFont)->m_ownID, second.font);
  EXPECT_EQ(document->m_fontattr.at({u"Arial"})->m_ownID, second.font);
  EXPECT_EQ(document->m_fonts.size(), 3u);
  document->Save();
  // The undone fold must leave no trace: the whole second chain is still in the store, and its
  // attribute still names its own style.
  for (const LS_OBJID id : {second.font, second.charStyle, second.paraStyle}) EXPECT_TRUE(L_IsValidObj(id));
  LS_OBJID style;
  L_DPGetDParaStyleId(second.attribute, &style);
  EXPECT_EQ(style, second.paraStyle);
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(LogDoc, UpdateFoldsEveryEqualCharacterStyleButOnlyAnAutomaticParagraphStyle) {
  const Chain first = StoreChain(DSS_Heading);
  const Ref<CLogDoc> document = Load();
  const Chain second = StoreChain(DSS_Heading);
  document->Update();
  document->Save();
  // Both chains are headings. The font and character style fold regardless of that, but the
  // paragraph style stays and has its link moved to the first chain's character style.
  EXPECT_FALSE(L_IsValidObj(second.font));
  EXPECT_FALSE(L_IsValidObj(second.charStyle));
  ASSERT_TRUE(L_IsValidObj(second.paraStyle));
  LS_OBJID charStyle;
  L_DPSGetDCharStyle(second.paraStyle, &charStyle);
  EXPECT_EQ(charStyle, first.charStyle);
  EXPECT_THAT(m_log.errors, IsEmpty());
}

// A style folds into one that the walk has not reached yet, and that one folds in its turn when it is read: what named
// the first names the last, which the save keeps.
TEST_F(LogDoc, UpdateFoldsAlongAChainIntoTheLastSurvivor) {
  const LS_OBJID first = StoreCharStyle(800), second = StoreCharStyle(900), last = StoreCharStyle(1000);
  const LS_OBJID paraStyle = StoreParaStyle(100, first);
  const Ref<CLogDoc> document = Load();
  // The entries stay under 800, 900 and 1000 while the store changes. The update reads the first
  // style as 900 and folds it into the second, then reads the second as 1000 and folds that into
  // the last, so the paragraph style must end up naming the last.
  L_DCSSetCharFormat(first, Sized(900));
  L_DCSSetCharFormat(second, Sized(1000));

  document->Update();
  document->Save();
  EXPECT_FALSE(L_IsValidObj(first));
  EXPECT_FALSE(L_IsValidObj(second));
  LS_OBJID named;
  L_DPSGetDCharStyle(paraStyle, &named);
  EXPECT_EQ(named, last);
  // Opening the style proves that the id leads to a stored object; the close balances it.
  EXPECT_EQ(L_DCSOpenDCharStyle(named), RECERR::Ok);
  L_DCSCloseDCharStyle(named);
  EXPECT_THAT(m_log.errors, IsEmpty());
}

// A style whose format changed in memory keeps its entry under the key it had. When it has folded into a second style,
// and the second one comes back from the store with that key, the second one stays: what named either names it.
TEST_F(LogDoc, UpdateNeverFoldsAStyleIntoOneThatFoldedIntoIt) {
  const LS_OBJID first = StoreParaStyle(100), second = StoreParaStyle(200);
  StoreParaStyle(300);
  const LS_OBJID attribute = L_DDAddDParaAttr(m_document);
  L_DPSetDParaStyleId(attribute, first);
  const Ref<CLogDoc> document = Load();
  // The first style is still entered under 100. Read back as 200, it folds into the second; then
  // the second is read as 100 and meets that entry. Folding it there would make each the survivor
  // of the other, and the save would lose both.
  IndentInMemory(*document, first, 300);
  L_DPSSetParFormat(first, Indented(200));
  L_DPSSetParFormat(second, Indented(100));

  document->Update();
  document->Save();
  EXPECT_FALSE(L_IsValidObj(first));
  ASSERT_TRUE(L_IsValidObj(second));
  LS_OBJID named;
  L_DPGetDParaStyleId(attribute, &named);
  EXPECT_EQ(named, second);
  // A lookup by indent 100 must give the second style, not the folded one that held this key
  // before.
  EXPECT_EQ(document->FindOrAddDParaStyleByFormat({Indented(100), nullptr}, DSS_Automatic)->m_ownID, second);
}

// A style read back under the key that a style folded earlier in the walk still holds goes where that one went: the
// page styles tied to it find a style that the save keeps.
TEST_F(LogDoc, UpdateTiesWhatFoldsIntoAFoldedStyleToTheLastSurvivor) {
  const LS_OBJID first = StoreParaStyle(100), second = StoreParaStyle(200), third = StoreParaStyle(300);
  const LS_OBJID pageStyle = PageParaStyle(300);
  L_DPSAddLParaStyle(third, pageStyle);
  const Ref<CLogDoc> document = Load();
  // Read back as 200, the first style folds into the second, yet its entry under 100 remains. The
  // third is then read as 100, finds the first, and must go on to the second together with its
  // page style.
  IndentInMemory(*document, first, 300);
  L_DPSSetParFormat(first, Indented(200));
  L_DPSSetParFormat(third, Indented(100));

  document->Update();
  document->Save();
  EXPECT_FALSE(L_IsValidObj(first));
  EXPECT_FALSE(L_IsValidObj(third));
  EXPECT_EQ(document->FindOrAddDParaStyle(pageStyle)->m_ownID, second);
  // Starts as null so that an empty list of page styles fails the comparison below instead of
  // reading an unset id.
  LS_OBJID tied = L_NULL_ID;
  L_DPSInitLParaStyleIterator(second);
  L_DPSNextLParaStyleId(second, &tied);
  EXPECT_EQ(tied, pageStyle);
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(LogDoc, UpdateTakesANewFontInPlaceOfOneThatLeftTheStoreAndLeavesTheLinksToIt) {
  const Chain chain = StoreChain();
  const Ref<CLogDoc> document = Load();
  Ref<NupaDCharStyle> style;
  for (const auto& any : document->m_charStyles) {
    if (any->m_ownID == chain.charStyle) style = any;
  }
  ASSERT_TRUE(style);
  // Holding a reference keeps the font object alive after its stored counterpart is deleted, so it
  // can be compared below.
  const Ref<NupaDFont> departed = style->m_Font;
  L_DFDeleteDFont(chain.font);
  const LS_OBJID arrived = L_DDAddDFont(m_document);
  L_DFSetFontName(arrived, u"Arial");

  document->Update();
  EXPECT_EQ(document->m_fontattr.at({u"Arial"})->m_ownID, arrived);
  // A font that left the store has not been folded, so there is no survivor to move the link to;
  // only the index by attributes takes the new font.
  EXPECT_EQ(style->m_Font, departed);
  document->Save();
  EXPECT_TRUE(L_IsValidObj(arrived));
}

TEST_F(LogDoc, OnlyAutomaticStylesAreFolded) {
  StoreChain();
  const Chain defaults = StoreChain(DSS_Default);
  const Ref<CLogDoc> document = Load();
  EXPECT_THAT(document->m_charStyles, SizeIs(2));
  EXPECT_THAT(document->m_paraStyles, SizeIs(2));

  // The chains differ only in their state. The default styles must come through the load, the
  // update and the save without being folded into their automatic equals.
  document->Update();
  document->Save();
  EXPECT_TRUE(L_IsValidObj(defaults.charStyle));
  EXPECT_TRUE(L_IsValidObj(defaults.paraStyle));
}

TEST_F(LogDoc, UpdateKeepsWhatIsNotSavedYet) {
  const Ref<CLogDoc> document = Load();
  const LS_OBJID times = PageFont(u"Times New Roman");
  const LS_OBJID arial = PageFont(u"Arial");
  const LS_OBJID pageStyle = PageParaStyle(360, PageCharStyle(arial, 900));
  // "Times New Roman" matches the font of the default style, while "Arial" is new and comes in
  // through the page style below.
  document->FindOrAddDFont(times);
  const Ref<NupaDParaStyle> style = document->FindOrAddDParaStyle(pageStyle);
  const Ref<NupaDParaAttr> attribute = document->AddDParaAttr({}, style, 40);

  // The new styles are not in the store yet, so the update cannot find them there; it must not
  // take them for deleted ones. The attribute's 40 characters must be counted once.
  document->Update();
  EXPECT_EQ(attribute->m_paraStyle, style);
  EXPECT_EQ(style->m_totalTextLength, 40);
  document->Save();

  const Ref<CLogDoc> reloaded = Load();
  EXPECT_THAT(reloaded->m_fontid, ElementsAre(Key(times), Key(arial)));
  // The way through the paragraph style and the way through the page font have to lead to the same
  // font object after a reload.
  EXPECT_EQ(reloaded->m_paraid.at(pageStyle)->m_charStyle->m_Font, reloaded->m_fontid.at(arial));
}

TEST_F(LogDoc, AnUnsavedStyleFollowsItsFontIntoTheFontItFoldsInto) {
  const LS_OBJID arial = L_DDAddDFont(m_document);
  L_DFSetFontName(arial, u"Arial");
  const LS_OBJID times = L_DDAddDFont(m_document);
  L_DFSetFontName(times, u"Times");
  const Ref<CLogDoc> document = Load();
  const Ref<NupaDCharStyle> style =
      document->FindOrAddDCharStyleByFormat({document->m_fontattr.at({u"Times"}), Sized(900)}, DSS_Automatic);
  // Renaming the stored font after the load makes it equal to the first one, so the update folds
  // it. The style exists only in memory and must be moved along, or its save would name a deleted
  // font.
  L_DFSetFontName(times, u"Arial");

  document->Update();
  EXPECT_EQ(style->m_Font->m_ownID, arial);
  document->Save();
  EXPECT_FALSE(L_IsValidObj(times));
  LS_OBJID font;
  L_DCSGetFontId(style->m_ownID, &font);
  EXPECT_EQ(font, arial);
}

TEST_F(LogDoc, UpdateForgetsWhatLeftTheStore) {
  const Ref<CLogDoc> document = Load();
  const Ref<NupaDFont> font = document->FindOrAddDFont(PageFont(u"Arial"));
  const Ref<NupaDParaStyle> normal = document->FindDParaStyleByName(u"Normal");
  const Ref<NupaDParaAttr> deleted = document->AddDParaAttr({}, normal, 30);
  document->AddDParaAttr({}, normal, 12);
  document->Save();
  // Deleted behind the document's back, after the save: only the update can notice. The style's
  // total was 30 + 12 = 42, and 12 must be left.
  L_DFDeleteDFont(font->m_ownID);
  L_DPDeleteDParaAttr(deleted->m_ownID);

  document->Update();

  EXPECT_THAT(document->m_fontid, IsEmpty());
  // A new object shows that the departed font is gone from the index by attributes too, not just
  // from the one by page font.
  EXPECT_NE(document->FindOrAddDFontByAttr({u"Arial"}), font);
  EXPECT_EQ(normal->m_totalTextLength, 12);
  EXPECT_THAT(document->m_paraattrsbystyles, SizeIs(1));
}

TEST_F(LogDoc, UpdateLogsItsFailedStoreCallsAsTheLogicalDocumentsOwn) {
  struct Record {
    std::string module, source, text;
    LS_OBJID object;
    int32_t indent;
  };
  // The records are copied into strings so that they can be read after the sink has returned.
  std::vector<Record> failures;
  const Ref<CLogDoc> document = Load();
  const LS_OBJID saved = document->m_ownID;
  document->m_ownID = {saved.sectionId, 0, 999999};  // nothing in the store
  const L_LOGSINK previous = L_SetLogSink([&](const _LS_LOGRECORD& record) {
    if (record.isError)
      failures.push_back({std::string(record.module), std::string(record.source), std::string(record.text),
                          record.object, record.indent});
  });

  // These checks do not stop the test on failure, so the sink, which captures a local vector, and
  // the document's own id are put back in either case.
  EXPECT_THROW(document->Update(), RECERR);
  EXPECT_NE(LastStoreResult(), RECERR::Ok);
  L_SetLogSink(previous);
  document->m_ownID = saved;

  std::vector<std::string> texts;
  for (const Record& failure : failures) {
    texts.push_back(failure.text);
    EXPECT_EQ(failure.module, "NUPA");
    EXPECT_EQ(failure.source, "DFormat/DFLogDoc");
    EXPECT_EQ(failure.object, L_NULL_ID);
    EXPECT_EQ(failure.indent, 2);
  }
  // The failed open is logged but does not end the update; the page iterator fails after it. The
  // texts are compared exactly, including the spaces inside the parentheses.
  EXPECT_THAT(texts, ElementsAre("L_DDOpenDLogicalDocument(m_ownID)", "L_DDInitPageIterator( m_ownID )"));
}

TEST_F(LogDoc, AFontGoesWithItsLastUseUnlessAStyleHasIt) {
  const Ref<CLogDoc> document = Load();
  const LS_OBJID one = PageFont(u"Arial");
  const LS_OBJID two = PageFont(u"Arial");
  // Differs from the others only in case, which is enough to make it a separate font.
  const LS_OBJID styled = PageFont(u"arial");
  const LS_OBJID style = PageCharStyle(styled, 900);
  const Ref<NupaDFont> shared = document->FindOrAddDFont(one);
  EXPECT_EQ(document->FindOrAddDFont(two), shared);
  const Ref<NupaDFont> kept = document->FindOrAddDCharStyle(style)->m_Font;
  EXPECT_NE(kept, shared);

  // Two page fonts share one document font: removing the first leaves a use, and removing the
  // second drops it.
  document->RemoveLFont(one);
  EXPECT_TRUE(document->m_fonts.contains(shared));
  document->RemoveLFont(two);
  EXPECT_FALSE(document->m_fonts.contains(shared));
  document->RemoveLCharStyle(style);
  document->RemoveLFont(styled);
  // This font was also reached through a character style, and it stays listed even after both its
  // page style and its page font have been removed.
  EXPECT_TRUE(document->m_fonts.contains(kept));
  EXPECT_THAT(m_log.errors, IsEmpty());

  // Removing a page font that is no longer known only logs an error, whereas asking for a font by
  // the id of a character style throws.
  document->RemoveLFont(one);
  EXPECT_THAT(m_log.errors, Contains(HasSubstr("Internal Error - Dfont for Lfont ")));
  EXPECT_THROW(document->FindOrAddDFont(style), RECERR);
}

// An attribute of a page formatted again can still name the style after the last page style tied to it has gone.
TEST_F(LogDoc, AParagraphStyleGoesWithItsLastUseUnlessAnAttributeNamesIt) {
  const Ref<CLogDoc> document = Load();
  const LS_OBJID named = PageParaStyle(100), unnamed = PageParaStyle(200);
  const Ref<NupaDParaStyle> kept = document->FindOrAddDParaStyle(named);
  const Ref<NupaDParaStyle> dropped = document->FindOrAddDParaStyle(unnamed);
  // This attribute is the only difference between the two styles once their page styles are
  // removed, and so the reason one of them stays.
  const Ref<NupaDParaAttr> attribute = document->AddDParaAttr({}, kept, 30);

  document->RemoveLParaStyle(named);
  document->RemoveLParaStyle(unnamed);
  EXPECT_TRUE(document->m_paraStyles.contains(kept));
  EXPECT_FALSE(document->m_paraStyles.contains(dropped));
  document->Save();
  LS_OBJID style;
  L_DPGetDParaStyleId(attribute->m_ownID, &style);
  // The kept style must have reached the store with the save, so that the id written in the
  // attribute can be opened.
  EXPECT_EQ(L_DPSOpenDParaStyle(style), RECERR::Ok);
  L_DPSCloseDParaStyle(style);
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(LogDoc, ADroppedStyleFreesItsNameOnlyIfItLeavesTheStore) {
  const Ref<CLogDoc> document = Load();
  const LS_OBJID charStyle = PageCharStyle(L_NULL_ID, 900);
  const LS_OBJID paraStyle = PageParaStyle(100, charStyle);
  document->FindOrAddDParaStyle(paraStyle);
  document->FindOrAddDParaStyle(PageParaStyle(200));
  document->RemoveLParaStyle(paraStyle);
  document->RemoveLCharStyle(charStyle);

  // "Body Text 1" was dropped before any save, so its number is free and the new style takes it,
  // standing after "Body Text 2". "Character Style 1" keeps its place in the list, so its name did
  // not come free.
  document->FindOrAddDParaStyle(PageParaStyle(300, PageCharStyle(L_NULL_ID, 900)));

  EXPECT_THAT(NamesOf(document->m_paraStyles), ElementsAre("Normal", "Body Text 2", "Body Text 1"));
  EXPECT_THAT(NamesOf(document->m_charStyles), ElementsAre("Normal", "Character Style 1", "Character Style 2"));
}

TEST_F(LogDoc, NamedStylesAreFoundByNameAndOutliveTheirUses) {
  const Ref<CLogDoc> document = Load();
  const LS_OBJID pageStyle = PageParaStyle(100);
  const Ref<NupaDParaStyle> heading = document->FindOrAddDParaStyle(pageStyle, nullptr, DSS_Heading, u"Heading 1");
  const ParagraphStyle other{Indented(999), nullptr};

  // The name decides: the different indent and the title state are ignored, and the existing
  // heading is returned.
  EXPECT_EQ(document->FindOrAddDParaStyle(L_NULL_ID, &other, DSS_Title, u"Heading 1"), heading);
  // The name "Normal" belongs to the default style, but a page style that asks for it as a heading
  // must not be given that one.
  EXPECT_NE(document->FindOrAddDParaStyle(PageParaStyle(200), nullptr, DSS_Heading, u"Normal")->m_state, DSS_Default);
  document->RemoveLParaStyle(pageStyle);
  // Its only page style is gone, yet the named style is still found. With false the call only
  // looks, so a name that is missing gives null; with true it is created once and found from then
  // on.
  EXPECT_EQ(document->CreateDParaStyle(u"Heading 1", false), heading);

  EXPECT_FALSE(document->CreateDCharStyle(u"Hyperlink", false));
  const Ref<NupaDCharStyle> link = document->CreateDCharStyle(u"Hyperlink", true);
  EXPECT_EQ(document->CreateDCharStyle(u"Hyperlink", true), link);
}

TEST_F(LogDoc, OnlyAnIncrementalSaveClosesGapsInTheNumbers) {
  const Ref<CLogDoc> document = Load();
  document->FindOrAddDCharStyleByFormat({nullptr, Sized(1)}, DSS_Automatic);
  // Moving the counter leaves a gap: the next style becomes number 7 right after number 1.
  document->m_charstylecounter = 7;
  document->FindOrAddDCharStyleByFormat({nullptr, Sized(2)}, DSS_Automatic);

  document->Save();
  EXPECT_THAT(NamesOf(document->m_charStyles), ElementsAre("Normal", "Character Style 1", "Character Style 7"));
  // Applies until the end of the test. The save under it renumbers 7 to 2, while the save before
  // it left the gap.
  const ScopedSetting incremental("Formatter.df.nonincrementalMode", false);
  document->Save();
  EXPECT_THAT(NamesOf(Load()->m_charStyles), ElementsAre("Normal", "Character Style 1", "Character Style 2"));
}

TEST_F(LogDoc, AnAttributeRemovedBeforeAnySaveLeavesTheStore) {
  const Ref<CLogDoc> document = Load();
  const Ref<NupaDParaStyle> normal = document->FindDParaStyleByName(u"Normal");
  const Ref<NupaDParaAttr> attribute = document->AddDParaAttr(Indented(50), normal, 30);
  // Adding an attribute creates its stored object at once, so removing it must also delete that
  // object with the next save, though the document was never saved in between.
  EXPECT_EQ(L_GetObjType(attribute->m_ownID), L_OT_DPARAATTR);

  document->RemoveDParaAttr(attribute);
  document->Save();

  EXPECT_EQ(normal->m_totalTextLength, 0);
  EXPECT_FALSE(L_IsValidObj(attribute->m_ownID));
  EXPECT_THAT(m_log.errors, IsEmpty());
}

TEST_F(LogDoc, PagesAreInsertedWhereAskedAndRemovedOnesStayOut) {
  const Ref<CLogDoc> document = Load();
  // Inserting after a null id puts the page at the front; an id that is not in the list puts it at
  // the end.
  const LS_OBJID front = document->InsertClosedPageAfter(u"", L_NULL_ID);
  const LS_OBJID back = document->InsertPageAfter(u"", {9, 9, 9});
  // The position counts from 0 and the new page goes behind the one found there: with front,
  // m_page and back in the list, position 1 is m_page, so the new page becomes the third.
  const LS_OBJID third = document->InsertClosedPageAt(u"", 1);
  const LS_OBJID last = document->InsertPageAt(u"", CLogDoc::kLastPosition);
  EXPECT_THAT(document->GetPageList(), ElementsAre(front, m_page, third, back, last));
  // The "Closed" variants return a page that is not open; the others leave it open once, for the
  // caller to close.
  EXPECT_EQ(L_GetOpenCount(third), 0);
  EXPECT_EQ(L_GetOpenCount(last), 1);

  document->RemovePage(m_page);
  // Reading the store again must not bring the removed page back into the list.
  document->Update();
  EXPECT_THAT(document->GetPageList(), ElementsAre(front, third, back, last));
  // Page numbers count from 1, unlike the insert position: of the four pages left, this one is
  // number 2. A page outside the list gives 0, and a number past the end gives a null id.
  EXPECT_EQ(document->GetPageIndex(third), 2u);
  EXPECT_EQ(document->GetPageIndex(m_page), 0u);
  EXPECT_EQ(document->GetPageId(4), last);
  EXPECT_FALSE(document->GetPageId(5));

  document->RemovePage(m_page);
  EXPECT_THAT(m_log.errors, Contains(HasSubstr("Can't found pageID in the pagelist")));
}

TEST_F(LogDoc, SavesTheLanguagesThatAreStillInUse) {
  const Ref<CLogDoc> document = Load();
  for (const int32_t language : {40, 7, 7, 12}) document->AddLanguageUse(language);
  // The uses are counted: 7 goes from two to one and stays, and 12 goes from one to none. The
  // second removal of 12 has nothing to take away and is logged. The saved list is in ascending
  // order.
  for (const int32_t language : {7, 12, 12}) document->RemoveLanguageUse(language);
  document->Save();

  const int32_t* languages = nullptr;
  int32_t count = 0;
  L_DDGetLanguages(m_document, &languages, &count);
  EXPECT_THAT(std::vector(languages, languages + count), ElementsAre(7, 40));
  EXPECT_THAT(m_log.errors, Contains(HasSubstr("Remove an unused language?")));
}

TEST_F(LogDoc, DumpsItsMapsWithTheirSizes) {
  const Ref<CLogDoc> document = Load();
  document->FindOrAddDFont(PageFont(u"Arial"));
  const UniqueFile file(std::tmpfile());
  document->DumpTree(file.get(), 1, 1);

  // After writing, the file position equals the length of the dump, which sizes the string; the
  // rewind is needed before the same file can be read.
  std::string text(std::ftell(file.get()), ' ');
  std::rewind(file.get());
  ASSERT_EQ(std::fread(text.data(), 1, text.size(), file.get()), text.size());
  // One page font was added, so the map by id has one entry; the map by attributes has two, since
  // the default style's font is in it as well.
  EXPECT_THAT(text, AllOf(HasSubstr("m_fontid(1) \n    ( (L_OBJID) , PTR ) = ( ("),
                          HasSubstr("m_fontattr(2) \n    Font\n"), HasSubstr("\t   TextLength 0\n")));
}

}  // namespace
