/*
 * Copies paragraphs, fonts, areas and whole group articles within the store, object by object,
 * checking store calls with a text that names the call. A group article is walked recursively: its
 * areas are copied when a paragraph first needs them, and its paragraphs go through the same path
 * as single ones. The letters of a copy are appended to the page, and ranges that count in page
 * letters are shifted to match. New ids are noted as they arise, so that a failed copy can be
 * taken away by the paragraph code or by DeleteCopies.
 */
#include "Nupa/store/CopyInStore.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "Nupa/base/StoreCall.h"
#include "Nupa/store/ParaContents.h"
#include "dorvu/Store.h"

namespace {

// The text of a call that names a source, joined only when the call failed.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

// As a default argument, __builtin_LINE() yields the line of the caller, so the report points at
// the store call and not at this helper. The joined text is a temporary that lives until the
// reporter returns.
void Check(const DFReporter& reporter, RECERR result, std::initializer_list<std::string_view> text,
           int line = __builtin_LINE()) {
  reporter.Check(result, result == RECERR::Ok ? "" : Joined(text).c_str(), line);
}

// The validity test matters because deleting one object may already have taken another with it. A
// delete that fails throws, and the deletes that would have followed are not reached.
void DeleteIfThere(RECERR (*remove)(LS_OBJID), LS_OBJID id) {
  if (id && L_IsValidObj(id)) ThrowIfFailed(remove(id));
}

// Holds the state of one paragraph copy and serves for one Run. The source, the text source and
// the target must be open before it starts, and the reporter and the options must outlive it, as
// they are kept by reference.
class ParagraphCopier {
 public:
  ParagraphCopier(const DFReporter& reporter, LS_OBJID source, LS_OBJID target, PageLayerIds page,
                  const ParagraphCopyOptions& options)
      : m_reporter(reporter),
        m_source(source),
        m_textSource(options.textFrom.value_or(source)),
        m_target(target),
        m_page(page),
        m_options(options) {}

  ParagraphCopy Run() {
    // Must come first: it sets the source region and the first letter on the target page, from
    // which TextLength and OnTargetPage work. Before it both are zero, and shifted ranges would
    // point at the start of the page.
    CopyLetters();
    CopyFormat();
    if (m_options.attribute) m_options.attribute(m_source, m_target, TextLength());
    const tagRECT box = CopyShape();
    std::optional<int32_t> lastFieldParam;
    if (m_options.fieldsLinksAndWords) {
      lastFieldParam = CopyFieldCodes();
      CopyCrossRefs();
    }
    if (m_options.textLines) CopyTextLines();
    if (m_options.fieldsLinksAndWords) CopyWordInfos();
    CopyRuns();
    // Reached only by a copy that succeeded. After a throw the words and fonts are known to this
    // object alone, and the cleanup asks it for them.
    if (m_options.made) {
      m_options.made->words.insert(m_options.made->words.end(), m_words.begin(), m_words.end());
      m_options.made->fonts.insert(m_options.made->fonts.end(), m_madeFonts.begin(), m_madeFonts.end());
    }
    return {m_target, box, lastFieldParam};
  }

  // What the copy made beside itself on the pages, so far.
  const std::vector<LS_OBJID>& Words() const { return m_words; }
  const std::vector<LS_OBJID>& Fonts() const { return m_madeFonts; }

 private:
  int32_t TextLength() const { return m_sourceRegion.high - m_sourceRegion.low; }
  // From a range within the paragraph to one in the letters of the target page.
  _LS_COUNTRANGE OnTargetPage(_LS_COUNTRANGE range) const {
    // With 400 letters on the page before the copy, the range 5 to 9 of the paragraph becomes 405
    // to 409.
    return {range.low + m_firstLetter, range.high + m_firstLetter};
  }

