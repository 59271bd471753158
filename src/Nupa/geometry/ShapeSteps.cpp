// Smooths the outline of a stacked shape, a staircase of steps: by cutting back the steps that stick out, or by
// widening those that fall short. Either way a step's edge moves onto the edge of the step above or below it.

#include <algorithm>
#include <functional>
#include <optional>

#include "Nupa/base/NupaNode.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/geometry/NupaShape.h"

namespace {

// The sign by which an edge moves outwards.
enum class Smoothing { Trim = -1, Widen = 1 };

// How far a step's two edges move, both in the direction of the smoothing.
struct StepShift {
  int32_t left = 0;
  int32_t right = 0;

  int32_t Sum() const { return left + right; }
};

// Edits the shape's rectangles in place. Trimming and widening share all the code: shifts are
// positive amounts in the wanted direction, and only `m_outwards` turns them into coordinates.
class StepSmoother {
 public:
  using RoomOfStep = std::function<NeighbourGaps(size_t)>;

  StepSmoother(NupaShape& shape, Smoothing smoothing, RoomOfStep roomOf, std::function<void()> onChange)
      : m_shape(shape),
        m_outwards(static_cast<int32_t>(smoothing)),
        m_roomOf(std::move(roomOf)),
        m_onChange(std::move(onChange)) {}

  // Single edges go first, within `maxShift`; then both edges of a step move together if it is at
  // most `maxHeight` high. `|=` does not short-circuit, so each pass runs whatever the earlier
  // ones did.
  bool Run(int32_t maxShift, int32_t maxHeight) {
    bool changed = Repeat([&](size_t step) { return LeftShift(step, maxShift); });
    changed |= Repeat([&](size_t step) { return RightShift(step, maxShift); });
    changed |= Repeat([&](size_t step) { return BothSidesShift(step, maxHeight); });
    return changed;
  }

 private:
  // Moves one step at a time, always the flattest that can move.
  bool Repeat(const std::function<StepShift(size_t)>& shiftOf) {
    // A move changes the distances to the steps above and below, so the search starts over after
    // each one and ends when no step can move.
    for (bool changed = false;; changed = true) {
      tagRECT* flattest = nullptr;
      StepShift shift;
      for (size_t step = 0; step < m_shape.rects.size(); ++step) {
        // Skips steps that cannot win before `shiftOf` has to ask for their room. Of equally flat
        // steps the first one wins.
        if (flattest && Height(m_shape.rects[step]) >= Height(*flattest)) continue;
        if (const StepShift candidate = shiftOf(step); candidate.Sum() > 0) {
          flattest = &m_shape.rects[step];
          shift = candidate;
        }
      }
      if (!flattest) return changed;
      flattest->left -= m_outwards * shift.left;
      flattest->right += m_outwards * shift.right;
      // Lets the owner update whatever `m_roomOf` measures before the next round asks for room
      // again.
      m_onChange();
    }
  }

  // Onto the step above, then onto the step below; zero where there is none.
  std::array<StepShift, 2> ShiftsOntoNeighbours(size_t step) const {
    const std::vector<tagRECT>& steps = m_shape.rects;
    const auto onto = [&](const tagRECT& other) {
      // When trimming, a left edge at 100 beside one at 130 gives -1 * (100 - 130) = 30, and
      // `Repeat` then moves it to 100 + 30 = 130. A negative value means that the other edge lies
      // the wrong way.
      return StepShift{m_outwards * (steps[step].left - other.left), m_outwards * (other.right - steps[step].right)};
    };
    return {step > 0 ? onto(steps[step - 1]) : StepShift{},
            step + 1 < steps.size() ? onto(steps[step + 1]) : StepShift{}};
  }

  // The smaller usable shift on one side, or 0 if there is none. `maxShift` itself is excluded:
  // shifts of 40 and 25 under a limit of 50 give 25, while a shift of 50 does not count.
  int32_t SmallerShift(size_t step, int32_t StepShift::*side, int32_t maxShift) const {
    int32_t smaller = 0;
    for (const StepShift& shift : ShiftsOntoNeighbours(step)) {
      const int32_t value = shift.*side;
      if (value > 0 && value < maxShift && (smaller == 0 || value < smaller)) smaller = value;
    }
    return smaller;
  }

