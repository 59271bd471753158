// The layout of a form file: a header, the objects, each behind its type byte, and a trailer.
// docs/form-files.md gives it byte by byte.
#include <algorithm>

#include "dibrel/Files.h"
#include "input/forms/CWZArchive.h"
#include "input/forms/CWZFormPage.h"
#include "input/forms/FormRichText.h"
#include "input/forms/FormValidation.h"
#include "zontak/KernelSettings.h"

namespace {

// First-version files have no trailer and so cannot state their units. WritePage therefore
// converts to micrometres before storing, and ReadPage assumes micrometres when loading. Changing
// this value would misplace every object in such files.
constexpr FormCoordSystem kFirstVersionUnits{kMicrometresPerInch, kMicrometresPerInch};

// The order of the arguments is the order in the file. One call serves both reading and writing,
// depending on the archive's direction, so the two cannot drift apart.
void MoveAppearance(CWZArchive& archive, FormAppearance& look) {
  archive.MoveBlock(look.borderColor, look.borderStyle, look.borderWidth, look.reserved, look.cornerRadius,
                    look.shadowLocation, look.shadowOffset, look.backgroundColor, look.fillPattern, look.patternColor,
                    look.flags);
}

void MoveHeader(CWZArchive& archive, FormPageHeader& header) {
  archive.MoveBlock(header.width, header.height, header.pageRect, header.reserved, header.version, header.objectCount);
}

void MoveTrailer(CWZArchive& archive, CWZFormPage& page) {
  FormCoordSystem& coords = page.m_coords;
  archive.MoveBlock(coords.xUnitsPerInch, coords.yUnitsPerInch, coords.width, coords.height, coords.xOffset,
                    coords.yOffset);
  archive.MoveBlock(page.m_zoneIndex);
}

// Slot 0 of the list is a placeholder that is never stored; the loop starts at 1. An empty slot
// still gets its OT_NONE byte, because links are stored as indices and dropping the slot would
// shift every later object.
void WriteHeaderAndObjects(CWZArchive& archive, CWZFormPage& page) {
  page.m_header.version = archive.m_version;
  MoveHeader(archive, page.m_header);
  for (size_t index = 1; index < page.m_objects.size(); ++index) {
    CWZFormObject* object = page.m_objects[index].get();
    uint8_t type = object ? object->m_type : OT_NONE;
    archive.MoveBlock(type);
    if (object) object->Serialize(archive);
  }
}

void WritePage(CWZArchive& archive, CWZFormPage& page) {
  if (archive.m_version == kFormVersionFirst) {
    // Conversion rewrites coordinates in place, so it is done on a copy and the caller's page
    // keeps its own units.
    CWZFormPage copy(page);
    if (!copy.ConvertUnits(kFirstVersionUnits)) archive.SetError();
    WriteHeaderAndObjects(archive, copy);
    return;
  }
  // This must come before the header is written, since the header takes its version from the
  // archive.
  if (archive.m_version == kFormVersionDefault) archive.m_version = kFormVersionCurrent;
  WriteHeaderAndObjects(archive, page);
  MoveTrailer(archive, page);
}

// The list restarts with the one empty slot that index 0 refers to, so the first entry is meant
// for index 1, the second for index 2. A null object is handed to Append as well, to keep that
// numbering.
void ReadObjects(CWZArchive& archive, CWZFormPage& page) {
  page.m_objects = FormObjectList(1);
  // A negative count would merely skip the loop and pass for an empty form, so it is flagged as an
  // error.
  if (page.m_header.objectCount < 0) archive.SetError();
  for (int entry = 0; entry < page.m_header.objectCount && !archive.HasError(); ++entry) {
    uint8_t type = OT_NONE;
    archive.MoveBlock(type);
    std::unique_ptr<CWZFormObject> object = CreateFormObject(type);
    if (object) object->Serialize(archive);
    page.Append(std::move(object));
  }
}

void ReadPage(CWZArchive& archive, CWZFormPage& page) {
  FormPageHeader& header = page.m_header;
  MoveHeader(archive, header);
  // The archive was opened for reading with kFormVersionDefault; the real version is known only
  // once the header has been read.
  archive.m_version = header.version;
  ReadObjects(archive, page);
  if (header.version == kFormVersionFirst) {
    // With no trailer to read, the extents come from the header. The page is then marked as
    // current, as its units are now held in m_coords like those of any other page.
    page.m_coords = {kMicrometresPerInch, kMicrometresPerInch, header.width, header.height};
    header.version = kFormVersionCurrent;
  } else {
    MoveTrailer(archive, page);
  }
  // Links can point forward, so they are resolved only when all objects exist. If one fails, the
  // soundness check is not run.
  if (!page.ResolveLinks() || !IsSoundFormPage(page)) archive.SetError();
}

}  // namespace

