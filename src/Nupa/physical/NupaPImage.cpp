/*
 * Finds the kernel page behind an image node and keeps the image's description in step with the
 * store. The page may come from the caller, from a kept page that the node shares, or on loan from
 * the store, and only a loan has to be given back. The lender's id is remembered separately from
 * the node's own, because writing the node gives it a new store image. The file name of the kernel
 * page is looked up on demand and goes through the same search for a page.
 */
#include "Nupa/physical/NupaPImage.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "dibrel/Strings.h"
#include "dorvu/Image.h"
#include "dorvu/Object.h"
#include "dorvu/PhysicalPage.h"
#include "zontak/CPage.h"

CPage* NupaPImage::GetHImg() const {
  // A lent page goes with its store image, and saving over a page deletes that.
  if (m_lender && !L_IsValidObj(m_lender)) ReleaseHImg();
  // The kept page is returned without entering `m_hImg`, so ReleaseHImg does not touch it. A page
  // already in `m_hImg` goes first.
  if (!m_hImg && m_keptPage) return m_keptPage.get();
  if (!m_hImg && IsInStore()) {
    const RECERR result = L_PIGetHImg(m_ownID, &m_hImg);
    // A page read from recognised text, as from hOCR, has no pixels and names no file to load them from: that the store
    // has none for it is no failure, and a record of it on every run would bury those that are.
    const bool neverHadOne = result == RECERR::NoImage && m_ImageFileName.empty();
    if (!neverHadOne) LogStoreResult(result, NUPA_CALL_SITE("L_PIGetHImg(m_ownID, &m_hImg)"));
    if (m_hImg) m_lender = m_ownID;
  }
  return m_hImg;
}

// Only a page with a lender goes back to the store. One set by SetFromCPage has none, and its
// pointer is simply forgotten.
void NupaPImage::ReleaseHImg() const {
  if (m_lender) L_PIReleaseHImg(m_lender);
  m_lender = L_NULL_ID;
  m_hImg = nullptr;
}

void NupaPImage::SetFromCPage(CPage& page) {
  // Any loan must end first. Otherwise `m_lender` would stay set beside the caller's page, and a
  // later release would treat that page as lent.
  ReleaseHImg();
  m_hImg = &page;
  if (!page.GetPathName().empty()) m_ImageFileName = Utf8toUtf16(page.GetPathName());
  // An unknown page number becomes 0 here, while a page without a path leaves the earlier file
  // name in place.
  m_PageNumber = page.GetPage() == kUnknown ? 0 : page.GetPage();
  m_appPageId = 0;

  const CImage* image = page.GetImage(IMAGEINDEX::Current);
  // Black and white stands in when there is no current image. With neither, the old description
  // stays.
  if (!image) image = page.GetImage(IMAGEINDEX::BlackWhite);
  if (image) Describe(*image);
}

void NupaPImage::Describe(const CImage& image) {
  dpi = image.dpiX;
  m_dpiY = image.dpiY;
  m_pixelSize = {image.width, image.height};
  pixelDepth = image.bitsPerPixel;
  m_palette = image.IsPalette();
}

const NupaPImage::Source& NupaPImage::GetImageFileName() const {
  // Only a name that is not empty ends the search: an empty result is looked up again on the next
  // call. A name given through SetOrigImageFileName is returned as it is.
  if (m_source.fileName.empty()) {
    const CPage* page = GetHImg();
    const bool named = page && !page->GetPathName().empty();
    m_source = named ? Source{Utf8toUtf16(page->GetPathName()), page->GetPage()} : Source{};
  }
  return m_source;
}

void NupaPImage::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_PIOpenImage(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PICloseImage, m_ownID);
  RegisterInStorage();

  const char16_t* imgFileName = nullptr;
  if (Succeeded(NUPA_STORE_CALL(L_PIGetFileImage(m_ownID, &imgFileName, &m_PageNumber)))) {
    m_ImageFileName = TextOrEmpty(imgFileName);
  }
  NUPA_STORE_CALL(L_PIGetAppPageId(m_ownID, &m_appPageId));
  NUPA_STORE_CALL(L_PIGetAttachedHImg(m_ownID, &m_keptPage));
  _LS_IMGINFO imgInfo;
  // Without this information the resolution, size, depth and palette flag keep the values they
  // had.
  if (Failed(NUPA_STORE_CALL(L_PIGetImgInfo(m_ownID, &imgInfo)))) return;
  dpi = imgInfo.dpi.cx;
  m_dpiY = imgInfo.dpi.cy;
  m_pixelSize = imgInfo.size;
  pixelDepth = imgInfo.bitsPerPixel;
  m_palette = imgInfo.isPalette;
}

void NupaPImage::WriteTree(LS_OBJID parentId, NodeType) {
  AdoptStoreObject(*this, L_PPGAddPImage(parentId));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PICloseImage, m_ownID);

  NUPA_STORE_CALL(L_PISetFileImage(m_ownID, m_ImageFileName.c_str(), m_PageNumber));
  NUPA_STORE_CALL(L_PISetAppPageId(m_ownID, m_appPageId));
  if (m_keptPage) NUPA_STORE_CALL(L_PIAttachHImg(m_ownID, m_keptPage));
  // An unknown resolution means that the image was not described, so size, depth and palette flag
  // are not written either.
  if (dpi == kUnknown) return;
  // The store never opens the image file to find this out.
  _LS_IMGINFO imgInfo;
  imgInfo.size = m_pixelSize;
  // An unknown vertical resolution takes the horizontal one: 300 and kUnknown are stored as 300 by
  // 300.
  imgInfo.dpi = {dpi, m_dpiY == kUnknown ? dpi : m_dpiY};
  imgInfo.bitsPerPixel = static_cast<uint16_t>(pixelDepth);
  imgInfo.isPalette = m_palette;
  NUPA_STORE_CALL(L_PISetImgInfo(m_ownID, imgInfo));
}

void NupaPImage::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaPImage> image = source.As<NupaPImage>();
  if (!image) return;
  dpi = image->dpi;
  m_dpiY = image->m_dpiY;
  m_pixelSize = image->m_pixelSize;
  // The copy shares the kept page. It does not take over `m_hImg` or `m_lender`, so a loan is
  // returned only by the node that fetched it.
  m_keptPage = image->m_keptPage;
  pixelDepth = image->pixelDepth;
  m_palette = image->m_palette;
  m_ImageFileName = image->m_ImageFileName;
  m_PageNumber = image->m_PageNumber;
  m_appPageId = image->m_appPageId;
}

void NupaPImage::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  NupaNode::DumpXmlData(writer, setting);

  const XmlElement data(writer, "DorvuData");
  writer.AddAttribute("dpi", dpi);
  writer.AddAttribute("pixelDepth", pixelDepth);
  writer.AddAttribute("ImageFileName", m_ImageFileName);
  writer.AddAttribute("PageNumber", m_PageNumber);
  writer.AddAttribute("appPageId", m_appPageId);
  // This can borrow the page from the store, so even a dump may leave the node holding a loan.
  writer.AddAttribute("origImgName", GetImageFileName().fileName);
}
