// What the description of a ground-truth page says about its content and its image.

#include "Nupa/diag/GroundTruth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "dibrel/Settings.h"
#include "dorvu/Store.h"

namespace ground_truth {
namespace {

bool HasDrawnSide(const _LS_BORDER& border) {
  return IsDrawnLine(border.top) || IsDrawnLine(border.bottom) || IsDrawnLine(border.left) || IsDrawnLine(border.right);
}

// Walks the object and everything below it, depth first, and only ever sets flags. One category is
// shared by the whole walk, so no object clears what an earlier one has set.
void NoteFeatures(TypedObjId object, Writer::Category& category) {
  const std::vector<TypedObjId> content = ContentOf(object);
  switch (object.type) {
    case L_OT_LAREA:
      category.border |= HasDrawnSide(Read(L_LAGetBorder, object.id));
      break;
    case L_OT_LFRAMED:
      category.border |= HasDrawnSide(Read(L_LFRGetBorder, object.id));
      break;
    case L_OT_LMULTICOLUMN:
      // Rule lines among the children are not counted: column, rule line, column counts as 2 and
      // sets the flag, while a single column with a rule line leaves it alone.
      category.moreColumns |= std::ranges::count(content, L_OT_LCOLUMN, &TypedObjId::type) > 1;
      break;
    case L_OT_LTABLE:
      category.table = true;
      break;
    case L_OT_LPICTURE:
      category.picture = true;
      // A picture of one rectangle is regular; from the second rectangle on it counts as
      // irregular.
      category.irregularPicture |= Read(L_LPIGetShape, object.id).numberOfRects > 1;
      break;
    case L_OT_LPARA:
      category.dropCap |= Read(L_LPGetParFormat, object.id, true).dropCap.type != L_DROP_NONE;
      break;
    case L_OT_LRULELINE:
      category.ruleLine = true;
      break;
    default:
      break;
  }
  // ContentOf gives an empty list for leaves such as paragraphs and pictures, which ends the
  // recursion. Types without a case above, such as cells, still pass their content on here.
  for (const TypedObjId& child : content) NoteFeatures(child, category);
}

void DescribeImage(const CPage& image, Writer::Source& source) {
  kRecGetImgInfo(kGetSID(), &image, IMAGEINDEX::Current, &source.image);
  source.hasPalette = kRecIsImgPalette(&image, IMAGEINDEX::Current);
  ImgAskRotation(&image, &source.rotation);
  ImgAskSlope(&image, &source.slope);
}

// The page size is read before the image is looked for, so a page without an image still has it.
// Only the first image of the page is described.
void DescribeImageInStore(LS_OBJID physicalPage, Writer::Source& source) {
  const OpenedObject opened(physicalPage, L_PPGOpenLPhysicalPage, L_PPGCloseLPhysicalPage);
  source.pageSize = Read(L_PPGGetPageSize, physicalPage);
  const std::vector<TypedObjId> images = StoreChildren(physicalPage, L_PPGInitPImageIterator, L_PPGNextPImageId);
  const CPage* image = images.empty() ? nullptr : Read(L_PIGetOCRHImg, images.front().id);
  if (!image) return;
  // Created after the null check, so that an image is released only if one was obtained. Being
  // declared after the opened page, it is given back before the page is closed.
  const OpenedObject lent(images.front().id, L_PIReleaseOCRHImg);
  DescribeImage(*image, source);
  source.imagePath = image->GetPathName();
}

// The given path is taken only once its image has been read: an image that cannot be read leaves the defaults.
void DescribeImageFile(const char* path, Writer::Source& source) {
  const ScopedSettingsCollection settings;
  // The mode has to be set before the load, which takes its settings from the same collection.
  kRecSetImgConvMode(settings.Sid(), IMG_CONVERSION::AsStored);
  CPage* image = nullptr;
  if (Failed(kRecLoadImgFU8(settings.Sid(), path, &image))) return;
  // Owns the image from here on, so that it is freed on every way out, also when describing it
  // throws.
  const std::unique_ptr<CPage, decltype(&kRecFreeImg)> owner(image, kRecFreeImg);
  DescribeImage(*image, source);
  source.imagePath = path;
}

}  // namespace

// Goes down one level only; callers that want the whole tree recurse. A type without a case yields
// an empty list, so a leaf can be passed without asking first.
std::vector<TypedObjId> ContentOf(TypedObjId object) {
  const LS_OBJID id = object.id;
  switch (object.type) {
    case L_OT_LOGICALPAGE:
      return StoreChildren(id, L_LPGInitArealikeIterator, L_LPGNextArealikeId);
    case L_OT_LFRAMED:
      return StoreChildren(id, L_LFRInitLArealikeIterator, L_LFRNextLArealikeId);
    case L_OT_LMULTICOLUMN:
      return StoreChildren(id, L_LMCOLInitLArealikeIterator, L_LMCOLNextLArealikeId);
    case L_OT_LCOLUMN:
      return StoreChildren(id, L_LCOLInitLAreaIterator, L_LCOLNextLAreaId);
    case L_OT_LAREA:
      return StoreChildren(id, L_LAInitLParlikeIterator, L_LANextLParlikeId);
    case L_OT_LTABLE:
      return StoreChildren(id, L_LTInitLCellIterator, L_LTNextLCell);
    case L_OT_LCELL:
      return StoreChildren(id, L_LCInitLParalikeIterator, L_LCNextLParalikeId);
    case L_OT_LARTICLE:
      return StoreChildren(id, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
    case L_OT_LGROUP:
      return StoreChildren(id, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
    default:
      return {};
  }
}

Writer::Category CategoryOf(LS_OBJID page) {
  Writer::Category category;
  const uint32_t background = Read(L_PGGetBackgroundColor, page);
  // The default background and plain white both count as uncoloured.
  category.pageBackgroundColor = background != L_C_DefBackground && background != L_C_White;
  if (const LS_OBJID logicalPage = Read(L_PGGetLogicalPage, page)) {
    NoteFeatures({L_OT_LOGICALPAGE, logicalPage}, category);
  }
  return category;
}

Writer::Source SourceOf(LS_OBJID page, const char* imagePath) {
  Writer::Source source;
  try {
    // A given path decides the source: if its image cannot be read, the store's image is not tried
    // instead.
    if (imagePath) {
      DescribeImageFile(imagePath, source);
    } else if (const LS_OBJID physicalPage = Read(L_PGGetPhysicalPage, page)) {
      DescribeImageInStore(physicalPage, source);
    }
  } catch (...) {
    // The page is described with what was read so far.
  }
  // Runs after the try block, so the logical page's size replaces the one read from the physical
  // page. With an image path it is the only source of a page size, because DescribeImageFile sets
  // none.
  if (const LS_OBJID logicalPage = Read(L_PGGetLogicalPage, page))
    source.pageSize = Read(L_LPGGetPageSize, logicalPage);
  return source;
}

}  // namespace ground_truth
