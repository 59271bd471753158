// What the phases of rule-line analysis share. They all work on one spatial list of the analysed frame's children, and
// keep it built and in step with the frame.
#pragma once

#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLFramed.h"

// Frames with more children than this are not searched for boxes.
inline constexpr size_t kMaxAnalysedChildren = 100;

// What the searches for boxes treat as one object, whatever it holds.
inline constexpr NodeTypeMask kBoxContentTypes{NodeType::Area, NodeType::Frame, NodeType::RuleLine};

// Built, and bounded by the container.
NupaNodeShapeObject IndexNodes(const NupaNode& container, const NodeList& nodes);
// With its layout shape, as the last entry.
void AddToIndex(NupaNodeShapeObject& shapes, const NupaNodePtr& node);
// An empty frame of the box, as the last child of the parent, which grows around it, and as the last entry.
Ref<NupaLFramed> AddIndexedFrame(NupaLFramed& parent, NupaNodeShapeObject& shapes, const tagRECT& box);
// From one frame's placed objects to the other's; the target grows around it.
void MoveBetweenFrames(NupaLFramed& source, NupaLFramed& target, const NupaNodePtr& node);

// The entries with a rectangle in the box, and those whose own box reaches into it.
NupaNodeShapeObject::Positions EntriesWithRectIn(NupaNodeShapeObject& shapes, const tagRECT& box);
NupaNodeShapeObject::Positions EntriesWithBoxIn(NupaNodeShapeObject& shapes, const tagRECT& box);

// The box around the shape and the other's rectangles.
tagRECT BoxAround(NupaShape shape, const NupaShape& other);
// Between the facing edges or corners. For boxes that overlap it is the smaller extent of the overlap.
int32_t BoxDistance(const tagRECT& a, const tagRECT& b);
// A text or table area so big and full that it is body text, which no box swallows by growing.
bool IsLargeTextArea(const NupaNodePtr& node);

// Takes the rule lines among the nodes off the list, and returns the first line left behind the position.
RuleLineList::iterator DropFramedLines(RuleLineList& lines, RuleLineList::iterator position, const NodeList& nodes);