void CWZFormObject::Serialize(CWZArchive& archive) {
  // Links travel as indices; the pointers are filled in later by ResolveLinks. The name's length
  // must precede the name, because on reading it tells how many characters follow.
  archive.MoveBlock(m_parentIdx, m_firstChildIdx, m_nextSiblingIdx, m_linkIdx, m_rect, m_reserved, m_nameLength);
  archive.MoveString(m_name, m_nameLength);
  // On reading only, "Last Name" becomes "Last_Name" unless the setting keeps names readable. The
  // length stays the same, so m_nameLength still fits.
  if (!archive.IsStoring() && !sts_formEnableReadableLFRFieldNames) {
    std::replace(m_name.begin(), m_name.end(), ' ', '_');
  }
  // No flag in the file tells whether an appearance follows. HasAppearance must therefore give the
  // same answer when reading as it did when writing.
  if (HasAppearance()) MoveAppearance(archive, m_appearance);
}

void CWZRegGraphicObject::Serialize(CWZArchive& archive) {
  CWZFormObject::Serialize(archive);
  archive.MoveBlock(m_regGraphicParms);
}

void CWZTextLineObject::Serialize(CWZArchive& archive) {
  CWZFormObject::Serialize(archive);
  archive.MoveBlock(m_trailingSpace, m_charCount, m_textRect);
  if (archive.IsStoring()) return;
  // Letters and containers are not stored. The container id is set to 0 so that ResolveLinks,
  // which runs next, finds no container instead of following a stale id.
  m_firstLetter = m_letterEnd = kNoLetter;
  m_containerId = 0;
  m_container = nullptr;
}

void CWZTabObject::Serialize(CWZArchive& archive) {
  CWZFormObject::Serialize(archive);
  archive.MoveBlock(m_nextTabIdx, m_prevTabIdx);
}

void CWZTableObject::Serialize(CWZArchive& archive) {
  CWZTabObject::Serialize(archive);
  archive.MoveBlock(m_gridRows, m_gridColumns);
}

void CWZFieldObject::Serialize(CWZArchive& archive) {
  CWZTabObject::Serialize(archive);
  archive.MoveBlock(m_fieldRecord);
}

void CWZCombObject::Serialize(CWZArchive& archive) {
  CWZFieldObject::Serialize(archive);
  archive.MoveBlock(m_combValue);
}

void CWZGroupObject::Serialize(CWZArchive& archive) {
  CWZFieldObject::Serialize(archive);
  archive.MoveBlock(m_firstMemberIdx);
}

void CWZTextObject::SerializeText(CWZArchive& archive) {
  FormTextRecord& text = m_textRecord;
  archive.MoveBlock(text.style, text.color, text.fontIndex, text.fontSize, text.horzJustification,
                    text.vertJustification, text.baselineOffset, text.lineSpacing, text.linePitch, text.firstLineIndent,
                    text.innerRect, text.flags, text.reserved, text.richTextLength);
  // On reading this makes room for the bytes that follow. On writing it changes nothing as long as
  // the length matches the text, which SetRichText ensures.
  m_richText.resize(text.richTextLength);
  archive.MoveBytes(m_richText);
  if (!archive.IsStoring()) m_plainText = StripRichText(m_richText);
}

void CWZRegTextObject::Serialize(CWZArchive& archive) {
  CWZFormObject::Serialize(archive);
  SerializeText(archive);
}

void CWZFillGraphicObject::Serialize(CWZArchive& archive) {
  CWZFormObject::Serialize(archive);
  archive.MoveBlock(m_graphicValue);
}

void CWZFillTextObject::Serialize(CWZArchive& archive) {
  CWZFormObject::Serialize(archive);
  SerializeText(archive);
  archive.MoveBlock(m_fillRecord.lineColor, m_fillRecord.lineStyle, m_fillRecord.lineWidth, m_fillRecord.cellCount);
}

void CWZBooleanObject::Serialize(CWZArchive& archive) {
  CWZFormObject::Serialize(archive);
  // Both lengths come before both strings, so they must be read together first.
  archive.MoveBlock(m_ownerIdx, m_nextInGroupIdx, m_firstStringLength, m_secondStringLength);
  archive.MoveString(m_firstString, m_firstStringLength);
  archive.MoveString(m_secondString, m_secondStringLength);
}

void CWZCheckboxObject::Serialize(CWZArchive& archive) {
  CWZBooleanObject::Serialize(archive);
  archive.MoveBlock(m_markStyle);
}

void CWZCircleTextObject::Serialize(CWZArchive& archive) {
  CWZBooleanObject::Serialize(archive);
  SerializeText(archive);
}

void CWZFormPage::Serialize(CWZArchive& archive) {
  if (archive.IsStoring()) {
    WritePage(archive, *this);
    // Writes may still sit in the stream's buffer, and a full disk may show only when they are
    // flushed.
    if (std::fflush(archive.GetFile()) != 0) archive.SetError();
  } else {
    ReadPage(archive, *this);
  }
}

bool CWZFormPage::Load(const char* utf8Path) {
  Clear();
  const UniqueFile file = OpenFile(utf8Path, "rb");
  if (!file) return false;
  CWZArchive archive(file.get(), CWZArchive::Direction::Reading, kFormVersionDefault);
  Serialize(archive);
  // A form that failed halfway is emptied, so callers find either a whole page or a cleared one.
  if (archive.HasError()) Clear();
  return !archive.HasError();
}
