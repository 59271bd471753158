#include "Nupa/physical/NupaPWordInfo.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Util/NodeSettings.h"
#include "dibrel/Files.h"
#include "dorvu/PhysicalPage.h"
#include "dorvu/WordInfo.h"

void NupaPWordInfo::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_PWIOpenPWordInfo(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PWIClosePWordInfo, m_ownID);
  RegisterInStorage();

  NUPA_STORE_CALL(L_PWIGetRange(m_ownID, &m_Range));
  NUPA_STORE_CALL(L_PWIGetFlags(m_ownID, &m_Flags));
  NUPA_LOAD_SHAPE(L_PWIGetShape, m_ownID, m_shape);
  m_alternativeWords.clear();  // a second load reads the words anew, rather than twice
  NUPA_STORE_CALL(L_PWIInitAlternativeWordIterator(m_ownID));
  const char16_t* word = nullptr;
  while (Succeeded(NUPA_STORE_CALL(L_PWINextAlternativeWord(m_ownID, &word))) && word) {
    m_alternativeWords.emplace_back(word);
  }
}

void NupaPWordInfo::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_PWIOpenPWordInfo(m_ownID));
  } else {
    AdoptStoreObject(*this, L_PPGAddPWordInfo(parentId));
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PWIClosePWordInfo, m_ownID);
  WriteAttributes();
}

void NupaPWordInfo::WriteAttributes() {
  NUPA_STORE_CALL(L_PWISetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_PWISetRange(m_ownID, m_Range));
  NUPA_STORE_CALL(L_PWISetFlags(m_ownID, m_Flags));
  // A word information that is written again would otherwise list its alternatives twice.
  NUPA_STORE_CALL(L_PWIDeleteAllAlternativeWord(m_ownID));
  for (const std::u16string& word : m_alternativeWords) NUPA_STORE_CALL(L_PWIAddAlternativeWord(m_ownID, word.c_str()));
}

RECERR NupaPWordInfo::DeleteInStore() { return NUPA_STORE_CALL(L_PWIDeletePWordInfo(m_ownID)); }

void NupaPWordInfo::AddToStore(const NupaNodePtr& parent) {
  AdoptStoreObject(*this, L_PPGAddPWordInfo(RequiredParentId(parent, NodeType::PhysPage)));
  L_PWIClosePWordInfo(m_ownID);
}

void NupaPWordInfo::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaPWordInfo> info = source.As<NupaPWordInfo>();
  if (!info) return;
  m_Flags = info->m_Flags;
  m_alternativeWords = info->m_alternativeWords;
}

void NupaPWordInfo::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaPWordInfo\n");
  FilePrint(file, "  Flags: %x\n", m_Flags);
  FilePrint(file, "  m_origPWordID: (%d, %d, %d)\n", m_origPWordID.sectionId, m_origPWordID.pageId,
            m_origPWordID.localId);
}

void NupaPWordInfo::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  const XmlElement data(writer, "DorvuData");
  writer.AddHexAttribute("Flags", m_Flags);
  if (m_origPWordID) writer.AddObjIdAttribute("origPWordID", m_origPWordID);
  if (m_alternativeWords.empty()) return;
  writer.BeginNode("AlternativeWords", /*lineBreak=*/false);
  for (size_t i = 0; i < m_alternativeWords.size(); ++i) {
    if (i > 0) writer.WriteXmlText("; ");
    writer.WriteOcrText(m_alternativeWords[i]);
  }
  writer.EndNode("AlternativeWords");
}
