/*
 * Moves a paragraph between the model and the store and adapts its format when its box or the
 * page's orientation changes. Load reads the attributes first, since the text range is needed to
 * place the runs, and then the children; links to a following paragraph wait until that one can be
 * found. Writing goes the same way, with runs stored as formats of letter ranges and not as
 * objects. In the model letters count from the start of the page, in the store from the start of
 * the paragraph, and LoadTextRuns and WriteTextRun convert between the two.
 */
#include "Nupa/logical/NupaLPara.h"

#include <algorithm>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/logical/NupaLParaStyle.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "dorvu/Area.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Table.h"

namespace {

// Text runs are missing here because they have no store object of their own; WriteTree passes them
// to WriteTextRun. A child type that is neither listed here nor a run is not written.
constexpr NodeTypeMask kWrittenChildTypes{NodeType::TextLine,  NodeType::FieldCode,   NodeType::CrossRef,
                                          NodeType::FormGroup, NodeType::CheckBox,    NodeType::CircleText,
                                          NodeType::InputLine, NodeType::FillGraphics};

// Throws for a parent that is no cell either.
bool IsInArea(const NupaNodePtr& parent) {
  if (!parent.Is(NodeType::Area) && !parent.Is(NodeType::Cell)) throw RECERR::InvalidObject;
  return parent.Is(NodeType::Area);
}

LS_OBJID AddPara(LS_OBJID parentId, bool inArea) { return inArea ? L_LAAddLPara(parentId) : L_LCAddLPara(parentId); }

// A range of 0 to 9 shifted by 200 becomes 200 to 209, and shifting by -200 undoes it.
_LS_COUNTRANGE Shifted(_LS_COUNTRANGE range, int32_t by) { return {range.low + by, range.high + by}; }

// True for a paragraph without runs too, as all_of is for an empty list. One run of another
// direction makes it false.
bool RunsLeftToRight(const NupaLPara& para) {
  return std::ranges::all_of(CollectNodesOfType(para, NodeType::TextRun),
                             [](const NupaNodePtr& run) { return run->GetTextDirection() == L_TD_LEFT_TO_RIGHT; });
}

// Alignments other than left and right, such as centred, read the same in a mirror and stay.
void MirrorFormat(NupaParaFormat& format) {
  if (format.alignment == L_ALIGN_LEFT) {
    format.alignment = L_ALIGN_RIGHT;
  } else if (format.alignment == L_ALIGN_RIGHT) {
    format.alignment = L_ALIGN_LEFT;
  }
  std::swap(format.leftIndent, format.rightIndent);
  // The flags have to follow the swapped values. If only the left indent was set, to 300, flipping
  // both bits leaves only the right one set, now with the 300. If both or neither are set, there
  // is nothing to swap.
  if (format.Has(L_PF_LEFTINDENT) != format.Has(L_PF_RIGHTINDENT)) format.set ^= L_PF_LEFTINDENT | L_PF_RIGHTINDENT;
}

}  // namespace

NupaLPara::NupaLPara() : m_pdShape(kEmptyUnion) { m_shape = m_pdShape; }

void NupaLPara::ReleaseReferences() {
  DropReferences();
  NupaNode::ReleaseReferences();
}

void NupaLPara::ClearLinks() {
  DropReferences();
  NupaNode::ClearLinks();
}

void NupaLPara::DropReferences() {
  m_para2Link.reset();
  m_firstLine.reset();
  m_lastLine.reset();
  m_paraStyle.reset();
  nextLspPara.reset();
  m_dropCapLine.reset();
}

// Takes the formatting only. The text range, the lines and the link to the next paragraph belong
// to the source's own text and are not copied here.
void NupaLPara::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  if (const Ref<NupaLPara> para = source.As<NupaLPara>()) {
    m_OrigFormat = para->m_OrigFormat;
    m_Format = para->m_Format;
    m_dParaAttrId = para->m_dParaAttrId;
    m_paraStyle = para->m_paraStyle;
  }
}

