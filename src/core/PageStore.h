// What formatting and the plain conversion both do when they store a page.
#pragma once

#include <functional>

#include "Nupa/base/Ref.h"
#include "morvat/PageFormatter.h"

// Deletes both layers.
void ClearStorePage(LS_OBJID page);

// Counts the page's statistics, adds those of recognition when there are any, and saves the tree.
void SavePageWithStatistics(NupaPageHeader& header, LS_OBJID target, const STATISTIC* statistics);

// Has the stored page keep the recognised page's images, unless their pixels can be loaded from its file again.
void KeepPageImages(NupaPageHeader& header, const CPage& page);

struct PageFileErrors {
  RECERR notCreated;
  RECERR notWritten;
};

// Makes a page file and gives the result of `fill`. When that fails, no file is left.
RECERR FillNewPageFile(const char16_t* path, PageFileErrors errors, const std::function<RECERR(LS_OBJID)>& fill);
