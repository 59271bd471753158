#include "Nupa/layout/StorePlace.h"

#include <algorithm>

const StorePlace& PlaceUnder(std::span<const StorePlace> places, const NupaNodePtr& parent) {
  const StorePlace& place = PlaceInTree(places, parent ? parent->GetType() : NodeType::None);
  if (!parent.Is(place.parentType)) throw RECERR::InvalidObject;
  return place;
}

const StorePlace& PlaceInTree(std::span<const StorePlace> places, NodeType parentType) {
  const auto place = std::ranges::find(places, parentType, &StorePlace::parentType);
  return place == places.end() ? places.front() : *place;
}

void WriteChildrenOfTypes(const NupaNode& parent, NodeTypeMask types) {
  for (const NupaNodePtr& child : parent.m_list) {
    if (types.Contains(child->GetType())) child->WriteTree(parent.m_ownID, parent.GetType());
  }
}
