/*
 * Lays a page out without detection, turning its physical zones straight into areas, groups,
 * paragraphs and text runs of a new logical page. PFMain runs one builder, which sets up the
 * shared font first, then places rule lines and frames, then the zones in their order. The steps
 * that need the whole page come last: sorting the body, marking pictures and deriving the margins
 * from what the zones left behind. ReadingPlacesOfZones makes the map with which PFMain can
 * restore a stored reading order.
 */
#include "core/simple/SimplePage.h"

#include <optional>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPFrame.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLPicture.h"
#include "ParaDetect/StoredPage.h"
#include "ReadOrder/order/KeepStoredReadingOrder.h"
#include "core/logpage/StartLogPage.h"
#include "core/logpage/ZoneAreas.h"
#include "core/simple/SimpleTable.h"
#include "dorvu/Page.h"

namespace {

constexpr int32_t kDefaultFontSize = 10 * kFontUnitsPerPoint;
// A run's size is ten times the recognised size, twice what the conversion from twips would give.
constexpr int32_t kRecognisedSizeFactor = 10;
constexpr char16_t kDefaultFontName[] = u"Times New Roman";

class SimplePageBuilder {
 public:
  // The content box starts inside out, left and top at the page's far edges, right and bottom at
  // 0, so that the first box joined to it sets all four sides. The header must already hold a
  // physical page.
  SimplePageBuilder(NupaPageHeader& header, const ZoneReadingPlaces& places)
      : m_places(places),
        m_header(header),
        m_physPage(*header.m_physPage),
        m_logPage(StartLogPage(header)),
        m_content{m_logPage->m_PageSize.width, m_logPage->m_PageSize.height, 0, 0} {}

  Ref<NupaLogPage> Build() {
    AddDefaultFont();
    const auto body = CreateChildNode<NupaLGroup>(*CreateChildNode<NupaLArticle>(*m_logPage));
    body->m_groupType = L_GT_BODY;
    AddRuleLinesAndFrames();
    const std::vector<Ref<NupaPZone>> zones = CollectNodes<NupaPZone>(m_physPage);
    for (const Ref<NupaPZone>& zone : zones) AddZone(zone, *body);
    // A document pass may have read the zones otherwise than in their order, a running footer last, say.
    if (!m_paraPlaces.empty()) KeepStoredReadingOrder(*body, [this](const NupaLPara& para) { return PlaceOf(para); });
    // Waits for the last zone, since a text zone may follow the picture that it overlaps.
    MarkOverlappedPictures();

    // On a page 12000 wide whose content spans 1000 to 11500, the left margin is 1000 and the
    // right one 12000 - 11500 = 500.
    const _LS_SIZE size = m_logPage->m_PageSize;
    m_logPage->m_Margin = {.top = m_content.top,
                           .bottom = size.height - m_content.bottom,
                           .right = size.width - m_content.right,
                           .left = m_content.left};
    if (!zones.empty()) m_header.m_pageState |= L_PS_PAGE_STYLES;
    m_header.m_pageState |= L_PS_PAGE_FORMATTED;
    return m_logPage;
  }

 private:
  // Must run before any zone is added, because SetRunFormat hands m_font to each run. The logical
  // and the physical page share the one default run.
  void AddDefaultFont() {
    m_font = CreateChildNode<NupaLFont>(*m_logPage);
    m_font->m_fontAttr.name = kDefaultFontName;
    const auto run = MakeNode<NupaTextRun>();
    SetRunFormat(*run, nullptr);
    m_logPage->m_default_TextRun = run;
    m_physPage.SetDefaultTextRun(run);
  }

  void AddRuleLinesAndFrames() {
    for (const Ref<NupaPRuleLine>& line : CollectNodes<NupaPRuleLine>(m_physPage)) {
      if (HasLength(*line)) CreateChildNode<NupaLRuleLine>(*m_logPage)->SetFromPRuleLine(*line);
    }
    // Frames widen the content box and so narrow the margins; rule lines do not.
    for (const Ref<NupaPFrame>& source : CollectNodes<NupaPFrame>(m_physPage)) {
      const auto frame = CreateChildNode<NupaLFramed>(*m_logPage);
      frame->SetFromPFrame(*source);
      frame->m_extraFrame = true;
      m_content = Union(m_content, frame->Box());
    }
  }

  void AddZone(const Ref<NupaPZone>& zone, NupaLGroup& body) {
    const auto area = CreateChildNode<NupaLArea>(*m_logPage);
    area->SetAttachedZone(zone);
    const auto group = CreateChildNode<NupaLGroup>(body);
    group->m_groupType = L_GT_AREA;
    body.AppendMember(group);
    // A table zone without a table leaves its group in the body without an area, and its box does
    // not count towards the margins.
    if (!FillArea(area, *zone)) return;

    group->m_area = area;
    m_content = Union(m_content, area->Box());
    const auto place = m_places.find(zone.get());
    for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(*area)) {
      CutIntoRuns(*para);
      // All cells of a table zone get the same place, that of the zone. A paragraph whose zone has
      // none stays out of the map, and PlaceOf then gives nullopt.
      if (place != m_places.end()) m_paraPlaces.emplace(para.get(), place->second);
    }
    group->AddAreaContent(area);
  }

