/*
 * Keeps a text line in step with the store, copies it, resizes it, turns it with its page and
 * works out its statistics. What is written depends on the parent: under a form group the line's
 * attributes go to the store, under a paragraph just the bare object does. The methods that resize
 * or turn the line rely on the base class to change the node itself, and then bring the children
 * or the line's own measures into agreement.
 */
#include "Nupa/logical/NupaLTextLine.h"

#include <algorithm>

#include "Nupa/base/NupaTextRun.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/geometry/Orientation.h"
#include "dorvu/FormGroup.h"
#include "dorvu/Paragraph.h"
#include "dorvu/TextLine.h"

namespace {

// Throws for a parent that is no paragraph either.
bool IsInFormGroup(const NupaNodePtr& parent) {
  if (!parent.Is(NodeType::FormGroup) && !parent.Is(NodeType::Para)) throw RECERR::InvalidObject;
  return parent.Is(NodeType::FormGroup);
}

// The baseline is a y in horizontal text and an x in vertical text.
int32_t TurnedBaseLine(int32_t baseLine, bool horizontal, _LE_ROTATION turn, _LS_SIZE pageSize) {
  // A half turn mirrors the baseline, and so does the quarter turn that puts the old far edge of
  // the page at 0. With horizontal text, a baseline of 1000 and a page height of 3000,
  // `L_ROT_DOWN` and `L_ROT_RIGHT` give 2000, while `L_ROT_LEFT` keeps 1000. The page size is the
  // one before the turn.
  if (turn != L_ROT_DOWN && turn != (horizontal ? L_ROT_RIGHT : L_ROT_LEFT)) return baseLine;
  return (horizontal ? pageSize.height : pageSize.width) - baseLine;
}

}  // namespace

void NupaLTextLine::ReleaseReferences() {
  m_bullets.clear();
  NupaNode::ReleaseReferences();
}

void NupaLTextLine::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaLTextLine> line = source.As<NupaLTextLine>();
  // Copying a line onto itself must stop here, because the append below would double its letters.
  if (!line || line == this) return;
  CopyDecoration(*line);
  m_letters.Append(line->m_letters);
  CopyLineData(*line);
}

void NupaLTextLine::CopyLineData(const NupaLTextLine& source) {
  // Assigns each listed member from the source. A new field of the class is copied only once it is
  // named in one of these lists; `m_firstWordWidth` and `m_madeNumber` are not, so the line keeps
  // its own values of them.
  const auto copy = [&](auto... members) { ((this->*members = source.*members), ...); };
  using Line = NupaLTextLine;
  copy(&Line::m_lineDirection, &Line::m_pdShape, &Line::m_letterCount, &Line::m_alphaCount, &Line::m_NumDropped,
       &Line::m_BaseLine, &Line::m_MinSpace, &Line::MaxSpace, &Line::m_AveChar, &Line::FirstWord,
       &Line::m_firstWordLetters, &Line::m_CellHeight, &Line::m_MaxCellHeight, &Line::HasPunctEnd,
       &Line::HasCapitalStart, &Line::m_tabs, &Line::Leaded);
  copy(&Line::m_leftSpace, &Line::m_rightSpace, &Line::m_rightVirtual, &Line::DistFromPrev, &Line::DistToNext,
       &Line::PushedFromLeft, &Line::PushedFromRight);
  copy(&Line::MustCut, &Line::MustCutAfter, &Line::SoftNewLine, &Line::KWP, &Line::KWN, &Line::stored,
       &Line::m_spelledMarker, &Line::m_bullets, &Line::HasBullet, &Line::WasBulletOrNumbering);
  copy(&Line::m_metrics, &Line::m_placedBaseLine, &Line::fontLineDistance, &Line::ascenderSize, &Line::descenderSize);
}

void NupaLTextLine::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_LTLOpenLTextLine(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LTLCloseLTextLine, m_ownID);
  RegisterInStorage();
  NUPA_STORE_CALL(L_LTLGetRange(m_ownID, &m_Range));
  NUPA_STORE_CALL(L_LTLGetBoundingRect(m_ownID, &m_shape.boundingRect));
  LOAD_FRAME_DECORATION(L_LTL);
}

void NupaLTextLine::WriteTree(LS_OBJID parentObjId, NodeType parentType) {
  // Any other parent type is treated as a paragraph here, while `AddToStore` and `InsertInStore`
  // throw for it.
  const bool inFormGroup = parentType == NodeType::FormGroup;
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LTLOpenLTextLine(m_ownID));
  } else if (inFormGroup) {
    NUPA_CREATE_CALL(m_ownID = L_LFGAddLTextLine(parentObjId));
  } else {
    NUPA_CREATE_CALL(m_ownID = L_LPAddLTextLine(parentObjId));
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LTLCloseLTextLine, m_ownID);
  RegisterInStorage();
  if (inFormGroup) WriteAttributes();
}

void NupaLTextLine::WriteAttributes() {
  NUPA_STORE_CALL(L_LTLSetRange(m_ownID, m_Range));
  NUPA_STORE_CALL(L_LTLSetBoundingRect(m_ownID, m_shape.boundingRect));
  WRITE_FRAME_DECORATION(L_LTL);
}

RECERR NupaLTextLine::DeleteInStore() { return NUPA_STORE_CALL(L_LTLDeleteLTextLine(m_ownID)); }

