#include "dorvu/Picture.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Picture.h"

using namespace dorvu;

RECERR L_LPIOpenLPicture(LS_OBJID id) { return Open(id, L_OT_LPICTURE); }
RECERR L_LPICloseLPicture(LS_OBJID id) { return Close(id, L_OT_LPICTURE); }
RECERR L_LPIDeleteLPicture(LS_OBJID id) { return Delete(id, L_OT_LPICTURE); }
RECERR L_LPISave(LS_OBJID id) { return Save(id, L_OT_LPICTURE); }

RECERR L_LPIGetImage(LS_OBJID id, LS_OBJID* image, _LS_SHAPE* imageShape) {
  return Get(id, &PictureRecord::image, image, &PictureRecord::imageShape, imageShape);
}
RECERR L_LPISetImage(LS_OBJID id, LS_OBJID image, const _LS_SHAPE& imageShape) {
  return Set(id, &PictureRecord::image, image, &PictureRecord::imageShape, imageShape);
}
RECERR L_LPIGetType(LS_OBJID id, _LE_PICTYPE* type) { return Get(id, &PictureRecord::type, type); }
RECERR L_LPISetType(LS_OBJID id, _LE_PICTYPE type) { return Set(id, &PictureRecord::type, type); }
RECERR L_LPIGetDpi(LS_OBJID id, int32_t* dpi) { return Get(id, &PictureRecord::dpi, dpi); }
RECERR L_LPISetDpi(LS_OBJID id, int32_t dpi) { return Set(id, &PictureRecord::dpi, dpi); }
RECERR L_LPIGetPixelDepth(LS_OBJID id, int32_t* pixelDepth, bool* isPalette) {
  return Get(id, &PictureRecord::pixelDepth, pixelDepth, &PictureRecord::isPalette, isPalette);
}
RECERR L_LPISetPixelDepth(LS_OBJID id, int32_t pixelDepth, bool isPalette) {
  return Set(id, &PictureRecord::pixelDepth, pixelDepth, &PictureRecord::isPalette, isPalette);
}
RECERR L_LPIGetEmbedded(LS_OBJID id, bool* embedded) { return Get(id, &PictureRecord::embedded, embedded); }
RECERR L_LPISetEmbedded(LS_OBJID id, bool embedded) { return Set(id, &PictureRecord::embedded, embedded); }
RECERR L_LPIGetAppIds(LS_OBJID id, int32_t* appPageId, int32_t* appZoneId) {
  return Get(id, &PictureRecord::appPageId, appPageId, &PictureRecord::appZoneId, appZoneId);
}
RECERR L_LPISetAppIds(LS_OBJID id, int32_t appPageId, int32_t appZoneId) {
  return Set(id, &PictureRecord::appPageId, appPageId, &PictureRecord::appZoneId, appZoneId);
}
RECERR L_LPIGetFillerColor(LS_OBJID id, uint32_t* fillerColor) {
  return Get(id, &PictureRecord::fillerColor, fillerColor);
}
RECERR L_LPISetFillerColor(LS_OBJID id, uint32_t fillerColor) {
  return Set(id, &PictureRecord::fillerColor, fillerColor);
}
RECERR L_LPIGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &PictureRecord::shape, shape); }
RECERR L_LPISetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &PictureRecord::shape, shape); }
RECERR L_LPIGetAlignment(LS_OBJID id, _LE_ALIGNMENT* alignment) {
  return Get(id, &PictureRecord::alignment, alignment);
}
RECERR L_LPISetAlignment(LS_OBJID id, _LE_ALIGNMENT alignment) { return Set(id, &PictureRecord::alignment, alignment); }
RECERR L_LPIGetLeftIndent(LS_OBJID id, int32_t* leftIndent) { return Get(id, &PictureRecord::leftIndent, leftIndent); }
RECERR L_LPISetLeftIndent(LS_OBJID id, int32_t leftIndent) { return Set(id, &PictureRecord::leftIndent, leftIndent); }
RECERR L_LPIGetRightIndent(LS_OBJID id, int32_t* rightIndent) {
  return Get(id, &PictureRecord::rightIndent, rightIndent);
}
RECERR L_LPISetRightIndent(LS_OBJID id, int32_t rightIndent) {
  return Set(id, &PictureRecord::rightIndent, rightIndent);
}
RECERR L_LPIGetSpaceBefore(LS_OBJID id, int32_t* spaceBefore) {
  return Get(id, &PictureRecord::spaceBefore, spaceBefore);
}
RECERR L_LPISetSpaceBefore(LS_OBJID id, int32_t spaceBefore) {
  return Set(id, &PictureRecord::spaceBefore, spaceBefore);
}
RECERR L_LPIGetSpaceAfter(LS_OBJID id, int32_t* spaceAfter) { return Get(id, &PictureRecord::spaceAfter, spaceAfter); }
RECERR L_LPISetSpaceAfter(LS_OBJID id, int32_t spaceAfter) { return Set(id, &PictureRecord::spaceAfter, spaceAfter); }
