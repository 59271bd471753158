// The two ways in which a form reaches a converted page.
#pragma once

#include <string>

#include "Util/NodeType.h"
#include "dibrel/Result.h"

class CZoneFormData;
struct CPage2NupaContext;

// Converts the objects of a recognised form zone into the zone, and puts their letters behind the zone's own.
void ConvertFormZone(CPage2NupaContext& context, CZoneFormData& form, NupaPZone& zone);

// Replaces all of the physical page but its image by one form zone that holds the objects of a form file.
RECERR ReadFormIntoPage(NupaPageHeader& header, const std::u16string& path);
