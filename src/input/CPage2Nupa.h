// Page input: turns a recognised page into a new element tree, a page header with its physical page. Nothing is written
// to the store.
#pragma once

#include "Nupa/base/Ref.h"
#include "dibrel/Result.h"
#include "dorvu/Types.h"

class CPage;
class FormatterSettingImpl;
class NupaStorage;

struct PageConversionOptions {
  int32_t appPageId = 0;  // 0 for none: the image node then refers to the recognised page and its file
  LS_OBJID pageId;        // the store page that the header stands for
  NupaStorage* storage = nullptr;
  FormatterSettingImpl* settings = nullptr;  // says whether to dump the input
};

// Gives `TextProtected` and no header for a protected page, and throws `ConversionFailed` for one without any image.
// A conversion that fails on the way gives `Ok` and no header. The cells of right-to-left tables are reordered in
// `page`.
RECERR CPage2Nupa(CPage& page, const PageConversionOptions& options, Ref<NupaPageHeader>& header);

// Without options; null when there is no header.
Ref<NupaPageHeader> CPage2NupaDefault(CPage& page);