void NupaLTextLine::AddToStore(const NupaNodePtr& parent) {
  const auto add = IsInFormGroup(parent) ? L_LFGAddLTextLine : L_LPAddLTextLine;
  AdoptStoreObject(*this, add(parent->m_ownID));
  // A line comes back open from being added. Nothing more is written to it here, so it is closed
  // at once.
  L_LTLCloseLTextLine(m_ownID);
}

void NupaLTextLine::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const auto insert = IsInFormGroup(parent) ? L_LFGInsertLTextLine : L_LPInsertLTextLine;
  AdoptStoreObject(*this, insert(parent->m_ownID, IdOrNull(sibling)));
  L_LTLCloseLTextLine(m_ownID);
}

void NupaLTextLine::ExtendLeft(int32_t delta) {
  if (delta == 0) return;
  NupaNode::ExtendLeft(delta);
  // The base class has moved the edge by now, so children are measured against the new box. If the
  // left edge went from 80 to 100, a child at 90 gets -10 and is cut back to 100; one at 120 gets
  // 0, as children are never widened.
  for (const NupaNodePtr& child : m_list) child->ExtendLeft(std::min(child->Box().left - Box().left, 0));
}

void NupaLTextLine::ExtendRight(int32_t delta) {
  if (delta == 0) return;
  NupaNode::ExtendRight(delta);
  // The difference is taken the other way round, since sticking out here means a larger x: with
  // the line ending at 500, a child ending at 530 gets -30.
  for (const NupaNodePtr& child : m_list) child->ExtendRight(std::min(Box().right - child->Box().right, 0));
}

void NupaLTextLine::ExtendTop(int32_t delta) {
  if (delta == 0) return;
  NupaNode::ExtendTop(delta);
  for (const NupaNodePtr& child : m_list) child->ExtendTop(std::min(child->Box().top - Box().top, 0));
}

void NupaLTextLine::ExtendBottom(int32_t delta) {
  if (delta == 0) return;
  NupaNode::ExtendBottom(delta);
  for (const NupaNodePtr& child : m_list) child->ExtendBottom(std::min(Box().bottom - child->Box().bottom, 0));
}

void NupaLTextLine::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // The applied turn and the text flow both depend on the present orientation, so they are taken
  // before the base class turns the node. The base class gets the requested turn, the line's own
  // data the applied one.
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  const bool horizontal = Flow().horizontal;
  m_BaseLine = TurnedBaseLine(m_BaseLine, horizontal, applied, pageSize);
  NupaNode::ChangeOrientation(turn, pageSize);
  RotateDecoration(applied);
  RotateLetterArray(m_letters, applied, pageSize, horizontal);
  m_pdShape.RotateForTextDirection(applied, pageSize);
}

LineExtent NupaLTextLine::GetContainerExtent() const {
  const NupaNodePtr container = FindTextContainer(*this);
  const TextFlow flow = Flow();
  // Just the parts of the container level with this line count, so a container of uneven shape can
  // give each line a different extent.
  return container ? flow.Along(RectsInLineWith(container->m_shape, Box(), flow)) : LineExtent{};
}

void NupaLTextLine::CalcStatistics(const StatisticsParams& params) {
  NodeStatistics& own = m_statistics;
  // Statistics already marked valid are kept unless the caller forces a new count.
  if (own.valid && !params.force) return;

  own.minFontSize = NodeStatistics::kNoMinimum;
  own.maxFontSize = 0;
  uint32_t weightedSizes = 0;
  uint32_t runLetters = 0;
  for (const NupaNodePtr& child : m_list) {
    const NupaTextRun* run = child->As<NupaTextRun>();
    if (!run) continue;
    const int32_t size = run->m_charFormat.fontSize;
    const int32_t length = run->m_Range.high - run->m_Range.low;
    // The mean is weighted by letters: 10 letters of size 20 and 30 of size 40 give 1400 / 40 =
    // 35.
    weightedSizes += length * size;
    runLetters += length;
    // A run of size 0 is left out of the minimum, though its letters still count in the mean. If
    // no run has a size, the minimum stays at `kNoMinimum`.
    if (size > 0) own.minFontSize = std::min(own.minFontSize, size);
    own.maxFontSize = std::max(own.maxFontSize, size);
  }
  own.meanFontSize = runLetters == 0 ? 0 : static_cast<int32_t>(weightedSizes / runLetters);

  own.lineCount = 1;
  // For a single line the mean, least and greatest are the same number. It counts all letters,
  // spaces included, unlike `m_letterCount`.
  own.letterCount = own.meanLineLetters = own.minLineLetters = own.maxLineLetters = m_letters.Count();
  own.meanLineHeight = own.minLineHeight = own.maxLineHeight = Height(Box());
  own.minLineWidth = own.maxLineWidth = Width(Box());
  // The limits are inclusive, so a line with exactly `fewLetters` letters counts as one with few.
  if (own.letterCount <= params.fewLetters) own.fewLetterLines = 1;
  if (own.letterCount >= params.manyLetters) own.manyLetterLines = 1;
  if (own.meanFontSize <= params.smallFontSize) own.smallFontLines = 1;
  if (own.meanFontSize >= params.largeFontSize) own.largeFontLines = 1;
}
