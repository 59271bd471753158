// Everything is hidden by default; these mark what each library exports.
#pragma once

#define DIBREL_API __attribute__((visibility("default")))
#define VARNO_API DIBREL_API
#define DORVU_API DIBREL_API
#define ZONTAK_API DIBREL_API
#define MORVAT_API DIBREL_API
