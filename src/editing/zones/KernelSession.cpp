/*
 * Holds the two kernel images of a page image open, puts zones on the kernel page, runs
 * recognition, and wraps the nodes made of a kernel page. The session clears the page's zones when
 * it starts and when it ends. InsertZone has to come before Recognize, and it converts shapes with
 * the resolution that the constructor has read.
 */
#include "editing/zones/KernelSession.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Util/LogSource.h"
#include "dibrel/Format.h"
#include "dorvu/Conversions.h"
#include "dorvu/Image.h"
#include "input/CPage2Nupa.h"
#include "zontak/Images.h"
#include "zontak/Recognition.h"

namespace {

constexpr LogSource kLog{"RTPF", "KernelSession"};

// Without those that are thinner than a pixel.
std::vector<tagRECT> RectsInPixels(const NupaShape& shape, PixelScale resolution) {
  std::vector<tagRECT> rects;
  // A shape with one rectangle or none is represented by its bounding box.
  for (const tagRECT& rect : shape.rects.size() > 1 ? shape.rects : std::vector{shape.boundingRect}) {
    if (const tagRECT pixels = resolution.ToPixels(rect); HasSurface(pixels)) rects.push_back(pixels);
  }
  return rects;
}

}  // namespace

TemporaryPage::TemporaryPage(CPage& page) : m_header(CPage2NupaDefault(page)) {}

TemporaryPage::~TemporaryPage() {
  if (m_header) m_header->ReleaseReferences();
}

NupaPhysPage* TemporaryPage::Find() const { return m_header ? m_header->m_physPage.get() : nullptr; }

NupaPhysPage& TemporaryPage::Physical() const {
  // A failure, as one of the recognition itself: taking over nothing would leave the zone empty and report it read.
  if (NupaPhysPage* physical = Find()) return *physical;
  throw RECERR::ConversionFailed;
}

KernelSession::KernelSession(const CRTPageFormatter& editor, const Ref<NupaPImage>& image)
    : m_progress(editor, m_settings.Sid()) {
  if (!image) throw RECERR::NoImage;
  CPage* pixels = nullptr;
  ThrowUnlessOk(L_PIGetHImg(image->m_ownID, &pixels));
  // Held at once, so that a throw further down still releases it: the session's destructor does
  // not run when its constructor fails, but those of its finished members do.
  m_image.emplace(image->m_ownID, L_PIReleaseHImg);
  ThrowUnlessOk(L_PIGetOCRHImg(image->m_ownID, &m_page));
  m_ocrImage.emplace(image->m_ownID, L_PIReleaseOCRHImg);

  kRecDeleteAllZones(m_page);
  IMG_INFO info;
  ThrowUnlessOk(kRecGetImgInfo(Sid(), m_page, IMAGEINDEX::BlackWhite, &info));
  m_resolution = {info.dpiX, info.dpiY};
}

// The body runs while the page is still held; after it the members go in reverse order, the OCR
// image before the image opened first.
KernelSession::~KernelSession() { kRecDeleteAllZones(m_page); }

int KernelSession::InsertZone(const NupaShape& shape, _LE_ZONETYPE type, const RecognitionValues& values) {
  // Without a zone the kernel would read the whole page.
  const std::vector<tagRECT> rects = RectsInPixels(shape, m_resolution);
  if (rects.empty()) throw RECERR::InvalidParameter;

  int32_t kernelType = 0;
  L_ConvertDorvuZoneType2OcrZoneType(type, nullptr, &kernelType);
  kRecInsertZone(m_page, {.rect = rects.front(),
                          .type = static_cast<ZONETYPE>(kernelType),
                          .fillingMethod = values.fillingMethod,
                          .recognitionModule = values.recognitionModule,
                          .filter = static_cast<int32_t>(values.filter)});
  // The call names no zone, so it has to follow the insertion of the zone that these rectangles
  // extend.
  for (const tagRECT& rect : std::span(rects).subspan(1)) kRecAddZoneRect(m_page, rect);

  // The new zone is taken to be the last one: the first on the page gives a count of 1 and so the
  // index 0.
  int count = 0;
  kRecGetZoneCount(m_page, &count);
  m_page->SetUserZoneZflags(count - 1, CZone::kUserMade, true);
  return count - 1;
}

RECERR KernelSession::Recognize(uint32_t pageDescription) {
  kRecSetPageDescription(Sid(), pageDescription);
  const RECERR code = kRecRecognizeU8(Sid(), m_page);
  if (code != RECERR::Ok) kLog.Log(StrFormat("Error in kRecRecognize: %x", ResultValue(code)));
  return code;
}
