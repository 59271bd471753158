#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/form/NupaLCheckBox.h"
#include "Nupa/form/NupaLCircleText.h"
#include "Nupa/form/NupaLFillGraphics.h"
#include "Nupa/form/NupaLFormGroup.h"
#include "Nupa/form/NupaLInputLine.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLColumn.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "Nupa/logical/NupaDFont.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "Nupa/logical/NupaLArticle.h"
#include "Nupa/logical/NupaLCharStyle.h"
#include "Nupa/logical/NupaLCrossRef.h"
#include "Nupa/logical/NupaLFieldCode.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLParaStyle.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogDoc.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPFrame.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/physical/NupaWord.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"

namespace {

template <class... Classes>
NupaNodePtr CreateOneOf(NodeType type) {
  static_assert(sizeof...(Classes) == kNodeTypeCount - 1, "every type code needs its class");
  NupaNodePtr node;
  if (!((type == Classes::kType && (node = MakeNode<Classes>())) || ...)) throw RECERR::NotSupported;
  return node;
}

}  // namespace

NupaNodePtr CreateNupaNode(NodeType type) {
  return CreateOneOf<NupaPageHeader, NupaPhysPage, NupaPFrame, NupaPFont, NupaPWordInfo, NupaWord, NupaPImage,
                     NupaPRuleLine, NupaPZone, NupaPTable, NupaPCell, NupaLArea, NupaLColumn, NupaLMultiColumn,
                     NupaLFramed, NupaLRuleLine, NupaLTable, NupaLPicture, NupaLCell, NupaLFormGroup, NupaLCheckBox,
                     NupaLCircleText, NupaLInputLine, NupaLFillGraphics, NupaLogPage, NupaLPara, NupaLParaStyle,
                     NupaLCharStyle, NupaLArticle, NupaLGroup, NupaLFont, NupaLTextLine, NupaLFieldCode, NupaLCrossRef,
                     NupaDFont, NupaDCharStyle, NupaDParaStyle, NupaDParaAttr, NupaDHdrFooter, NupaLogDoc, NupaTextRun>(
      type);
}
