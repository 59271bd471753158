// The layout detector of one page. It holds what the steps share; the steps themselves are free functions.
//
// `DetectLayout` organises the page's areas into frames, multi-columns and columns under one main frame. Paragraph
// detection follows, and then `DetectReadingOrder` on the same object.
#pragma once

#include <list>
#include <string_view>
#include <vector>

#include "Nupa/base/NupaNode.h"
#include "ReadOrder/order/KeepStoredReadingOrder.h"
#include "Util/LogSource.h"

class CFormatterHintMan;
class FormatterSettingImpl;

inline constexpr LogSource kRodLog{"ROD", "ReadOrder/ROD"};

// The columns of one multi-column, a shape for each.
using ColumnLayout = std::vector<NupaShape>;

class CROD {
 public:
  // The settings and the hint manager, which may be null, outlive the detector.
  CROD(const NupaNodePtr& pageHeader, const NodeList& textAreas, const NodeList& ignoreZones,
       FormatterSettingImpl* setting, CFormatterHintMan* hintMan = nullptr);
  CROD(const CROD&) = delete;
  CROD& operator=(const CROD&) = delete;

  // Reports the two progress steps before and after its work, and does nothing when the host stops it at the first.
  void DetectLayout(uint32_t firstStep, uint32_t lastStep);
  void DetectReadingOrder();

  // Moves the page's vertical rule lines between the columns of its multi-columns, where every gap has one.
  void InsertColumnSeparatorRuleLines();

  // --- Debugging; see Nupa/diag/Checkpoint.h. Without a node they take the logical page. ---

  void ShowCheckpoint(std::string_view name, const NupaNodePtr& shown = nullptr) const;
  void CheckCheckpoint(std::string_view name, const NupaNodePtr& checked = nullptr) const;
  // Shows the node, and checks the logical page.
  void Checkpoint(std::string_view name, const NupaNodePtr& shown = nullptr) const;

  Ref<NupaPageHeader> m_pageHeader;
  Ref<NupaPhysPage> m_physPage;
  Ref<NupaLogPage> m_logPage;
  _LE_ROTATION m_detectDirection = L_ROT_NONE;  // how the page is turned while it is analysed
  NodeList m_textAreas;
  NodeList m_ignoreZones;  // zones and rule lines that were kept out of the layout
  tagRECT m_pageRect;

  MANWIN* m_window = nullptr;
  MANWIN* m_savedWindow = nullptr;  // that of the upright page, while it is turned
  MANWIN* m_rotatedWindow = nullptr;
  FormatterSettingImpl* m_setting;

  NodeList m_spareNodes;
  NodeList m_headerNodes;
  NodeList m_footerNodes;
  NupaNodePtr m_lineNumberArea;

  // Of what the main frame took in, in square twips.
  double m_textAreaSum = 0.0;
  double m_pictureAreaSum = 0.0;
  double m_tableAreaSum = 0.0;
  double m_frameAreaSum = 0.0;

  std::list<ColumnLayout> m_columnConsolidationList;  // the multi-columns consolidated so far
  std::list<ColumnLayout> m_neighbourColumnShapes;    // those of the two pages before and after, in page order
  bool m_hasParagraphZones = false;                   // some zone has a section number
  CFormatterHintMan* m_hintMan;
  // Of a stored page that an earlier run formatted: where it read each of its paragraphs.
  StoredReadingPlace m_storedReadingPlace;
  // A stored page whose decisions the run keeps: each of its zones is an area that the run which stored it left apart
  // from the others, having joined into it the zones that it took in. No two are joined or merged into one.
  bool m_zonesAreStoredAreas = false;

  // The settings' switches, as far as this page allows them.
  bool m_detectLayoutTable = true;
  bool m_textOnImage = true;

 private:
  void RODMainWorkFlow();
};
