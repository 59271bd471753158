// Turns ranked clusters into styles of the document and of its pages, and gives paragraphs those styles. Styles are
// known by their names: a later record of the same name takes the style over.
#pragma once

#include <map>
#include <vector>

#include "DFormat/core/ObjIds.h"
#include "DFormat/styles/DFStyleType.h"
#include "DFormat/styles/RankedClusterer.h"

class CLogDoc;
class DFReporter;

// What a paragraph's attribute holds beside its style.
enum class AttributeForm {
  Additions,    // the fields that the style does not set
  Differences,  // also those in which the paragraph differs
};

class StyleCreator {
 public:
  // Each of the logical pages gets a copy of every paragraph style.
  StyleCreator(CLogDoc& document, std::vector<LS_OBJID> logicalPages)
      : m_logdoc(document), m_logicalPages(std::move(logicalPages)) {}

  // Both do nothing for a record that has its style. The second logs a failure and returns.
  void CreateCharStyle(CharRepr& charRepr, DFStyleType type, const std::u16string& name);
  void CreateParaStyle(ParaRepr& paraRepr, CharRepr& charRepr, DFStyleType type, int32_t clusterNumber);

  // A record whose style could not be made leaves the paragraph as it is.
  void AssignParaAttr(const ParaRepr& paraRepr, const DFStyleFinderParFormat2& para, AttributeForm form);

 private:
  void WriteDParaStyle(ParaRepr& paraRepr, CharRepr& charRepr, DFStyleType type);
  void FindOrCreateLStyles(const ParaRepr& paraRepr, const CharRepr& charRepr);
  void MirrorOnPage(const DFReporter& caller, LS_OBJID page, const ParaRepr& paraRepr, const CharRepr& charRepr);
  // The page's style that the paragraph got; null when the page has none.
  LS_OBJID SetLStyle(LS_OBJID paraId, LS_OBJID page, LS_OBJID dParaStyleId);

  CLogDoc& m_logdoc;
  std::vector<LS_OBJID> m_logicalPages;
  std::map<ObjIdPair, LS_OBJID> m_pageToLParaStyleId;  // by logical page and document style
};

// The format of the paragraph's attribute. What was kept out of the clustering always comes from the paragraph.
NupaParaFormat ParaAttributeFormat(const DFStyleFinderParFormat2& para, const NupaParaFormat& style,
                                   AttributeForm form);