  StepShift LeftShift(size_t step, int32_t maxShift) const {
    const int32_t shift = SmallerShift(step, &StepShift::left, maxShift);
    // If there is no room for the smaller shift, the larger one would not fit either, so it is not
    // tried.
    return {.left = shift > 0 && m_roomOf(step).left >= shift ? shift : 0};
  }

  StepShift RightShift(size_t step, int32_t maxShift) const {
    const int32_t shift = SmallerShift(step, &StepShift::right, maxShift);
    return {.right = shift > 0 && m_roomOf(step).right >= shift ? shift : 0};
  }

  StepShift BothSidesShift(size_t step, int32_t maxHeight) const {
    StepShift best;
    if (Height(m_shape.rects[step]) > maxHeight) return best;
    for (const StepShift& shift : ShiftsOntoNeighbours(step)) {
      // One side may already be flush. A single edge can therefore still move here by more than
      // `maxShift`, since this pass limits only the height.
      if (shift.left < 0 || shift.right < 0 || shift.Sum() <= 0) continue;
      const NeighbourGaps room = m_roomOf(step);
      // The room must exceed the shift here, whereas the single-edge passes accept an exact fit.
      if (room.left <= shift.left || room.right <= shift.right) continue;
      if (best.Sum() == 0 || shift.Sum() < best.Sum()) best = shift;
    }
    return best;
  }

  // Held by reference, so the shape must outlive the smoother.
  NupaShape& m_shape;
  int32_t m_outwards;
  RoomOfStep m_roomOf;
  std::function<void()> m_onChange;
};

// Each edge goes all the way to the box or stays. With the box's left at 0, a step starting at 80
// moves if it has 80 of room and stays put if it has 79. The box does not change meanwhile, so one
// pass is enough.
bool WidenStepsToBox(NupaShape& shape, const StepSmoother::RoomOfStep& roomOf) {
  const tagRECT& box = shape.boundingRect;
  bool changed = false;
  for (size_t index = 0; index < shape.rects.size(); ++index) {
    tagRECT& step = shape.rects[index];
    const tagRECT before = step;
    const NeighbourGaps room = roomOf(index);
    if (step.left > box.left && step.left - box.left <= room.left) step.left = box.left;
    if (step.right < box.right && box.right - step.right <= room.right) step.right = box.right;
    changed |= step != before;
  }
  return changed;
}

}  // namespace

void NupaShape::TrimSteps(int32_t maxShift, int32_t maxHeight) {
  if (rects.size() < 2) return;
  // Cutting back only gives up space, so neighbours set no limit and nothing has to be refreshed
  // between moves.
  const auto unlimitedRoom = [](size_t) { return NeighbourGaps{.right = kMaxCoordinate, .left = kMaxCoordinate}; };
  if (!StepSmoother(*this, Smoothing::Trim, unlimitedRoom, [] {}).Run(maxShift, maxHeight)) return;
  // Trimming can pull in the outermost edges, so the old box may be too large.
  UpdateBoundingRect();
  OptimizeShape(*this);
}

// A `maxShift` of `kMaxCoordinate` selects the widening to the full box, and `maxHeight` then
// plays no part.
void NupaNodeShapeObject::WidenSteps(Position entry, int32_t maxShift, int32_t maxHeight) {
  const NupaNodePtr node = entry->node;
  if (!node || node->m_shape.rects.size() < 2) return;
  NupaShape& shape = node->m_shape;

  const auto roomOf = [&](size_t step) { return GapsOf(*entry, step); };
  // The room comes from the spatial list, so the list is refreshed after each move that the
  // smoother makes.
  StepSmoother smoother(shape, Smoothing::Widen, roomOf, [this] { RefreshShapes(); });
  const bool changed = maxShift == kMaxCoordinate ? WidenStepsToBox(shape, roomOf) : smoother.Run(maxShift, maxHeight);
  if (!changed) return;

  shape.UpdateBoundingRect();
  OptimizeShape(shape);
  entry->shape = node->GetShapeByKind(ShapeKind::Layout);
  Build();
}
