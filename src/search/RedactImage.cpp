#include "search/RedactImage.h"

#include <algorithm>

#include "Nupa/base/StoreCall.h"
#include "Nupa/geometry/Rect.h"
#include "Nupa/geometry/Units.h"
#include "dorvu/Image.h"
#include "zontak/ImageEditing.h"

namespace {

constexpr ImageRgb kBlack;

// The box of the line around a letter. The bars of an earlier redaction may have lost the end of their line. Going
// on, the walk stops after a letter that ends its line as well, as the hyphen of a word cut there does: the letters
// beyond it stand on the next line, whose text would be blacked out with this one.
tagRECT SegmentExtentAt(const LetterArray& letters, int32_t position) {
  tagRECT extent = letters[position].Rect();
  for (const int32_t step : {-1, 1}) {
    for (int32_t i = position + step; letters.Holds(i); i += step) {
      const _LS_LETTER& letter = letters[i];
      const bool onOtherLine = step < 0 ? letter.b < extent.top : letter.t > extent.bottom;
      const bool pastBreak = ((letter.makeUp | (step > 0 ? letters[i - 1].makeUp : 0)) & kBreakMakeUp) != 0;
      if (pastBreak || (letter.charCode == ReplacementChar() && onOtherLine)) break;
      AddLetterBox(extent, letter);
    }
  }
  return extent;
}

std::vector<tagRECT> GroupBoxes(const std::vector<RedactItem>& words, const LetterArray& letters) {
  std::vector<tagRECT> boxes;
  for (auto first = words.begin(); first != words.end();) {
    const auto end =
        std::find_if(first, words.end(), [&](const RedactItem& word) { return word.group != first->group; });
    tagRECT box;
    for (const RedactItem& word : std::span(first, end)) {
      // Every letter's own box too, whatever the font size says.
      const tagRECT cover = WordCover(word, letters);
      if (HasSurface(cover)) box = HasSurface(box) ? Union(box, cover) : cover;
    }
    // A box that starts above the image is blacked out from its edge: the box that the font size gives a word whose
    // capitals touch the top of the scan starts above it, and passing it over would leave the word readable.
    // A direction that the page does not know stretches the box over nothing.
    if (HasSurface(box) && first->direction > L_TD_UNKNOWN) {
      boxes.push_back(box);
    } else if (HasSurface(box)) {
      const tagRECT withLine = Union(box, SegmentExtentAt(letters, first->range.low));
      boxes.push_back(first->vertical ? tagRECT{withLine.left, box.top, withLine.right, box.bottom}
                                      : tagRECT{box.left, withLine.top, box.right, withLine.bottom});
    }
    first = end;
  }
  return boxes;
}

void PutArea(LS_OBJID imageId, IMAGEINDEX index, tagPOINT position, const CImage& area) {
  CPage* page = nullptr;
  ThrowIfFailed(L_PIGetHImg(imageId, &page));
  const OpenedObject lent(imageId, L_PIReleaseHImg);
  ThrowIfFailed(ImgPutArea(page, index, position, area));
  // At once: an area that fails after this one would leave the thumbnail showing the pixels as they were.
  page->DropImage(IMAGEINDEX::Thumbnail);
}

void FillBox(LS_OBJID imageId, IMAGEINDEX index, const CImage& image, const tagRECT& box, RedactionJournal& journal) {
  // Down by the resolution down: a fax has another across, the letters were placed by each, and one for both would
  // black out other rows and leave the word readable.
  const tagRECT pixels = image.OnImage({TwipsToPixels(box.left, image.dpiX), TwipsToPixels(box.top, image.dpiY),
                                        TwipsToPixels(box.right, image.dpiX), TwipsToPixels(box.bottom, image.dpiY)});
  if (!HasSurface(pixels)) return;
  CImage before = image.Cropped(pixels);
  CImage after = before;
  after.Fill({0, 0, after.width, after.height}, kBlack);
  journal.Change(std::move(before), std::move(after), [=](const CImage& area) {
    PutArea(imageId, index, {pixels.left, pixels.top}, area);
  });
}

}  // namespace

void FillImage(LS_OBJID image, const std::vector<RedactItem>& words, const LetterArray& letters,
               RedactionJournal& journal) {
  // White space shows nothing on the picture, which is then not read at all.
  if (words.empty()) return;
  CPage* page = nullptr;
  const RECERR result = L_PIGetHImg(image, &page);
  if (result == RECERR::NoImage) return;
  // A picture that cannot be read would keep the words readable while the redaction reported success.
  ThrowIfFailed(result);
  const OpenedObject lent(image, L_PIReleaseHImg);

  for (const tagRECT& box : GroupBoxes(words, letters)) {
    // Each image on its own: a page may come, and be kept in the store's file, with the scan as it was loaded and no
    // working image, and that scan would show the words all the same. The one that the letters were found on is kept
    // in the store's file with the others.
    for (const IMAGEINDEX index : kFullSizeImages) {
      const CImage* pixels = page->GetImage(index);
      if (pixels != nullptr && pixels->HasPixels()) FillBox(image, index, *pixels, box, journal);
    }
  }
  page->DropImage(IMAGEINDEX::Thumbnail);
}
