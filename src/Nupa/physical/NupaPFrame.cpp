/*
 * Moves a frame's shape, border, background colour and frame type between the node and its store
 * object, and carries the nested frames along. Loading and writing both open the store object,
 * leave early if the node is not in the store, and have a guard close it on the way out. Nested
 * frames are handled while their parent is still open. Copying, turning and dumping work on the
 * fields in memory alone.
 */
#include "Nupa/physical/NupaPFrame.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/geometry/Orientation.h"
#include "Util/NodeSettings.h"
#include "dibrel/Files.h"
#include "dorvu/Names.h"
#include "dorvu/PhysicalFrame.h"
#include "dorvu/PhysicalPage.h"

int NupaPFrame::CountChildFrames() const { return CountChildrenOfType(*this, kType); }

void NupaPFrame::Load(const NupaLoadFilter& filter) {
  NUPA_STORE_CALL(L_PFROpenPFrame(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PFRClosePFrame, m_ownID);
  RegisterInStorage();

  NUPA_LOAD_SHAPE(L_PFRGetShape, m_ownID, m_shape);
  NUPA_STORE_CALL(L_PFRGetBorder(m_ownID, &m_border));
  // A line type outside the range from L_LINE_NONE to L_LINE_DOTTED counts as no line, so that
  // HasDecoration does not report a border for it.
  for (_LS_LINEATTR* side : {&m_border.top, &m_border.bottom, &m_border.left, &m_border.right}) {
    if (side->type < L_LINE_NONE || side->type > L_LINE_DOTTED) side->type = L_LINE_NONE;
  }
  NUPA_STORE_CALL(L_PFRGetBackgroundColor(m_ownID, &m_backgroundColor));
  NUPA_STORE_CALL(L_PFRGetFrameType(m_ownID, &m_frameType));

  // The frame's own attributes are loaded by now. The filter decides only about nested frames, and
  // both checks must pass for them.
  if (!FilterAccepts(filter, L_OT_PFRAME) || !FilterAccepts(filter, L_OT_PFRAME, L_OT_PFRAME)) return;
  for (const TypedObjId& nested : NUPA_STORE_CHILDREN(L_PFRInitPFrameIterator, L_PFRNextPFrameId, m_ownID)) {
    LoadChild(*this, nested, filter);
  }
}

void NupaPFrame::WriteTree(LS_OBJID parentId, NodeType parentType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_PFROpenPFrame(m_ownID));
  } else {
    // A frame and a page have different calls for adding a frame, so the parent's type selects the
    // one that fits `parentId`.
    AdoptStoreObject(*this, parentType == kType ? L_PFRAddPFrame(parentId) : L_PPGAddPFrame(parentId));
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PFRClosePFrame, m_ownID);

  WriteAttributes();
  for (const NupaNodePtr& child : m_list) {
    for (const NupaNodePtr& nested : CollectNodesOfType(*child, kType)) nested->WriteTree(m_ownID, kType);
  }
}

void NupaPFrame::WriteAttributes() {
  NUPA_STORE_CALL(L_PFRSetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_PFRSetBorder(m_ownID, m_border));
  NUPA_STORE_CALL(L_PFRSetFrameType(m_ownID, m_frameType));
  NUPA_STORE_CALL(L_PFRSetBackgroundColor(m_ownID, m_backgroundColor));
}

void NupaPFrame::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaPFrame> frame = source.As<NupaPFrame>();
  if (!frame) return;
  m_border = frame->m_border;
  m_backgroundColor = frame->m_backgroundColor;
  m_frameType = frame->m_frameType;
}

void NupaPFrame::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // Worked out from the orientation held before the base class is given the turn, so it must stay
  // ahead of that call.
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  RotateBorderSet(m_border, applied);
}

bool NupaPFrame::HasDecoration() const {
  // One drawn side is enough. The background colour does not count, so a coloured frame without
  // lines has no decoration.
  return std::ranges::any_of(std::array{m_border.top, m_border.bottom, m_border.left, m_border.right},
                             [](const _LS_LINEATTR& side) { return side.type != L_LINE_NONE; });
}

void NupaPFrame::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaPFrame\n");
  FilePrint(file, "  Frame Type: %s\n", L_GetFrameTypeName(m_frameType));
  FilePrint(file, "  Background color: %d\n", static_cast<int32_t>(m_backgroundColor));
}

void NupaPFrame::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  const XmlElement data(writer, "DorvuData");
  writer.AddAttribute("frameType", L_GetFrameTypeName(m_frameType));
  writer.AddHexAttribute("backgroundColor", m_backgroundColor);
  writer.WriteBordersXml(m_border);
}
