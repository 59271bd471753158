// The stages that turn the regions of a recognised page into children of the physical page. They follow the letters.
#pragma once

struct CPage2NupaContext;

// A zone for each OCR zone, with its table or its form objects.
void ConvertOcrZones(CPage2NupaContext& context);
// A zone for each region that the user wanted ignored.
void ConvertUserZones(CPage2NupaContext& context);
void ConvertRuleLinesAndFrames(CPage2NupaContext& context);
