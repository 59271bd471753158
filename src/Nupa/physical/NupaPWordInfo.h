// What recognition knows of one doubtful word: its letters, its outline and its alternative readings.
#pragma once

#include <string>
#include <vector>

#include "Nupa/base/NupaNode.h"

class NupaPWordInfo : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PWordInfo;

  enum Flag : uint32_t {
    kSuspect = 0x2,   // holds a letter with `kLetterSuspectWord`
    kDoubtful = 0x4,  // holds a letter with `kLetterDoubtful`
    kRejected = 0x8,  // holds an unreadable letter
  };

  NodeType GetType() const override { return kType; }
  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  void DeleteChildrenInStore() override { throw RECERR::NeverSupported; }
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr&) override { AddToStore(parent); }
  void UnsupportedStoreOp() override { throw RECERR::NeverSupported; }
  RECERR SaveAndInsertThis(const NupaNodePtr&, const NupaNodePtr&) override { throw RECERR::NeverSupported; }
  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  uint32_t m_Flags = 0;
  std::vector<std::u16string> m_alternativeWords;
  LS_OBJID m_origPWordID;  // the stored word that this piece was cut from; only dumped
};

// The flag bits of a letter's suspect level.
inline constexpr uint8_t kLetterDoubtful = 0x40;
inline constexpr uint8_t kLetterSuspectWord = 0x80;
