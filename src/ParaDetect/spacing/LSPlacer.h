#pragma once

#include "Nupa/base/Ref.h"
#include "ParaDetect/spacing/PlaceLineSpacing.h"

class FormatterSettingImpl;

// Sets the line spacing of the paragraphs and the spaces between them. The run and the page may be null.
void UpdateParaLSP(const NodeList& areas, const Ref<NupaTextRun>& defaultRun, const Ref<NupaPhysPage>& physPage,
                   FormatterSettingImpl& settings, AreaEdges edges = AreaEdges::FollowBands);
