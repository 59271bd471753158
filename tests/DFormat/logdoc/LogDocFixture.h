// A stored document without text, and the formatter's logical document of it.
#pragma once

#include <gmock/gmock.h>

#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/logdoc/DocObjectTraits.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"
#include "support/LogCapture.h"

class LogDocFixture : public testing::Test {
 protected:
  ~LogDocFixture() override { L_CloseDorvuStorage(m_storage); }

  LS_OBJID AddStorePage() {
    const LS_OBJID page = L_DDAddPage(m_document, u"page");
    m_logicalPage = L_PGAddLogicalPage(page);
    return page;
  }

  // A fresh one each time, as a later run would see the store.
  Ref<CLogDoc> Load() {
    const Ref<CLogDoc> document = MakeNode<CLogDoc>(m_storage, m_document, nullptr);
    document->SetStorage(&m_nodeStorages.emplace_back());
    document->Load();
    return document;
  }

  ScopedNodeOwner m_owner;
  std::list<NupaStorage> m_nodeStorages;
  LogCapture m_log;
  const LS_OBJID m_storage = L_NewDorvuStorage();
  const LS_OBJID m_document = L_SAddNewLogicalDocument(m_storage);
  LS_OBJID m_logicalPage;  // of the page added last
};