void NupaLPara::Load(const NupaLoadFilter& filter) {
  // Emptied before the open, so that a failed load leaves no ids of an earlier one.
  for (auto* ids : {&m_textElementIds, &m_fieldCodeIds, &m_crossRefIds}) ids->clear();
  NUPA_STORE_CALL(L_LPOpenLPara(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LPCloseLPara, m_ownID);
  RegisterInStorage();
  // Must come before LoadTextRuns, which adds m_Range.low to each range that it reads.
  LoadAttributes();
  LoadChildIds();
  LoadTextRuns();
  // The next paragraph may not be loaded yet, so LoadLinks has to run at a later point to find it.
  LoadLinksLater(*this);

  LoadAcceptedChildren(*this, m_textElementIds, filter);
  // The filter is asked once for the whole kind, and the ids stay in m_fieldCodeIds even if it
  // says no.
  if (FilterAccepts(filter, L_OT_LPARA, L_OT_LFIELDCODE)) {
    for (const TypedObjId& field : m_fieldCodeIds) LoadChild(*this, field, filter);
  }
  if (FilterAccepts(filter, L_OT_LPARA, L_OT_LCROSSREF)) {
    for (const TypedObjId& reference : m_crossRefIds) LoadChild(*this, reference, filter);
  }
}

void NupaLPara::LoadAttributes() {
  NUPA_STORE_CALL(L_LPGetTextRegion(m_ownID, &m_Range));
  // A paragraph can be loaded without a storage, in which case its range is not recorded.
  if (m_storage) m_storage->m_paraRanges.insert(m_Range);

  _LS_PARAGRAPHFORMAT origFormat;
  NUPA_STORE_CALL(L_LPGetOrigParFormat(m_ownID, &origFormat));
  m_OrigFormat = origFormat;
  _LS_PARAGRAPHFORMAT format;
  NUPA_STORE_CALL(L_LPGetParFormat(m_ownID, &format, L_FALSE));
  m_Format = format;

  NUPA_STORE_CALL(L_LPGetDParaAttrId(m_ownID, &m_dParaAttrId));
  LS_OBJID paraStyleId;
  NUPA_STORE_CALL(L_LPGetLParaStyle(m_ownID, &paraStyleId));
  // The style is looked up and not loaded, so styles have to be in the storage before the
  // paragraphs that use them.
  m_paraStyle = FindNodeInStorage(*this, paraStyleId).As<NupaLParaStyle>();

  m_shape = {};
  NUPA_LOAD_SHAPE(L_LPGetShape, m_ownID, m_shape);
  // Read back, so that a paragraph that is loaded and saved again keeps its band instead of storing an empty one.
  L_LPGetPixelRange(m_ownID, &pixtop, &pixbot);
}

void NupaLPara::LoadChildIds() {
  m_textElementIds = NUPA_STORE_CHILDREN(L_LPInitTextElementIterator, L_LPNextTextElement, m_ownID);
  m_fieldCodeIds = NUPA_STORE_CHILDREN(L_LPInitLFieldCodeIterator, L_LPNextLFieldCode, m_ownID);
  m_crossRefIds = NUPA_STORE_CHILDREN(L_LPInitLCrossRefIterator, L_LPNextLCrossRefId, m_ownID);
}

// The store counts the letters of a run from the start of its paragraph, the run itself from the start of the page.
void NupaLPara::LoadTextRuns() {
  NUPA_STORE_CALL(L_LPInitTextRunIterator(m_ownID));
  _LS_COUNTRANGE textRange;
  bool isTextRun = false;
  // Ends when the call fails as well as when it reports that there is no further run.
  while (NUPA_STORE_CALL(L_LPNextTextRun(m_ownID, &textRange, &isTextRun)) == RECERR::Ok && isTextRun) {
    _LS_CHARACTERFORMAT charFormat;
    LS_OBJID fontId;
    LS_OBJID charStyleId;
    // These calls are given the paragraph and no range: they tell about the run that the iterator
    // has just reached, so they must stay between two steps of it.
    NUPA_STORE_CALL(L_LPGetTextRunFormat(m_ownID, &charFormat, L_FALSE));
    NUPA_STORE_CALL(L_LPGetTextRunLFontId(m_ownID, &fontId, L_FALSE));
    NUPA_STORE_CALL(L_LPGetTextRunLCharStyle(m_ownID, &charStyleId));
    // In a paragraph that starts at letter 200, a stored range of 0 to 9 becomes 200 to 209.
    CreateChildNode<NupaTextRun>(*this)->Assign(Shifted(textRange, m_Range.low), charFormat, fontId, charStyleId);
  }
}

void NupaLPara::ReloadTextRuns() {
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(m_list)) UnlinkNode(run);
  // The other children are set aside while the new runs are made and then joined on behind them. A
  // run, a field and a run thus become the new runs followed by the field.
  NodeList others = std::exchange(m_list, {});
  LoadTextRuns();
  m_list.splice(m_list.end(), others);
}

