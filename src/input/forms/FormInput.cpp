#include "input/forms/FormInput.h"

#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Strings.h"
#include "input/CPage2NupaContext.h"
#include "input/forms/Lfr2Nupa.h"
#include "zontak/CPage.h"

namespace {

void RemoveChildrenOfType(NupaNode& node, NodeType type) {
  std::erase_if(node.m_list, [type](const NupaNodePtr& child) { return child.Is(type); });
}

void RemoveRecognisedContent(NupaPhysPage& page) {
  for (const NodeType type : {NodeType::PCell, NodeType::PFont, NodeType::PFrame, NodeType::PRuleLine, NodeType::PTable,
                              NodeType::PWordInfo, NodeType::PZone}) {
    RemoveChildrenOfType(page, type);
  }
  page.m_fontMap.clear();
  page.m_zonesByLogicalId.clear();
  page.m_letterArray.Free();
}

Ref<NupaPZone> CreatePageZone(NupaPhysPage& page, const Ref<NupaPImage>& image) {
  const auto zone = CreateChildNode<NupaPZone>(page);
  zone->m_zoneType = L_ZONE_FORM;
  zone->m_language = LANG_AUTO;
  zone->m_Origin = L_ZO_USER;
  zone->m_backgroundColor = L_C_DefBackground;
  zone->m_filter = FILTER_ALL;
  zone->m_pImage = image;
  zone->m_shape = page.m_shape;
  return zone;
}

// The page is touched only once the form has been read.
RECERR ReplaceByForm(NupaPhysPage& page, const Ref<NupaPImage>& image, const std::u16string& path) {
  const int32_t dpi = image->dpi;
  // The page's extent in the image's pixels: the image node of a converted page has no box of its own, and an extent
  // of 0 would squash the whole form onto the corner.
  const FormCoordSystem pixels{dpi, dpi, TwipsToPixels(page.m_PageSize.width, dpi),
                               TwipsToPixels(page.m_PageSize.height, dpi)};
  CLetterCont letters;
  CWZFormPage form(&letters, CWZFormPage::kNoZone);
  if (!form.Load(Utf8Str(path).c_str()) || !form.ConvertUnits(pixels)) return RECERR::UnexpectedException;
  form.AssignLetters(FormSource::File);

  RemoveRecognisedContent(page);
  const Ref<NupaPZone> zone = CreatePageZone(page, image);
  const PixelScale resolution{dpi, dpi};
  PFontContext fonts(&page, resolution);
  const RECERR result = ConvertFormPage(*zone, {form, FormSource::File, letters, fonts, resolution});
  zone->m_Range = {0, page.m_letterArray.Count()};
  return result;  // a conversion that failed on the way is not passed off as a success
}

}  // namespace

void ConvertFormZone(CPage2NupaContext& context, CZoneFormData& data, NupaPZone& zone) {
  const auto* form = dynamic_cast<const CWZFormPage*>(&data);
  if (!form) return;
  const LetterArray& letters = context.physPage->m_letterArray;
  const int32_t firstNew = letters.Count();
  const _LS_COUNTRANGE own = zone.m_Range;
  // After a failure the letters that were made must still be put in their place.
  ConvertFormPage(
      zone, {*form, FormSource::Zone, context.page.Letters(), context.fonts, context.resolution, context.letterBase});
  const int32_t added = letters.Count() - firstNew;
  MoveLastLetters(*context.pageHeader, firstNew, own.high);
  zone.m_Range = {own.low, own.high + added};
  context.letterBase += added;
}

RECERR ReadFormIntoPage(NupaPageHeader& header, const std::u16string& path) {
  const Ref<NupaPImage> image = header.m_physPage ? FindPageImageNode(*header.m_physPage) : nullptr;
  if (path.empty() || !image) return RECERR::InvalidArgument;
  try {
    return ReplaceByForm(*header.m_physPage, image, path);
  } catch (RECERR code) {
    return code;
  } catch (...) {
    return RECERR::UnexpectedException;
  }
}