  void CopyLetters() {
    const char* const name = m_options.textSourceName;
    Check(m_reporter, L_LPGetTextRegion(m_textSource, &m_sourceRegion),
          {"L_LPGetTextRegion( ", name, " , &paraRegion )"});
    // The count has to be read before the letters are added, since it is the index that the first
    // new letter will get. With 400 letters there and a text of 25, the copy's region is 400 to
    // 425.
    m_reporter.Check(L_PPGGetNumberOfLetters(m_page.physical, &m_firstLetter),
                     "L_PPGGetNumberOfLetters( physPageId , &numberOfLetters )");
    // Counts from the start of the paragraph, while the region read above counts from the start of
    // the page.
    const _LS_COUNTRANGE text{0, TextLength()};
    const _LS_LETTER* letters = nullptr;
    Check(m_reporter, L_LPGetLetters(m_textSource, &letters, text),
          {"L_LPGetLetters( ", name, " , &letters , region )"});
    // An empty paragraph adds nothing but still gets a region, such as 400 to 400.
    if (TextLength() > 0) {
      // The lent letters may be those of the very page that grows.
      std::vector<_LS_LETTER> copy(letters, letters + TextLength());
      if (m_options.choices == LetterChoices::Cleared) {
        // Changes the local vector only, so the source keeps its choices.
        for (_LS_LETTER& letter : copy) letter.numOfChoices = 0;
      }
      m_reporter.Check(L_LPGAddLetters(m_page.logical, copy.data(), TextLength()),
                       "L_LPGAddLetters( logPageId , letters , textLength )");
    }
    m_reporter.Check(L_LPSetTextRegion(m_target, OnTargetPage(text)), "L_LPSetTextRegion(newParaId, region )");
  }

  void CopyFormat() const {
    _LS_PARAGRAPHFORMAT format;
    Check(m_reporter, L_LPGetParFormat(m_source, &format, L_TRUE),
          {"L_LPGetParFormat(", m_options.sourceName, ", &parFormat , L_TRUE)"});
    // With the flow reset, the copy starts no new page or column of its own and is not tied to its
    // neighbours, whatever the source asked for.
    if (m_options.flow == ParagraphFlow::Reset) {
      format.pagination = L_SP_CONTINUE;
      format.keepWithNext = format.keepTogether = 0;
    }
    m_reporter.Check(L_LPSetParFormat(m_target, format), "L_LPSetParFormat(newParaId, parFormat )");
  }

  // The bounding rectangle is handed back because it becomes part of the result of Run.
  tagRECT CopyShape() const {
    _LS_SHAPE shape;
    Check(m_reporter, L_LPGetShape(m_source, &shape), {"L_LPGetShape(", m_options.sourceName, ", &shape)"});
    m_reporter.Check(L_LPSetShape(m_target, shape), "L_LPSetShape(newParaId, shape)");
    return shape.boundingRect;
  }

  // Returns the parameter of the field code that the iteration met last, and nothing when there
  // was none; a parameter of 0 is thus distinct from no field code.
  std::optional<int32_t> CopyFieldCodes() const {
    std::optional<int32_t> lastParam;
    for (const auto& [id, range] :
         CheckedFieldCodes(m_reporter, m_source, "L_LPInitLFieldCodeIterator( para.id , NULL , L_FALSE )",
                           "L_LPNextLFieldCode( para.id , &region , &objId , NULL )")) {
      // The range is passed on unshifted: this call takes it relative to the paragraph, unlike the
      // ranges of cross references and words, which are set in page letters.
      const LS_OBJID copy = m_reporter.CheckId(L_LPAddLFieldCode(m_target, range),
                                               "fieldCodeId = L_LPAddLFieldCode( newParaId , region )");
      _LE_FIELDCODETYPE type = L_FC_NONE;
      m_reporter.Check(L_LFCGetType(id, &type), "L_LFCGetType( objId , &fieldCodeType )");
      m_reporter.Check(L_LFCSetType(copy, type), "L_LFCSetType( fieldCodeId , fieldCodeType )");
      int32_t param = 0;
      m_reporter.Check(L_LFCGetIntParam1(id, &param), "L_LFCGetIntParam1( objId , &intParam1 )");
      m_reporter.Check(L_LFCSetIntParam1(copy, param), "L_LFCSetIntParam1( fieldCodeId , intParam1 )");
      m_reporter.Check(L_LFCCloseLFieldCode(copy), "L_LFCCloseLFieldCode( fieldCodeId )");
      lastParam = param;
    }
    return lastParam;
  }