void NupaLPara::LoadLinks() {
  LS_OBJID nextParaId;
  NUPA_STORE_CALL(L_LPGetNextLPara(m_ownID, &nextParaId));
  // A null id means that no paragraph follows, and m_para2Link is then left as it is.
  if (nextParaId) m_para2Link = FindNodeInStorage(*this, nextParaId).As<NupaLPara>();
}

void NupaLPara::WriteTree(LS_OBJID parentId, NodeType parentType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LPOpenLPara(m_ownID));
  } else if (!AdoptStoreObject(*this, AddPara(parentId, parentType == NodeType::Area))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LPCloseLPara, m_ownID);
  // Must come before the runs: it may reset m_Range, whose start WriteTextRun subtracts from their
  // ranges.
  WriteAttributes();
  for (const NupaNodePtr& child : m_list) {
    if (kWrittenChildTypes.Contains(child->GetType())) child->WriteTree(m_ownID, kType);
    if (const NupaTextRun* run = child->As<NupaTextRun>()) WriteTextRun(run);
  }
}

// The reverse of LoadTextRuns: a run at 200 to 209 in a paragraph that starts at 200 is stored as
// 0 to 9. Font and character style are passed by id, so they have to be in the store already; a
// run that lacks one makes no call for it.
void NupaLPara::WriteTextRun(const NupaTextRun* textRun) {
  const _LS_COUNTRANGE textRange = Shifted(textRun->m_Range, -m_Range.low);
  NUPA_STORE_CALL(L_LPSetCharFormat(m_ownID, textRange, textRun->m_charFormat));
  if (textRun->m_font) NUPA_STORE_CALL(L_LPSetFontId(m_ownID, textRange, textRun->m_font->m_ownID));
  if (textRun->m_charStyle) NUPA_STORE_CALL(L_LPSetLCharStyle(m_ownID, textRange, textRun->m_charStyle->m_ownID));
}

void NupaLPara::WriteAttributes() {
  // A negative start or an end before the start, such as 5 to 3, is replaced by the default range
  // before it reaches the store.
  if (m_Range.low < 0 || m_Range.high < m_Range.low) m_Range = {};
  NUPA_STORE_CALL(L_LPSetTextRegion(m_ownID, m_Range));
  NUPA_STORE_CALL(L_LPSetOrigParFormat(m_ownID, m_OrigFormat));
  NUPA_STORE_CALL(L_LPSetParFormat(m_ownID, m_Format));
  NUPA_STORE_CALL(L_LPSetDParaAttrId(m_ownID, m_dParaAttrId));
  // Not written for the default range, which includes a range that was reset above.
  if (m_Range != _LS_COUNTRANGE{}) NUPA_STORE_CALL(L_LPSetLParaStyle(m_ownID, IdOrNull(m_paraStyle)));
  // A following paragraph that is not stored yet has no id to link to, so the link is put off.
  // SaveLinks then returns at once and does its work when it is called again.
  if (m_para2Link && !m_para2Link->IsInStore()) SaveLinksLater(*this);
  SaveLinks();
  NUPA_STORE_CALL(L_LPSetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_LPSetPixelRange(m_ownID, pixtop, pixbot));
}

// Writes both directions, so that the store's next and previous entries agree. The following
// paragraph needs no save of its own for this.
void NupaLPara::SaveLinks() {
  if (!IdOrNull(m_para2Link)) return;
  NUPA_STORE_CALL(L_LPSetNextLPara(m_ownID, m_para2Link->m_ownID));
  NUPA_STORE_CALL(L_LPSetPrevLPara(m_para2Link->m_ownID, m_ownID));
}

RECERR NupaLPara::DeleteInStore() { return NUPA_STORE_CALL(L_LPDeleteLPara(m_ownID)); }

void NupaLPara::AddToStore(const NupaNodePtr& parent) {
  // Throws for an unfit parent before the store is touched.
  const bool inArea = IsInArea(parent);
  AdoptStoreObject(*this, AddPara(parent->m_ownID, inArea));
  L_LPCloseLPara(m_ownID);
}

