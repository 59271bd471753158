/*
 * Builds the document's header or footer article by copying the paragraphs of one page of the
 * entry, the master, onto a virtual page. Paragraphs are copied first, which creates the area
 * copies and collects their extents; the areas are then shaped from those extents, and the copies
 * are grouped into the article. An existing article is reused as it stands when no page is new and
 * no rebuild is asked for. The result tells the caller whether the pages are to be registered with
 * the article.
 */
#include "DFormat/headerfooter/apply/CreateDocHeaderFooter.h"

#include <algorithm>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/apply/ApplyHeaderFooterLayout.h"
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"
#include "DFormat/headerfooter/apply/ReshapeArea.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/pleading/CPleadingNumbers.h"
#include "DFormat/structure/Ancestors.h"
#include "DFormat/structure/CreateGroupArticle.h"
#include "Nupa/store/ParaContents.h"
#include "dorvu/Area.h"
#include "dorvu/FieldCode.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::CreateDocHeaderFooter";
constexpr DFReporter kReporter(kDFFormatterSource, kOperation);
// Stands for a header that has nothing but line numbers.
constexpr tagRECT kTokenBand{0, 0, 1, 1};

// Searches from the back, so of several new pages the last writable one wins; null when there is
// none. A page missing from the map makes `at` throw, which is why the call belongs inside the
// guard.
const HFPageEntry* FindLastNewPage(const CDocFormatter& formatter, const HFListEntry& entry) {
  const auto found = std::find_if(entry.pages.rbegin(), entry.pages.rend(), [&](const HFPageEntry& pageEntry) {
    const CPageInfo& page = formatter.m_pageMap.at(pageEntry.pageId);
    return page.HasState(L_PS_NEW_PAGE) && !page.HasState(L_PS_READ_ONLY_PAGE);
  });
  return found == entry.pages.rend() ? nullptr : &*found;
}

// Pages that show nothing, and read-only pages, do not count as showing another.
bool ShowsAnother(const CDocFormatter& formatter, const HFListEntry& entry, LS_OBJID articleId) {
  return std::ranges::any_of(entry.pages, [&](const HFPageEntry& page) {
    const LS_OBJID shown = DocHdrFooterOfPage(*formatter.m_logDoc, page.pageId, entry.isHeader);
    return shown && shown != articleId && !formatter.m_pageMap.at(page.pageId).HasState(L_PS_READ_ONLY_PAGE);
  });
}

// Fields of other types in the paragraph keep their parameter.
void SetPageNumberFields(LS_OBJID paraId, int32_t pageNumber) {
  for (const RangedObjId& field :
       CheckedFieldCodes(kReporter, paraId, "L_LPInitLFieldCodeIterator( temppara.id , NULL , L_FALSE )",
                         "L_LPNextLFieldCode( temppara.id , &region , &objId , NULL )")) {
    _LE_FIELDCODETYPE type = L_FC_NONE;
    kReporter.Check(L_LFCGetType(field.id, &type), "L_LFCGetType( objId , &fieldCodeType )");
    if (type != L_FC_PAGENUMBER) continue;
    kReporter.Check(L_LFCSetIntParam1(field.id, pageNumber), "L_LFCSetIntParam1( objId , startPageNumber )");
  }
}

// Copies the header or footer of one page of the entry, the master.
class MasterCopy {
 public:
  MasterCopy(CDocFormatter& formatter, const HFListEntry& entry, const HFPageEntry& master,
             const DocHeaderFooterContext& context)
      : m_formatter(formatter),
        m_entry(entry),
        m_master(master),
        m_page(formatter.m_pageMap.at(master.pageId)),
        m_context(context) {}

  // The records of the copies.
  DFParaInfoMap CopyParagraphs() {
    DFParaInfoMap copies;
    bool lineNumbersCopied = false;
    for (const auto& [box, para] : ParagraphsFromTop()) {
      // Line number paragraphs are copied together as one cluster, at the first of them. Once that
      // has worked, the later ones are skipped; while it fails, each is copied like an ordinary
      // paragraph and the next one tries the cluster again.
      if (TakesLineNumbers() && para->inLineNumbers) {
        lineNumbersCopied =
            lineNumbersCopied || m_context.pleadingNumbers->CopyClusterDocHeader(
                                     m_entry, m_context.virtualPage.physical, m_context.virtualPage.logical, copies);
        if (lineNumbersCopied) continue;
      }
      // The record keeps the source's data, its box included; only the id is that of the copy.
      DFParaInfo copy = *para;
      copy.id = CopyParagraph(para->id);
      copies.PushBack(std::move(copy));
    }
    return copies;
  }