  void CopyCrossRefs() const {
    for (const auto& [id, range] :
         CheckedCrossRefs(m_reporter, m_source, "L_LPInitLCrossRefIterator( para.id , NULL , L_FALSE )",
                          "L_LPNextLCrossRefId( para.id , &region , &objId , NULL )")) {
      const LS_OBJID copy =
          m_reporter.CheckId(L_LPAddLCrossRef(m_target), "CrossRefId = L_LPAddLCrossRef( newParaId )");
      m_reporter.Check(L_LCRSetRange(copy, OnTargetPage(range)), "L_LCRSetRange( CrossRefId , region )");
      LS_OBJID referent;
      m_reporter.Check(L_LCRGetObjectId(id, &referent), "L_LCRGetObjectId( objId, &refId )");
      // A reference to an object keeps its target: the copy points at the same object as the
      // source, not at a copy of it. The URL is read only when there is no such object.
      if (referent) {
        m_reporter.Check(L_LCRSetObjectId(copy, referent), "L_LCRSetObjectId( CrossRefId, refId )");
      } else {
        const char16_t* url = nullptr;
        m_reporter.Check(L_LCRGetURL(id, &url), "L_LCRGetURL( objId, &url )");
        m_reporter.Check(L_LCRSetURL(copy, url), "L_LCRSetURL( CrossRefId, url)");
      }
      m_reporter.Check(L_LCRCloseLCrossRef(copy), "L_LCRCloseLCrossRef( CrossRefId )");
    }
  }

  // Form elements stay with the source: read as text lines, they would fail the copy.
  void CopyTextLines() const {
    // The flag tells which of the two iterator calls failed, so that the report names the right
    // one.
    const auto fail = [&](RECERR code, bool started) {
      m_reporter.Check(code, started ? "L_LPNextTextElement( para.id , &objId , &objType , NULL )"
                                     : "L_LPInitTextElementIterator( para.id , NULL , L_FALSE)");
    };
    for (const auto& [type, id] : StoreChildren(m_source, L_LPInitTextElementIterator, L_LPNextTextElement, fail)) {
      if (type != L_OT_LTEXTLINE) continue;
      const LS_OBJID copy =
          m_reporter.CheckId(L_LPAddLTextLine(m_target), "TextLineId = L_LPAddLTextLine( newParaId )");
      _LS_COUNTRANGE range;
      m_reporter.Check(L_LTLGetRange(id, &range), "L_LTLGetRange( objId , &region )");
      range = OnTargetPage({range.low - m_sourceRegion.low, range.high - m_sourceRegion.low});
      m_reporter.Check(L_LTLSetRange(copy, range), "L_LTLSetRange( TextLineId , region )");
      tagRECT box;
      m_reporter.Check(L_LTLGetBoundingRect(id, &box), "L_LTLGetBoundingRect( objId , &rect)");
      m_reporter.Check(L_LTLSetBoundingRect(copy, box), "L_LTLSetBoundingRect( TextLineId , rect)");
      m_reporter.Check(L_LTLCloseLTextLine(copy), "L_LTLCloseLTextLine( TextLineId )");
    }
  }

  void CopyAlternatives(LS_OBJID word, LS_OBJID copy) const {
    m_reporter.Check(L_PWIInitAlternativeWordIterator(word), "L_PWIInitAlternativeWordIterator( objId )");
    // A null text marks the end of the alternatives. The position is kept by the source word
    // itself, so it must be rewound before the loop.
    for (const char16_t* text = nullptr;;) {
      m_reporter.Check(L_PWINextAlternativeWord(word, &text), "L_PWINextAlternativeWord( objId , &text)");
      if (!text) return;
      m_reporter.Check(L_PWIAddAlternativeWord(copy, text), "L_PWIAddAlternativeWord( WordInfoId , text)");
    }
  }

