/*
 * Turns a file into recognised pages and gives them to a handler in file order. The first bytes
 * decide the route: images are loaded and recognised page by page, and anything else goes to the
 * hOCR reader, whose pages are not sent to the recogniser. An image page that cannot be loaded or
 * recognised ends the work with a `CommandError` that names it, after the earlier pages have been
 * handed over.
 */
#include "PageSource.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "CommandError.h"
#include "dibrel/Files.h"
#include "dibrel/Settings.h"
#include "recogniser/Recogniser.h"
#include "zontak/Hocr.h"
#include "zontak/Images.h"
#include "zontak/Recognition.h"

namespace {

using namespace std::string_view_literals;

// By the first bytes of PNG, JPEG and TIFF files.
bool IsImageFile(const std::string& path) {
  const UniqueFile file = OpenFile(path, "rb");
  char bytes[4];
  // The view covers only the bytes read, so an empty file matches nothing and goes on to the hOCR
  // reader.
  const std::string_view head(bytes, file ? std::fread(bytes, 1, sizeof bytes, file.get()) : 0);
  if (!file || std::ferror(file.get())) throw CommandError(path + ": " + std::strerror(errno));
  // The `sv` suffix keeps the zero bytes of the TIFF marks, where a plain C string would end.
  return head == "\x89PNG"sv || head.starts_with("\xFF\xD8"sv) || head == "II*\0"sv || head == "MM\0*"sv;
}

// The library stays loaded until the process ends.
void LoadRecogniser() {
  static void* library = nullptr;
  if (library) return;
  library = dlopen(MORVAT_RECOGNISER_LIBRARY, RTLD_LAZY);
  void* install = library ? dlsym(library, "InstallRecogniser") : nullptr;
  if (!install) throw CommandError(StrFormat("images cannot be read without the recogniser: %s", dlerror()));
  reinterpret_cast<decltype(&InstallRecogniser)>(install)("eng");
}

std::string PageName(const std::string& path, size_t index, bool isOnlyPage) {
  return isOnlyPage ? path : StrFormat("%s, page %d", path, index + 1);
}

void ReadImagePages(const std::string& path, const PageHandler& handle) {
  int count = 0;
  if (Failed(kRecGetImgFilePageCount(path, &count)) || count < 1) throw CommandError(path + ": not a readable image");
  for (int index = 0; index < count; ++index) {
    const std::string name = PageName(path, index, count == 1);
    const std::shared_ptr<CPage> page = LoadImagePage(Utf8toUtf16(path).c_str(), index);
    if (!page) throw CommandError(name + ": not a readable image");
    // Comes after the page is loaded, so an unreadable image is reported as such even where the
    // recogniser is absent.
    LoadRecogniser();
    const RECERR result = kRecRecognizeU8(kGetSID(), page.get());
    if (Failed(result)) throw CommandError(name + ": cannot be recognised", result);
    handle(*page, name);
  }
}

// A page is handed over once the next one has been read, which tells whether the file has several.
void ReadHocrPages(const std::string& path, const PageHandler& handle) {
  HocrFile file(path);
  std::optional<CPage> page = file.NextPage();
  for (size_t index = 0; page; ++index) {
    std::optional<CPage> next = file.NextPage();
    // The last of three pages has no successor either, so the index is tested too: it is named
    // "page 3".
    handle(*page, PageName(path, index, index == 0 && !next));
    page = std::move(next);
  }
}

}  // namespace

void ReadPages(const std::string& path, const PageHandler& handle) {
  if (IsImageFile(path)) return ReadImagePages(path, handle);
  ReadHocrPages(path, handle);
}

std::shared_ptr<CPage> LoadImagePage(const char16_t* path, int32_t pageNumber) {
  CPage* page = nullptr;
  if (Failed(kRecLoadImgFU8(kGetSID(), Utf8Str(path), &page, pageNumber))) return nullptr;
  // The last owner to let go frees the page through `kRecFreeImg`.
  return {page, kRecFreeImg};
}
