/*
 * Writes what recognition found on a page into files next to the given path, for debugging. All of
 * it runs inside one catch-all, so a failed dump is dropped in silence.
 */
#include "input/InputPageDump.h"

#include <filesystem>
#include <fstream>

#include "dibrel/Files.h"
#include "dibrel/Format.h"
#include "zontak/CPage.h"

namespace {

// For "scans/p1.tif" this is "scans/p1", to which each dump adds its own ending.
std::string MakeDumpBase(const std::string& path) { return std::filesystem::path(path).replace_extension().string(); }

void WritePageTextDump(const std::string& base, const CPage& page) {
  page.Letters().WriteText(base + "_text.txt", /*lineBreaks=*/true, /*boxes=*/false);

  const std::string binaryPath = base + "_text.dvu";
  std::ofstream file(binaryPath, std::ios::binary);
  if (!file) return;
  const bool written = page.Letters().Write(file);
  // Closing flushes the stream, so a late write error still shows in the check below, which
  // removes an incomplete file.
  file.close();
  if (!written || !file) std::filesystem::remove(binaryPath);
}

void WriteFormDumps(const std::string& base, const CPage& page) {
  for (int index = 0; index < page.OCRZoneCount(); ++index) {
    const CZone& zone = *page.OCRZone(index);
    if (zone.type == ZONETYPE::Form && zone.formData) OpenFile(StrFormat("%s_form%03d.txt", base, index), "w");
  }
}

}  // namespace

void DumpInputPage(const CPage& page, const std::string& path) {
  if (path.empty()) return;
  try {
    const std::string base = MakeDumpBase(path);
    WritePageTextDump(base, page);
    WriteFormDumps(base, page);
  } catch (...) {
    // A dump never stops the conversion.
  }
}
