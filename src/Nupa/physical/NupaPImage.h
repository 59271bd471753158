// The image that a page was recognised from: where its file is, and the way to its pixels in the kernel.
#pragma once

#include <memory>
#include <string>

#include "Nupa/base/NupaNode.h"

class CImage;
class CPage;

class NupaPImage : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PImage;
  static constexpr int32_t kUnknown = -1;

  struct Source {
    std::u16string fileName;
    int32_t pageNumber = kUnknown;
  };

  // The kernel page that holds the pixels: the recognised page, or else the one that the store lends. May be null.
  CPage* GetHImg() const;
  // The page stays the caller's and must outlive the node's use of it.
  void SetFromCPage(CPage& page);
  // Takes over the size, the resolution, the depth and the palette flag.
  void Describe(const CImage& image);

  // What the kernel page was loaded from. It is asked only once.
  const Source& GetImageFileName() const;
  void SetOrigImageFileName(std::u16string fileName, int32_t pageNumber) {
    m_source = {std::move(fileName), pageNumber};
  }

  NodeType GetType() const override { return kType; }
  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  // Always adds a new store image.
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  int32_t dpi = kUnknown;
  int32_t pixelDepth = kUnknown;
  bool m_palette = false;
  int32_t m_dpiY = kUnknown;
  tagSIZE m_pixelSize;
  std::shared_ptr<CPage> m_keptPage;  // holds the images of a page that has no file; the store shares it
  std::u16string m_ImageFileName;
  int32_t m_PageNumber = kUnknown;  // within that file
  int32_t m_appPageId = kUnknown;

 protected:
  ~NupaPImage() override { ReleaseHImg(); }

 private:
  void ReleaseHImg() const;

  mutable Source m_source;
  mutable CPage* m_hImg = nullptr;
  mutable LS_OBJID m_lender;  // the store image that `m_hImg` was fetched from
};
