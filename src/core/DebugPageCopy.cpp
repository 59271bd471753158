/*
 * Names the debug outputs of a run and writes a page and its image under those names.
 * InitImagePath stores the image's path in the settings; SaveDebugPageCopy builds both file names
 * on the stem of that path, and points the image node at the new image file while the page is
 * saved.
 */
#include "core/DebugPageCopy.h"

#include <cstdlib>
#include <filesystem>

#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Util/GuardedStep.h"
#include "core/PageLog.h"
#include "dibrel/Format.h"
#include "zontak/Images.h"

namespace {

// Lets the image node refer to another file for a scope.
class ScopedImageFile {
 public:
  ScopedImageFile(NupaPImage& image, std::u16string path)
      : m_image(image),
        m_fileName(std::exchange(image.m_ImageFileName, std::move(path))),
        m_pageNumber(std::exchange(image.m_PageNumber, 0)),
        m_appPageId(std::exchange(image.m_appPageId, 0)) {}
  ScopedImageFile(const ScopedImageFile&) = delete;
  ~ScopedImageFile() {
    m_image.m_ImageFileName = std::move(m_fileName);
    m_image.m_PageNumber = m_pageNumber;
    m_image.m_appPageId = m_appPageId;
  }

 private:
  NupaPImage& m_image;
  std::u16string m_fileName;
  int32_t m_pageNumber;
  int32_t m_appPageId;
};

NupaPImage::Source FindImageSource(const NupaPImage* image) {
  NupaPImage::Source source = image ? image->GetImageFileName() : NupaPImage::Source{};
  if (!source.fileName.empty()) return source;
  source.fileName = Utf8toUtf16(TextOrEmpty(std::getenv("ORIGINALIMAGENAME")));
  // The name now comes from the environment; a page number that the image source left at 0 is
  // replaced by the image's page id.
  if (source.pageNumber == 0 && image) source.pageNumber = image->m_appPageId;
  return source;
}

// Saving gives the tree the ids of the file, but the run goes on with the page that the header stood for.
void SaveCopy(NupaPageHeader& header, const std::u16string& path) {
  const LS_OBJID page = header.m_ownID;
  header.SaveToNewPageFile(path);
  header.ClearStoreIds();
  header.m_ownID = page;
}

}  // namespace

void InitImagePath(FormatterSettingImpl& settings, const NupaPImage* image) {
  GuardedStep(kWorkflowLog, settings, "PageFormatterImpl::InitImagePath!", [&] {
    PageDebugSetting& debug = settings.m_debug;
    // A path that is already set keeps its page number too: the two change only together.
    if (!debug.imagePath.Get().empty()) return;
    const NupaPImage::Source source = FindImageSource(image);
    if (source.fileName.empty()) return;
    debug.imagePath = source.fileName;
    debug.pageNumber = source.pageNumber;
  });
}

void SaveDebugPageCopy(const PageDebugSetting& debug, NupaPageHeader& header, NupaPImage* image) {
  const std::string directory = Utf8Str(debug.savePhysPage.Get());
  if (directory.empty()) return;
  // With the directory "/dbg", the image "/in/scan.tif" and page id 3, the stem is "/dbg/scan" and
  // the page goes to "/dbg/scan_LP_3.lff".
  const std::string stem = (directory / std::filesystem::path(Utf8Str(debug.imagePath.Get())).stem()).string();
  const int32_t number = image ? image->m_appPageId : 0;
  const std::u16string pagePath = WideFormat("%s_LP_%d.lff", stem, number);
  if (!image) return SaveCopy(header, pagePath);

  const CPage* pixels = image->GetHImg();
  IMG_INFO info;
  kRecGetImgInfo(kGetSID(), pixels, IMAGEINDEX::Current, &info);
  // One flag picks both the extension and the format, so they agree. TIFF G4 holds black and white
  // only, so deeper images go to JPEG.
  const bool hasShades = info.bitsPerPixel > CImage::kBlackWhite;
  const std::u16string imagePath = WideFormat("%s_I_%d%s", stem, number, hasShades ? ".jpg" : ".tif");

  // Must stand before SaveCopy, which saves the page while the node names the new file. It sets
  // m_appPageId to 0, so the number was read earlier; the destructor puts the old values back,
  // also after a throw.
  const ScopedImageFile redirected(*image, imagePath);
  kRecSaveImgFW(kGetSID(), imagePath, hasShades ? IMF_FORMAT::Jpeg : IMF_FORMAT::TiffG4, pixels);
  SaveCopy(header, pagePath);
}