  void CopyWordInfos() {
    for (const auto& [id, range] : CheckedWordInfos(m_reporter, m_source, "L_LPInitPWordInfoIterator( para.id )",
                                                    "L_LPNextPWordInfoId( para.id , &objId , &region )")) {
      const LS_OBJID copy =
          m_reporter.CheckId(L_PPGAddPWordInfo(m_page.physical), "WordInfoId = L_PPGAddPWordInfo( physPageId )");
      // Noted before anything is filled in, so that a failure in the steps below still leaves the
      // id for the cleanup.
      m_words.push_back(copy);
      _LS_SHAPE shape;
      m_reporter.Check(L_PWIGetShape(id, &shape), "L_PWIGetShape( objId , &shape )");
      m_reporter.Check(L_PWISetShape(copy, shape), "L_PWISetShape( WordInfoId , shape )");
      CopyAlternatives(id, copy);
      m_reporter.Check(L_PWISetRange(copy, OnTargetPage(range)), "L_PWISetRange( WordInfoId , region )");
      uint32_t flags = 0;
      m_reporter.Check(L_PWIGetFlags(id, &flags), "L_PWIGetFlags( objId , &Flags)");
      m_reporter.Check(L_PWISetFlags(copy, flags), "L_PWISetFlags( WordInfoId , Flags)");
      m_reporter.Check(L_PWIClosePWordInfo(copy), "L_PWIClosePWordInfo( WordInfoId )");
    }
  }

  // One for each font of the source, however many runs it has.
  LS_OBJID CopyOfFont(LS_OBJID font) {
    // The lookup inserts a null id for a font not met before, which is what the test below relies
    // on. If making the copy throws, the entry stays null, but the font is already in m_madeFonts.
    LS_OBJID& copy = m_fonts[font];
    if (copy) return copy;
    copy = CopyFontInStore(m_reporter, font, m_page.logical, m_options.tieFont, &m_madeFonts);
    return copy;
  }

  void CopyRuns() {
    const char* const name = m_options.textSourceName;
    // The joined texts are kept in locals because their character pointers must stay valid
    // throughout the iteration.
    const std::string initText = Joined({"L_LPInitTextRunIterator( ", name, " )"});
    const std::string setEndText = Joined({"L_LPSetEndOfTextRun( ", name, " , 0x00 , L_FALSE)"});
    const std::string nextText = Joined({"L_LPNextTextRun( ", name, " , &region , &isValid )"});
    ForEachFormatRun(m_reporter, m_textSource, initText.c_str(), setEndText.c_str(), nextText.c_str(),
                     [&](_LS_COUNTRANGE run) { CopyRun(run); });
  }

  // The format and font calls name no range: they read the run on which the source's iterator
  // stands. This therefore works only from within ForEachFormatRun. The target gets the run's
  // range relative to the paragraph.
  void CopyRun(_LS_COUNTRANGE run) {
    const char* const name = m_options.textSourceName;
    _LS_CHARACTERFORMAT format;
    Check(m_reporter, L_LPGetTextRunFormat(m_textSource, &format, L_FALSE),
          {"L_LPGetTextRunFormat( ", name, " , &cf , L_FALSE )"});
    m_reporter.Check(L_LPSetCharFormat(m_target, run, format), "L_LPSetCharFormat( newParaId , region , cf )");
    LS_OBJID font;
    Check(m_reporter, L_LPGetTextRunLFontId(m_textSource, &font, L_FALSE),
          {"L_LPGetTextRunLFontId( ", name, " , &fontId , L_FALSE)"});
    // A run without a font keeps none: the attributes of no font cannot be read, and the copy would fail.
    if (font) L_LPSetFontId(m_target, run, CopyOfFont(font));
  }

