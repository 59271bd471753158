// Decides which clusters of the whole-document style pass become which styles, and hands those to the paragraphs.
#pragma once

#include "DFormat/styles/StyleCreator.h"
#include "DFormat/styles/StyleSelector.h"

inline constexpr char kSimpleFormatterSource[] = "DFormat/CDocFormatterSimple";
inline constexpr TraceLog kSimpleFormatterTrace(TraceModule::DocFormatter, kSimpleFormatterSource);

class StyleAssignment {
 public:
  StyleAssignment(CLogDoc& document, StyleSelector& selector, std::vector<LS_OBJID> logicalPages);

  // Each takes a ranked clusterer of the selector, and does nothing for a type without styles of that kind. All the
  // character clusterers come first.
  void AssignCharStyles(DFStyleType type);
  void AssignParaStyles(DFStyleType type);
  // Last, with the logical document open: the paragraphs that continue each other.
  void SetLinkedParaStyles();

 private:
  template <class Work>
  void WithOpenDocument(Work work);

  void FindDefaultFormats();
  void SetPS(DFStyleType type, RankedParaClusterer& clusterer);
  CharRepr& ChooseCharRecord(const ParaRepr& record, DFStyleType type);
  void SetMemberParaStyle(ParaRepr& record, const DFStyleFinderParFormat2& member, CharRepr& charRecord,
                          AttributeForm form);
  LinkedParaInfo* FindLinked(LS_OBJID paraId);

  CLogDoc& m_logdoc;
  StyleSelector& m_selector;
  StyleCreator m_styleCreator;
  CharRepr m_defaultCharRepr;  // for a paragraph style without any text to go by
};
