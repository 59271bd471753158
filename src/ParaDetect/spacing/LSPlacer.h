#pragma once

#include "Nupa/base/Ref.h"

class FormatterSettingImpl;
class StoredPage;

// Sets the line spacing of the paragraphs and the spaces between them. The run and the page may be null; so is the
// stored page but where one is formatted again.
void UpdateParaLSP(const NodeList& areas, const Ref<NupaTextRun>& defaultRun, const Ref<NupaPhysPage>& physPage,
                   FormatterSettingImpl& settings, const StoredPage* stored = nullptr);