  const DFReporter& m_reporter;
  const LS_OBJID m_source;      // of the format and the shape, and of all else but the text
  const LS_OBJID m_textSource;  // of the letters and the runs
  const LS_OBJID m_target;
  const PageLayerIds m_page;
  const ParagraphCopyOptions& m_options;
  _LS_COUNTRANGE m_sourceRegion{0, 0};
  int32_t m_firstLetter = 0;             // of the copy, on its page
  std::map<LS_OBJID, LS_OBJID> m_fonts;  // from the source's to the copy's
  std::vector<LS_OBJID> m_words;
  std::vector<LS_OBJID> m_madeFonts;  // also those that a failure left half made
};

// The half-made copy, with what it made beside itself.
void RemoveThroughStore(LS_OBJID copy, const ParagraphCopier& copier) {
  // The paragraph goes before the fonts, so no font is deleted while the half-made copy still uses
  // it.
  DeleteIfThere(L_LPDeleteLPara, copy);
  for (const LS_OBJID word : copier.Words()) DeleteIfThere(L_PWIDeletePWordInfo, word);
  for (const LS_OBJID font : copier.Fonts()) DeleteIfThere(L_LFDeleteLFont, font);
}

// All is read before anything is set: a copy whose reading fails has none of the source's looks.
void CopyAreaLooks(const DFReporter& reporter, LS_OBJID source, LS_OBJID target, const AreaCopyOptions& options) {
  _LS_SHAPE shape;
  if (options.shape == AreaShape::Copied) {
    reporter.Check(L_LAGetShape(source, &shape), "L_LAGetShape( AreaId, &shape )");
  }
  uint32_t color = 0;
  _LS_BORDER border;
  uint32_t flags = 0;
  reporter.Check(L_LAGetBackgroundColor(source, &color), "L_LAGetBackgroundColor( AreaId, &aColor )");
  reporter.Check(L_LAGetBorder(source, &border), "L_LAGetBorder( AreaId, &aBorder )");
  reporter.Check(L_LAGetFlags(source, &flags), "L_LAGetFlags( AreaId, &flags )");
  // Stays text unless the type is to be copied, and is set on the target in both cases. The shape
  // differs: when it is not to be copied, the target's is left alone.
  _LE_AREATYPE type = L_AREA_TEXT;
  if (options.type == AreaType::Copied) reporter.Check(L_LAGetType(source, &type), "L_LAGetType( AreaId, &type )");

  if (options.shape == AreaShape::Copied) {
    reporter.Check(L_LASetShape(target, shape), "L_LASetShape( newAreaId, shape )");
  }
  reporter.Check(L_LASetBackgroundColor(target, color), "L_LASetBackgroundColor( newAreaId, aColor )");
  reporter.Check(L_LASetBorder(target, border), "L_LASetBorder( newAreaId, aBorder )");
  reporter.Check(L_LASetType(target, type), options.type == AreaType::Copied
                                                ? "L_LASetType( newAreaId , type )"
                                                : "L_LASetType( newAreaId , L_AREA_TEXT )");
  reporter.Check(L_LASetFlags(target, flags), "L_LASetFlags( newAreaId, flags )");
}

// The value type follows from the getter, as in Read(L_LGGetType, id). A failed call throws, so
// the zeroed value is never returned in its place.
template <class Value>
Value Read(RECERR (*get)(LS_OBJID, Value*), LS_OBJID id) {
  Value value{};
  ThrowIfFailed(get(id, &value));
  return value;
}

// Articles and groups have iterators of their own, so the container's type picks the pair. The
// list is complete before the caller adds objects to the store, which keeps the walk apart from
// the changes.
std::vector<TypedObjId> MembersOf(LS_OBJID container) {
  const auto fail = [](RECERR code, bool) { ThrowIfFailed(code); };
  return L_GetObjType(container) == L_OT_LARTICLE
             ? StoreChildren(container, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId, fail)
             : StoreChildren(container, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId, fail);
}

// Returns the id itself when it already has the type. The loop ends on a match or on a failed
// parent call, so callers must pass an object that lies below one of that type.
LS_OBJID AncestorOfType(LS_OBJID id, L_OBJTYPE type) {
  while (L_GetObjType(id) != type) ThrowIfFailed(L_LOGetParentId(id, &id));
  return id;
}

// Rebuilds the tree of groups and paragraphs under a new article on the source's own page. It
// serves for one article, since the map of copied areas is what lets paragraphs share them.
class GroupArticleCopier {
 public:
  GroupArticleCopier(const DFReporter& reporter, const ParagraphCopyOptions& paragraphs, const AreaCopyOptions& areas,
                     MadeCopies& made)
      : m_reporter(reporter), m_paragraphs(paragraphs), m_areas(areas), m_made(made) {
    // The paragraph options are held by value for this line: words and fonts are sent to the list
    // of this copy without touching the caller's options.
    m_paragraphs.made = &made;
  }