  // Each becomes as wide as its source, and as high as its paragraphs.
  NupaShape ShapeAreas() {
    // Relies on the extents that CopyParagraphs gathered, so it has to run after it.
    NupaShape bands;
    for (AreaCopy& area : m_areas) {
      _LS_SHAPE source;
      kReporter.Check(L_LAGetShape(area.sourceId, &source), "L_LAGetShape( parentId, &origShape )");
      area.shape.IncLeftSideTo(source.boundingRect.left);
      area.shape.IncRightSideTo(source.boundingRect.right);
      const tagRECT box = area.shape.GetBoundRectangle();
      if (!m_entry.isHeader) area.shape.SetShape(box);
      ReshapeArea(area.id, area.shape, {.refit = Refit::ReflowUnstyled, .oldShape = &source});
      // Footer bands are measured from the bottom edge of the page: with a page height of 3300, a
      // box from 2900 to 3000 becomes -400 to -300. Header bands keep their page coordinates.
      bands.AddRect(m_entry.isHeader ? box : Translated(box, 0, -m_page.m_pagesize.height));
    }
    // With only line numbers copied as a cluster there is no area to take a band from, and the
    // shape would stay empty.
    if (TakesLineNumbers() && m_areas.empty()) bands.AddRect(kTokenBand);
    return bands;
  }

 private:
  struct AreaCopy {
    LS_OBJID sourceId;
    LS_OBJID id;
    QPRZ_Shape shape = {};
  };

  bool TakesLineNumbers() const { return m_entry.isHeader && m_context.pleadingNumbers; }

  // The box is the key, so of two paragraphs whose boxes compare equal only the first is copied;
  // the second is logged. The pointers lead into the page's candidate store, which must stay
  // unchanged while they are in use.
  std::map<tagRECT, const DFParaInfo*, TopDownRectOrder> ParagraphsFromTop() const {
    std::map<tagRECT, const DFParaInfo*, TopDownRectOrder> paras;
    for (const LS_OBJID paraId : m_master.paraIds) {
      const DFParaInfo* para = FindWholePara(GetCandidateStore(m_page, m_entry.isHeader), paraId);
      if (!para) {
        kDFFormatterLog.Line(1, "CreateDocHeaderFooter: para not in pageHeaderStore: %s", paraId);
      } else if (!paras.try_emplace(para->logicalRect, para).second) {
        kDFFormatterLog.Line(1, "CreateDocHeaderFooter: second para at %s", para->logicalRect);
      }
    }
    return paras;
  }

  // Paragraphs from one source area share one copied area. The reference holds only until the next
  // area is added, since the vector may then move its elements.
  AreaCopy& CopyOfArea(LS_OBJID sourceId) {
    const auto made = std::ranges::find(m_areas, sourceId, &AreaCopy::sourceId);
    if (made != m_areas.end()) return *made;
    return m_areas.emplace_back(AreaCopy{sourceId, CopyAreaToThisPage(sourceId, m_context.virtualPage.logical)});
  }

  LS_OBJID CopyParagraph(LS_OBJID paraId) {
    AreaCopy& area = CopyOfArea(FindAncestorOfType(paraId, L_OT_LAREA));
    const ParaCopy copy = CopyParaToThisPage(m_formatter, paraId, area.id, m_context.virtualPage, {.textLines = true});
    // A paragraph that could not be copied fails the build: its record would enter the article without a paragraph.
    if (!copy.id) throw RECERR::StoreError;
    // The paragraph's box widens the area's extent, from which ShapeAreas later works.
    area.shape.Insert(copy.box);

    // The fields are to show the number of the first page, whichever page they were copied from.
    m_lastFieldParam = copy.lastFieldParam.value_or(m_lastFieldParam);
    const HFPageEntry& first = *m_entry.pages.begin();
    const int32_t startPageNumber = m_formatter.m_pageMap.at(first.pageId).m_startPageNumberValue;
    // Compares addresses, which works because both refer to elements of the entry's page list.
    // With pages 3, 4 and 5 and master 5, fields are set to the start number of page 3; when the
    // master is the first page they stay as copied. The last field parameter carries over from
    // earlier paragraphs, so one without a parameter of its own still sees it.
    if (&m_master != &first && (startPageNumber != CPageInfo::kNoStartPageNumber || m_lastFieldParam > 0)) {
      SetPageNumberFields(copy.id, startPageNumber);
    }
    return copy.id;
  }

