// A page's own copies of the document's styles. They are known by their names.
#pragma once

#include "DFormat/styles/RankedClusterer.h"
#include "Util/DFTrace.h"

inline constexpr char kStyleCreatorSource[] = "DFormat/StyleCreator";
inline constexpr TraceLog kStyleCreatorTrace(TraceModule::DocFormatter, kStyleCreatorSource);

// Each finds the page's style with the name of the record's document style, or adds one and ties it to the document
// style, and then fills it from the record. Null when the page takes no further style.
LS_OBJID MirrorCharStyle(const DFReporter& caller, LS_OBJID logicalPage, const CharRepr& record);
LS_OBJID MirrorParaStyle(const DFReporter& caller, LS_OBJID logicalPage, const ParaRepr& record, LS_OBJID lCharStyleId);