  LS_OBJID Run(LS_OBJID source) {
    const LS_OBJID page = AncestorOfType(source, L_OT_PAGE);
    ThrowIfFailed(L_PGGetLogicalPage(page, &m_page.logical));
    ThrowIfFailed(L_PGGetPhysicalPage(page, &m_page.physical));
    const LS_OBJID copy =
        m_reporter.CheckId(L_LPGAddLArticle(m_page.logical), "article = L_LPGAddLArticle( logPageId )");
    // Noted before the members are copied, so that a caller who catches a failure can have the
    // partial article deleted.
    m_made.article = copy;
    const OpenedObject made(copy, L_LARTCloseLArticle);
    CopyMembers(source, copy);
    return copy;
  }

 private:
  // Whatever is not a paragraph is taken for a group, and a paragraph is added with a call meant
  // for groups. CanCopyGroupArticle checks both conditions and should be asked first.
  void CopyMembers(LS_OBJID source, LS_OBJID copy) {
    for (const TypedObjId& member : MembersOf(source)) {
      if (member.type == L_OT_LPARA) {
        ThrowIfFailed(L_LGAddLParaId(copy, CopyParagraph(member.id)));
        continue;
      }
      // The copy has the same kind as the container it mirrors, so its type decides whether the
      // new group hangs on an article or on another group.
      const LS_OBJID group =
          m_reporter.CheckId(L_GetObjType(copy) == L_OT_LARTICLE ? L_LARTAddLGroup(copy) : L_LGAddLGroup(copy),
                             "group = L_LGAddLGroup( parentId )");
      const OpenedObject made(group, L_LGCloseLGroup);
      ThrowIfFailed(L_LGSetType(group, Read(L_LGGetType, member.id)));
      CopyMembers(member.id, group);
    }
  }

  // Finds the area that holds the source paragraph and puts the new one into that area's copy, so
  // paragraphs that shared an area share one again.
  LS_OBJID CopyParagraph(LS_OBJID paragraph) {
    return CopyParagraphInStore(m_reporter, paragraph, CopyOfArea(AncestorOfType(paragraph, L_OT_LAREA)), m_page,
                                m_paragraphs)
        .id;
  }

  LS_OBJID CopyOfArea(LS_OBJID source) {
    LS_OBJID& copy = m_areaCopies[source];
    // The null id that the lookup inserts means "not copied yet". Two paragraphs of one area
    // therefore give one new area and one entry in the list.
    if (!copy) m_made.areas.push_back(copy = CopyAreaInStore(m_reporter, source, m_page.logical, m_areas));
    return copy;
  }

  const DFReporter& m_reporter;
  ParagraphCopyOptions m_paragraphs;
  const AreaCopyOptions& m_areas;
  MadeCopies& m_made;
  PageLayerIds m_page{};
  std::map<LS_OBJID, LS_OBJID> m_areaCopies;  // from the source's to the copy's
};

}  // namespace

