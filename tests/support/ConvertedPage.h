// A page as the workflow gets it, for tests that run single stages on it.
#pragma once

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Util/FormatterSettingImpl.h"
#include "input/CPage2Nupa.h"
#include "support/PageBuilder.h"

// The members' order matters. The font cache in the storage comes from the settings, which are
// declared earlier and so are destroyed later.
struct ConvertedPage {
  explicit ConvertedPage(const PageBuilder& page) : ConvertedPage(page.Build()) {}
  explicit ConvertedPage(CPage page) : recognised(std::move(page)) {
    settings.m_rethrowOnError = true;
    storage.m_fontCache = settings.m_fontMap.fontCache.get();
    CPage2Nupa(recognised, {.storage = &storage}, header);
  }

  NupaPhysPage& Physical() const { return *header->m_physPage; }

  CPage recognised;
  FormatterSettingImpl settings;
  NupaStorage storage;
  // In place before the constructor's body makes the first node, and destroyed only after the
  // header reference declared below it is gone.
  ScopedNodeOwner nodes;
  Ref<NupaPageHeader> header;
};
