// What the stored page that an earlier run formatted showed of one text line, in the terms of the paragraphs that it
// stored. The record of the stored page fills it in when the line is made; a line of a page read for the first time
// keeps it empty.
#pragma once

#include <cstdint>

#include "dorvu/Types.h"

struct StoredLine {
  // Of a line made of this one's letters and those of the next behind them.
  StoredLine JoinedWith(const StoredLine& next) const {
    StoredLine joined = *this;
    joined.paragraphOfEnd = next.paragraphOfEnd;
    joined.lastLetter = next.lastLetter;
    joined.goesOnIn = next.goesOnIn;
    joined.endsInLineBreak = next.endsInLineBreak;
    joined.endsInSoftHyphen = next.endsInSoftHyphen;
    joined.showsTab = showsTab || next.showsTab;
    joined.endsInTab = next.endsInTab;
    joined.showsBlankBehindSoftHyphen = next.showsBlankBehindSoftHyphen;
    return joined;
  }

  // Where in the page's letters the stored paragraphs that hold its first and its last shown letter begin; -1 where
  // none does.
  int32_t paragraph = -1;
  int32_t paragraphOfEnd = -1;
  // Where in the page's letters the stored paragraph that the one holding its last shown letter goes on in begins, as
  // one at the foot of a column goes on at the top of the next; -1 where that one goes on in none.
  int32_t goesOnIn = -1;
  // Where its last shown letter stands in the page's letters; -1 for a line that no stored paragraph holds.
  int32_t lastLetter = -1;
  bool startsParagraph = false;
  // It begins a stored paragraph that another paragraph of the page goes on in, as one at the foot of a column does.
  bool startsContinuation = false;
  // Its letters end in a line break within their paragraph.
  bool endsInLineBreak = false;
  // The kind of list whose marker opens it.
  _LE_BULLETTYPE marker = L_BULT_NONE;
  // Its first word goes on from the soft hyphen that ends the line before, in one stored paragraph: the page showed the
  // word joined across the line end. This is a fact of the page's letters, which every run keeps.
  bool continuesWord = false;
  // Its last shown letter is a hyphen that the page showed soft: its word goes on in another line or paragraph. A fact
  // of the page's letters too.
  bool endsInSoftHyphen = false;
  // Its letters hold a tab: the run that stored the page set a stop in it.
  bool showsTab = false;
  // Its last letter is a tab: the run that stored the page set a stop at the line's last word.
  bool endsInTab = false;
  // It ends in a soft hyphen with a blank behind it in its paragraph, which ends the line as well.
  bool showsBlankBehindSoftHyphen = false;
};