// Works on a list that is only partly filled, as a failure leaves it: a null article and ids that
// are gone by now are passed over.
void DeleteCopies(const MadeCopies& made) {
  DeleteIfThere(L_LARTDeleteLArticle, made.article);
  for (const LS_OBJID area : made.areas) DeleteIfThere(L_LADeleteLArea, area);
  for (const LS_OBJID font : made.fonts) DeleteIfThere(L_LFDeleteLFont, font);
  for (const LS_OBJID word : made.words) DeleteIfThere(L_PWIDeletePWordInfo, word);
}

// Without reportedAs a failure is cleaned up and thrown on to the caller. With it, Guard turns the
// failure into a result code, and the caller learns of it from the returned value.
ParagraphCopy CopyParagraphInStore(const DFReporter& reporter, LS_OBJID source, LS_OBJID area, PageLayerIds page,
                                   const ParagraphCopyOptions& options) {
  const LS_OBJID textSource = options.textFrom.value_or(source);
  // When text and format come from one paragraph, it must be opened and closed once, not twice.
  const bool ownText = textSource != source;
  Check(reporter, L_LPOpenLPara(source), {"L_LPOpenLPara(", options.sourceName, ")"});
  if (ownText) Check(reporter, L_LPOpenLPara(textSource), {"L_LPOpenLPara(", options.textSourceName, ")"});
  const LS_OBJID copyId = options.after ? reporter.CheckId(L_LAInsertLPara(area, *options.after),
                                                           "newParaId = L_LAInsertLPara(areaId, *afterId)")
                                        : reporter.CheckId(L_LAAddLPara(area), "newParaId=L_LAAddLPara(areaId)");
  const auto close = [&] {
    if (ownText) Check(reporter, L_LPCloseLPara(textSource), {"L_LPCloseLPara(", options.textSourceName, ")"});
    Check(reporter, L_LPCloseLPara(source), {"L_LPCloseLPara(", options.sourceName, ")"});
    reporter.Check(L_LPCloseLPara(copyId), "L_LPCloseLPara(newParaId)");
  };
  // Lives outside the try block, because the cleanup reads its lists of words and fonts after Run
  // has thrown.
  ParagraphCopier copier(reporter, source, copyId, page, options);
  const auto removeHalfMade = [&] {
    if (options.halfMade == HalfMadeCopy::Kept) return;
    // A remove function from the caller replaces the deletion through the store and is given the
    // paragraph's id alone.
    if (options.remove) {
      options.remove(copyId);
    } else {
      RemoveThroughStore(copyId, copier);
    }
  };

  ParagraphCopy copy{};
  if (!options.reportedAs) {
    try {
      copy = copier.Run();
    } catch (...) {
      // These closes go unchecked on purpose: a check that threw would take the place of the
      // exception being handled. They come before the removal, so the half-made paragraph is
      // closed when it is deleted.
      if (ownText) L_LPCloseLPara(textSource);
      L_LPCloseLPara(source);
      L_LPCloseLPara(copyId);
      removeHalfMade();
      throw;
    }
    close();
    return copy;
  }
  const bool copied = reporter.Guard(*options.reportedAs, [&] { copy = copier.Run(); }) == RECERR::Ok;
  // Runs after success and failure alike, and before the removal, which expects closed paragraphs.
  close();
  if (copied) return copy;
  // A copy that failed half-way is taken away again and reported as no copy, not passed off as a complete one.
  reporter.Guard(*options.reportedAs, removeHalfMade);
  // A kept copy is returned by its id, but with an empty box and no field parameter, since Run
  // never delivered them. A removed one gives an empty result.
  if (options.halfMade == HalfMadeCopy::Kept) return {copyId, {}, {}};
  return {};
}