void NupaLPara::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const auto insert = IsInArea(parent) ? L_LAInsertLPara : L_LCInsertLPara;
  AdoptStoreObject(*this, insert(parent->m_ownID, IdOrNull(sibling)));
  L_LPCloseLPara(m_ownID);
}

// Indent and left tabs grow together. With an indent of 200, a left tab at 1000 and a delta of 50
// they become 250 and 1050, so the tab stays 800 from the indent. Tabs of other alignments keep
// their position.
void NupaLPara::ExtendLeft(int32_t delta) {
  NupaNode::ExtendLeft(delta);
  m_Format.leftIndent += delta;
  for (_LS_TAB& tab : m_Format.EditTabs()) {
    if (tab.alignment == L_ALIGN_LEFT) tab.position += delta;
  }
}

void NupaLPara::ExtendRight(int32_t delta) {
  NupaNode::ExtendRight(delta);
  m_Format.rightIndent += delta;
}

// The space before the paragraph takes up the change, as the indents do at the sides.
void NupaLPara::ExtendTop(int32_t delta) {
  NupaNode::ExtendTop(delta);
  m_Format.spaceBefore += delta;
}

void NupaLPara::ExtendBottom(int32_t delta) {
  NupaNode::ExtendBottom(delta);
  m_Format.spaceAfter += delta;
}

void NupaLPara::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // A right-to-left page is formatted mirrored, so left-to-right text in it got its format the wrong way round.
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  // Tested before the base gets the turn, while m_orientation still tells how the paragraph was
  // formatted. A single run that is not left-to-right keeps the format as it is, and m_OrigFormat
  // is not mirrored in either case.
  if (applied == L_ROT_MIRRORED && m_orientation == L_ROT_MIRRORED && RunsLeftToRight(*this)) MirrorFormat(m_Format);
  NupaNode::ChangeOrientation(turn, pageSize);
  // m_pdShape is a field of this class, so it is turned here, with the turn worked out from the
  // earlier orientation.
  m_pdShape.RotateForTextDirection(applied, pageSize);
}

// The first two values are the edges left for the text after the container's insets and the
// indents; the third is where the first line starts. Without a container the result is empty.
ParaExtent NupaLPara::GetContainerExtent() const {
  const NupaNodePtr container = FindTextContainer(*this);
  if (!container) return {};
  const TextFlow flow = TextFlowOf(EffectiveDirection(*this), m_orientation);
  // Only horizontal text in an area follows the outline beside the paragraph, which may be
  // narrower than the area's box. Cells and other text directions use the whole box.
  const bool followsShape = flow.horizontal && container.Is(NodeType::Area);
  const LineExtent edges =
      flow.Along(followsShape ? RectsInLineWith(container->m_shape, Box(), flow) : container->Box());
  const LineExtent insets = ContainerInsets(*container, flow);
  // With edges at 1000 and 9000, insets of 100, indents of 300 and 200 and a first line offset of
  // -150, the text runs from 1400 to 8700 and the first line starts at 1250.
  const int32_t start = edges.start + insets.start + m_Format.leftIndent;
  return {start, edges.end - insets.end - m_Format.rightIndent, start + FirstLineOffset()};
}

// Without a first line, as after its reference was dropped, the middle of the box stands in for
// the baseline.
int32_t NupaLPara::GetFirstBaseline() const { return m_firstLine ? m_firstLine->m_BaseLine : CenterY(Box()); }

// Both tests are needed: a type whose flag is not set does not count, and a set flag can also say
// that there is no bullet.
bool NupaLPara::HasBullet() const { return m_Format.Has(L_PF_BULLETS) && m_Format.bullets.type != L_BULT_NONE; }

int32_t NupaLPara::FirstLineOffset() const {
  // A hanging indent of -360 and a bullet distance of 360 cancel out, so the text of the first
  // line starts level with the others.
  return m_Format.firstLineIndent + (HasBullet() ? m_Format.bullets.distance : 0);
}

// Asks the format alone, in the same two steps as HasBullet; whether m_dropCapLine is set plays no
// part.
bool NupaLPara::FormatHasDropCap() const { return m_Format.Has(L_PF_DROPCAP) && m_Format.dropCap.type != L_DROP_NONE; }
