// What the store keeps for the calls of dorvu/Image.h.
#pragma once

#include "dorvu/core/Record.h"

class CPage;

namespace dorvu {

struct ImageRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PIMAGE;

  std::u16string path;
  int32_t pageNumber = -1;
  int32_t appPageId = -1;
  _LS_IMGINFO info;

  std::shared_ptr<CPage> kernelPage;

  std::string packedPixels;  // as the file holds them; the kernel page, once there is one, is newer

  void PackPixels();
  void Fields(auto& archive) {
    PackPixels();
    archive(path, pageNumber, appPageId, info, packedPixels);
  }
};

}  // namespace dorvu