LS_OBJID CopyFontInStore(const DFReporter& reporter, LS_OBJID font, LS_OBJID logicalPage,
                         const std::function<void(LS_OBJID sourceFont, LS_OBJID copy)>& tie,
                         std::vector<LS_OBJID>* made) {
  const LS_OBJID copy = reporter.CheckId(L_LPGAddLFont(logicalPage), "newFontId = L_LPGAddLFont( logPageId )");
  // Listed before its attributes are read, so a font whose copying fails further on can still be
  // deleted.
  if (made) made->push_back(copy);
  _LS_FONTATTR attributes;
  reporter.Check(L_LFGetAttr(font, &attributes), "L_LFGetAttr( fontId , &fontAttr )");
  reporter.Check(L_LFSetAttr(copy, attributes), "L_LFSetAttr( newFontId , fontAttr )");
  // Called without a test, so the function must not be empty: an empty std::function throws. The
  // new font is still open at this point.
  tie(font, copy);
  reporter.Check(L_LFCloseLFont(copy), "L_LFCloseLFont( newFontId )");
  return copy;
}

// Looks for the document font that lists the source font and adds the copy to it, so both share
// the same one. The first match ends the search; when none lists the source, the copy stays untied
// and no error is raised.
void TieFontInStore(LS_OBJID document, LS_OBJID sourceFont, LS_OBJID copy) {
  for (const TypedObjId& shared : StoreChildren(document, L_DDInitDFontIterator, L_DDNextDFontId)) {
    const std::vector<TypedObjId> fonts = StoreChildren(shared.id, L_DFInitLFontIterator, L_DFNextLFontId);
    if (std::ranges::find(fonts, sourceFont, &TypedObjId::id) == fonts.end()) continue;
    ThrowIfFailed(L_DFAddLFont(shared.id, copy));
    return;
  }
}

LS_OBJID CopyAreaInStore(const DFReporter& reporter, LS_OBJID source, LS_OBJID logicalPage,
                         const AreaCopyOptions& options) {
  reporter.Check(L_LAOpenLArea(source), "L_LAOpenLArea(AreaId)");
  const LS_OBJID copy = reporter.CheckId(L_LPGAddLArea(logicalPage), "newAreaId=L_LPGAddLArea(logPageId)");
  if (options.reportedAs) {
    // The result is ignored here: after a reported failure the area is still closed and returned,
    // though its looks may be missing. Without reportedAs the new area is deleted and the
    // exception goes on.
    reporter.Guard(*options.reportedAs, [&] { CopyAreaLooks(reporter, source, copy, options); });
  } else {
    try {
      CopyAreaLooks(reporter, source, copy, options);
    } catch (...) {
      // Both areas are closed before the new one is deleted, and unchecked, so that the first
      // failure is the one the caller sees.
      L_LACloseLArea(copy);
      L_LACloseLArea(source);
      DeleteIfThere(L_LADeleteLArea, copy);
      throw;
    }
  }
  reporter.Check(L_LACloseLArea(copy), "L_LACloseLArea(newAreaId)");
  reporter.Check(L_LACloseLArea(source), "L_LACloseLArea(AreaId)");
  return copy;
}

// Accepts groups nested to any depth, but paragraphs only inside a group: article, group,
// paragraph passes, while a paragraph directly under the article does not. One unfit member at any
// level refuses the whole, and an empty container passes.
bool CanCopyGroupArticle(LS_OBJID container) {
  return std::ranges::all_of(MembersOf(container), [&](const TypedObjId& member) {
    if (member.type == L_OT_LGROUP) return CanCopyGroupArticle(member.id);
    return member.type == L_OT_LPARA && L_GetObjType(container) == L_OT_LGROUP;
  });
}

// Does not clean up after a failure. The list is filled while the copy grows, so a caller who
// catches the exception can hand it to DeleteCopies.
LS_OBJID CopyGroupArticle(const DFReporter& reporter, LS_OBJID source, const ParagraphCopyOptions& paragraphs,
                          const AreaCopyOptions& areas, MadeCopies& made) {
  return GroupArticleCopier(reporter, paragraphs, areas, made).Run(source);
}