  CDocFormatter& m_formatter;
  const HFListEntry& m_entry;
  const HFPageEntry& m_master;
  CPageInfo& m_page;
  const DocHeaderFooterContext& m_context;
  std::vector<AreaCopy> m_areas;
  int32_t m_lastFieldParam = 0;
};

void TraceRequest(const HFListEntry& entry, const DocHeaderFooterContext& context, const NupaShape& shape,
                  LS_OBJID articleId) {
  // Leaves before the shape and the page ranges are turned into text for a log that is off.
  if (!kDFFormatterLog.IsOn(1)) return;
  kDFFormatterLog.Piece(1, "CreateDocHeaderFooter %s: shape%s, pP=%s pL=%s art=%s, virt=%s", SideLabel(entry.isHeader),
                        ShapeRectToString(shape), context.virtualPage.physical, context.virtualPage.logical, articleId,
                        context.rebuildOld ? "true" : "false");
  kDFFormatterLog.Piece(1, " pageList: ");
  LogHFPageIdRanges(entry);
}

}  // namespace

LS_OBJID DocHdrFooterOfPage(const CLogDoc& document, LS_OBJID pageId, bool isHeader) {
  return isHeader ? document.GetPageDocHeaderId(pageId) : document.GetPageDocFooterId(pageId);
}

// `articleId` goes in as the present article, or null, and comes out as the one to use; it becomes
// null for an entry without pages. `shape` is written only when the article is built, not when it
// is reused.
bool CreateDocHeaderFooter(CDocFormatter& formatter, const HFListEntry& entry, const DocHeaderFooterContext& context,
                           NupaShape& shape, LS_OBJID& articleId) {
  DFTrace trace(kDFFormatterSource, kOperation);
  TraceRequest(entry, context, shape, articleId);
  if (entry.pages.empty()) {
    articleId = L_NULL_ID;
    trace.OmitEnd();
    return false;
  }

  bool toRegister = false;
  trace.Guard(kPutHeaderFooterFailures, [&] {
    const HFPageEntry* newPage = FindLastNewPage(formatter, entry);
    // The present article stays. Registration is still due if a writable page of the entry shows a
    // different one.
    if (!newPage && !context.rebuildOld && articleId) {
      toRegister = ShowsAnother(formatter, entry, articleId);
      return trace.OmitEnd();
    }
    // Of pages 3, 4 and 5 with only 4 new, 4 is the master; with none new it is 5.
    const HFPageEntry& master = newPage ? *newPage : *entry.pages.rbegin();
    // The emptied article is kept, so that its id can be handed to CreateGroupArticle below and
    // filled again. This has to come before the copying, or the old content would still be there
    // beside the new.
    if (articleId) RemoveDocHeaderFooter(formatter, articleId, context.virtualPage.physical, EmptiedArticle::Keep);

    MasterCopy copy(formatter, entry, master, context);
    const DFParaInfoMap paras = copy.CopyParagraphs();
    shape = copy.ShapeAreas();
    articleId = CreateGroupArticle(paras, context.virtualPage.logical, articleId,
                                   entry.isHeader ? L_GT_DOC_HEADER : L_GT_DOC_FOOTER);
    // Only a built article is registered: after a failure, or without an article, the pages would be registered
    // with an emptied article or with none, and a failed build would pass for a success.
    toRegister = !articleId.IsNull();
    // An article that is already listed keeps the master page it was first listed with.
    if (toRegister) formatter.m_hdrFootersToAdjust.try_emplace(articleId, master.pageId);
  });
  // Still false when an exception cut the build short, since the flag is set only after the last
  // building step.
  return toRegister;
}