  std::optional<size_t> PlaceOf(const NupaLPara& para) const {
    const auto found = m_paraPlaces.find(&para);
    return found == m_paraPlaces.end() ? std::nullopt : std::optional(found->second);
  }

  // False for a table zone without a table.
  bool FillArea(const Ref<NupaLArea>& area, const NupaPZone& zone) {
    if (area->IsPicture()) {
      const auto picture = CreateChildNode<NupaLPicture>(*area);
      picture->m_shape = picture->m_imageShape = zone.m_shape;
      picture->m_image = FindPageImageNode(m_physPage);
      m_pictureAreas.push_back(area);
      return true;
    }
    if (area->IsText()) {
      const auto para = CreateChildNode<NupaLPara>(*area);
      para->m_Range = zone.m_Range;
      para->m_shape = zone.m_shape;
    } else if (!BuildSimpleTable(*area, zone, m_physPage.m_letterArray)) {
      return false;
    }
    // Pictures have returned above, so only text and table areas set this state and enter the
    // shapes that pictures are tested against.
    m_header.m_pageState |= L_PS_HAS_TEXT;
    m_textShapes.AddNode(area->GetShapeByKind(ShapeKind::Layout), area);
    return true;
  }

  // Letters without a font stay in the run in which they stand.
  void CutIntoRuns(NupaLPara& para) const {
    const LetterArray& letters = m_physPage.m_letterArray;
    const auto [low, high] = para.m_Range;
    if (low == high) return;
    int32_t start = low;
    int32_t fontId = letters.Holds(low) ? letters[low].pFontLocalId : 0;
    // Font ids 3, 3, 0, 5, 5, 3 at positions 10 to 15 give the runs {10, 13} with font 3, {13, 15}
    // with font 5 and {15, 16} with font 3. If the first letter has id 0, the loop never starts
    // and the paragraph stays one run, whatever fonts follow.
    for (int32_t i = low + 1; fontId != 0 && i < high && letters.Holds(i); ++i) {
      const int32_t next = letters[i].pFontLocalId;
      if (next == 0 || next == fontId) continue;
      AddRun(para, {start, i}, fontId);
      start = i;
      fontId = next;
    }
    AddRun(para, {start, high}, fontId);
  }

  void AddRun(NupaLPara& para, _LS_COUNTRANGE range, int32_t fontId) const {
    const auto run = CreateChildNode<NupaTextRun>(para);
    run->m_Range = range;
    SetRunFormat(*run, m_physPage.FindPFont(fontId));
  }

  // Only size and boldness come from the measured font; the face is that of m_font. A null font
  // counts as all zeros, which gives the default size and no style. A letter size of 24 becomes 24
  // * 10 = 240.
  void SetRunFormat(NupaTextRun& run, const Ref<NupaPFont>& physicalFont) const {
    const _LS_PFONT measured = physicalFont ? physicalFont->m_pFont : _LS_PFONT{};
    NupaCharFormat& format = run.m_charFormat;
    run.m_font = m_font;
    format.set |= L_CF_FONTSIZE;
    format.fontSize = measured.highLetterSize != 0 ? measured.highLetterSize * kRecognisedSizeFactor : kDefaultFontSize;
    if (measured.boldness == 0) return;
    format.set |= L_CF_FONTSTYLE;
    format.fontStyle = L_FS_BOLD;
  }

  void MarkOverlappedPictures() {
    for (const Ref<NupaLArea>& area : m_pictureAreas) {
      if (!m_textShapes.FindOverlapping(area->m_shape, NupaNodeShapeObject::OverlapTest::Rectangles).empty()) {
        area->m_areaType |= LAT_OverlappedImage;
      }
    }
  }

  const ZoneReadingPlaces& m_places;
  std::map<const NupaLPara*, size_t> m_paraPlaces;  // those of the zones, for the paragraphs made of them
  NupaPageHeader& m_header;
  NupaPhysPage& m_physPage;
  Ref<NupaLogPage> m_logPage;
  Ref<NupaLFont> m_font;
  // Must stay declared after m_logPage, whose page size its starting value reads.
  tagRECT m_content;  // around the frames and areas so far
  NupaNodeShapeObject m_textShapes;
  std::vector<Ref<NupaLArea>> m_pictureAreas;
};

}  // namespace

Ref<NupaLogPage> PFMain(NupaPageHeader& header, const ZoneReadingPlaces& places) {
  return SimplePageBuilder(header, places).Build();
}

ZoneReadingPlaces ReadingPlacesOfZones(const NupaPhysPage& page, const StoredPage& stored) {
  ZoneReadingPlaces places;
  const LetterArray& letters = page.m_letterArray;
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(page)) {
    const std::optional<int32_t> first = letters.FirstShown(zone->m_Range);
    if (!first) continue;
    // A zone without a shown letter, or whose first one has no stored place, gets no entry. The
    // keys are plain pointers, so the map is of use only with this same page and while its zones
    // live.
    if (const std::optional<size_t> place = stored.PlaceOf(stored.LineOf(*first, *first))) {
      places.emplace(zone.get(), *place);
    }
  }
  return places;
}
