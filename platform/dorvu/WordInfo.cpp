#include "dorvu/WordInfo.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/WordInfo.h"

using namespace dorvu;

RECERR L_PWIOpenPWordInfo(LS_OBJID id) { return Open(id, L_OT_PWORDINFO); }
RECERR L_PWIClosePWordInfo(LS_OBJID id) { return Close(id, L_OT_PWORDINFO); }
RECERR L_PWIDeletePWordInfo(LS_OBJID id) { return Delete(id, L_OT_PWORDINFO); }

RECERR L_PWIGetRange(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &WordInfoRecord::range, range); }
RECERR L_PWISetRange(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &WordInfoRecord::range, range); }

RECERR L_PWIGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &WordInfoRecord::shape, shape); }
RECERR L_PWISetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &WordInfoRecord::shape, shape); }
RECERR L_PWIGetFlags(LS_OBJID id, uint32_t* flags) { return Get(id, &WordInfoRecord::flags, flags); }
RECERR L_PWISetFlags(LS_OBJID id, uint32_t flags) { return Set(id, &WordInfoRecord::flags, flags); }

RECERR L_PWIAddAlternativeWord(LS_OBJID id, const char16_t* word) {
  return With<WordInfoRecord>(id, [&](WordInfoRecord& info) {
    if (!word) return RECERR::InvalidArgument;
    info.alternatives.push_back(std::u16string(word));
    return RECERR::Ok;
  });
}

RECERR L_PWIDeleteAllAlternativeWord(LS_OBJID id) {
  return Set(id, &WordInfoRecord::alternatives, std::vector<std::u16string>());
}
RECERR L_PWIInitAlternativeWordIterator(LS_OBJID id) { return Set(id, &WordInfoRecord::nextAlternative, size_t{0}); }

RECERR L_PWINextAlternativeWord(LS_OBJID id, const char16_t** word) {
  if (word) *word = nullptr;
  return WhileAlive<WordInfoRecord>(id, [&](WordInfoRecord& info) {
    return info.nextAlternative < info.alternatives.size() ? Give(info.alternatives[info.nextAlternative++], word)
                                                           : RECERR::Ok;
  });
}
