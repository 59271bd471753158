// Every kind of record, for the code that makes one from its type code.
#pragma once

#include "dorvu/records/Area.h"
#include "dorvu/records/Article.h"
#include "dorvu/records/Column.h"
#include "dorvu/records/CrossRef.h"
#include "dorvu/records/Document.h"
#include "dorvu/records/DocumentStyles.h"
#include "dorvu/records/FieldCode.h"
#include "dorvu/records/FormFields.h"
#include "dorvu/records/FormGroup.h"
#include "dorvu/records/Frame.h"
#include "dorvu/records/Group.h"
#include "dorvu/records/HeaderFooter.h"
#include "dorvu/records/Image.h"
#include "dorvu/records/LogicalPage.h"
#include "dorvu/records/MultiColumn.h"
#include "dorvu/records/Page.h"
#include "dorvu/records/Paragraph.h"
#include "dorvu/records/PhysicalFont.h"
#include "dorvu/records/PhysicalFrame.h"
#include "dorvu/records/PhysicalPage.h"
#include "dorvu/records/PhysicalRuleLine.h"
#include "dorvu/records/PhysicalTable.h"
#include "dorvu/records/Picture.h"
#include "dorvu/records/RuleLine.h"
#include "dorvu/records/Storage.h"
#include "dorvu/records/Styles.h"
#include "dorvu/records/Table.h"
#include "dorvu/records/TextLine.h"
#include "dorvu/records/WordInfo.h"
#include "dorvu/records/Zone.h"

namespace dorvu {

// The list that links type codes to record types. A kind that is left out makes Visit return
// false: TransferFields would then write no fields for it, and ReadObject would refuse the file.
// Each `kType` may occur only once, as the first match wins.
template <class... Records>
struct RecordTypes {
  // Calls `visit` with the std::type_identity of the record of that type. False if there is none.
  static bool Visit(L_OBJTYPE type, auto visit) {
    // The fold over || stops at the first match, and the comma turns whatever `visit` returns into
    // true. Example: for L_OT_LARTICLE, AreaRecord fails the test, ArticleRecord matches and is
    // visited, and the rest are not tested. `visit` is compiled for every record in the list, so
    // it must accept each of them, even those that a caller never expects.
    return ((Records::kType == type && (visit(std::type_identity<Records>()), true)) || ...);
  }
};

using AllRecords =
    RecordTypes<AreaRecord, ArticleRecord, CellRecord, CharStyleRecord, CheckBoxRecord, CircleTextRecord, ColumnRecord,
                CrossRefRecord, DocCharStyleRecord, DocFontRecord, DocParaAttrRecord, DocParaStyleRecord,
                DocumentRecord, FieldCodeRecord, FillGraphicsRecord, FontRecord, FormGroupRecord, FrameRecord,
                GroupRecord, HeaderFooterRecord, ImageRecord, InputLineRecord, LogicalPageRecord, MultiColumnRecord,
                PageRecord, ParaStyleRecord, ParagraphRecord, PhysicalCellRecord, PhysicalFontRecord,
                PhysicalFrameRecord, PhysicalPageRecord, PhysicalRuleLineRecord, PhysicalTableRecord, PictureRecord,
                RuleLineRecord, StorageRecord, TableRecord, TextLineRecord, WordInfoRecord, ZoneRecord>;

}  // namespace dorvu
