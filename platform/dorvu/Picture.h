// A picture: a part of the page image that stands in an area or a cell.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_LPIOpenLPicture(LS_OBJID id);
DORVU_API RECERR L_LPICloseLPicture(LS_OBJID id);
DORVU_API RECERR L_LPIDeleteLPicture(LS_OBJID id);
DORVU_API RECERR L_LPISave(LS_OBJID id);

DORVU_API RECERR L_LPIGetImage(LS_OBJID id, LS_OBJID* image, _LS_SHAPE* imageShape);
DORVU_API RECERR L_LPISetImage(LS_OBJID id, LS_OBJID image, const _LS_SHAPE& imageShape);
DORVU_API RECERR L_LPIGetType(LS_OBJID id, _LE_PICTYPE* type);
DORVU_API RECERR L_LPISetType(LS_OBJID id, _LE_PICTYPE type);
DORVU_API RECERR L_LPIGetDpi(LS_OBJID id, int32_t* dpi);
DORVU_API RECERR L_LPISetDpi(LS_OBJID id, int32_t dpi);
DORVU_API RECERR L_LPIGetPixelDepth(LS_OBJID id, int32_t* pixelDepth, bool* isPalette);
DORVU_API RECERR L_LPISetPixelDepth(LS_OBJID id, int32_t pixelDepth, bool isPalette);
DORVU_API RECERR L_LPIGetEmbedded(LS_OBJID id, bool* embedded);
DORVU_API RECERR L_LPISetEmbedded(LS_OBJID id, bool embedded);
DORVU_API RECERR L_LPIGetAppIds(LS_OBJID id, int32_t* appPageId, int32_t* appZoneId);
DORVU_API RECERR L_LPISetAppIds(LS_OBJID id, int32_t appPageId, int32_t appZoneId);
DORVU_API RECERR L_LPIGetFillerColor(LS_OBJID id, uint32_t* fillerColor);
DORVU_API RECERR L_LPISetFillerColor(LS_OBJID id, uint32_t fillerColor);
DORVU_API RECERR L_LPIGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_LPISetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_LPIGetAlignment(LS_OBJID id, _LE_ALIGNMENT* alignment);
DORVU_API RECERR L_LPISetAlignment(LS_OBJID id, _LE_ALIGNMENT alignment);
DORVU_API RECERR L_LPIGetLeftIndent(LS_OBJID id, int32_t* leftIndent);
DORVU_API RECERR L_LPISetLeftIndent(LS_OBJID id, int32_t leftIndent);
DORVU_API RECERR L_LPIGetRightIndent(LS_OBJID id, int32_t* rightIndent);
DORVU_API RECERR L_LPISetRightIndent(LS_OBJID id, int32_t rightIndent);
DORVU_API RECERR L_LPIGetSpaceBefore(LS_OBJID id, int32_t* spaceBefore);
DORVU_API RECERR L_LPISetSpaceBefore(LS_OBJID id, int32_t spaceBefore);
DORVU_API RECERR L_LPIGetSpaceAfter(LS_OBJID id, int32_t* spaceAfter);
DORVU_API RECERR L_LPISetSpaceAfter(LS_OBJID id, int32_t spaceAfter);
