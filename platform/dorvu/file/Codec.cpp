// The bytes are: the numbering; the count of objects, with the revision of the body behind it where the count carries
// the revision bit (a body of the first revision has neither); each object (id, type, home, fields), owners first; and
// then the lists of each object.
#include "dorvu/file/Codec.h"

#include <unordered_map>

#include "dorvu/core/Objects.h"
#include "dorvu/file/Archive.h"
#include "dorvu/file/Envelope.h"
#include "dorvu/records/All.h"

namespace dorvu {
namespace {

using ListContents = std::map<Slot, std::vector<LS_OBJID>>;

// No file holds this many objects, so no count of the first revision has the bit.
constexpr uint32_t kRevisionBit = 0x80000000;

void Expect(bool condition) {
  if (!condition) throw kDamagedFile;
}

void TransferFields(auto& archive, Object& object) {
  AllRecords::Visit(object.objectType,
                    [&]<class Record>(std::type_identity<Record>) { static_cast<Record&>(object).Fields(archive); });
}

ListContents ContentsOf(const Object& object) {
  ListContents contents;
  for (const auto& [slot, list] : object.lists) {
    for (const LS_OBJID id : list.Ids()) {
      if (id.sectionId == object.id.sectionId) contents[slot].push_back(id);
    }
  }
  return contents;
}

// Whether the numbering has given out this id, and would have for such an object in such a place.
bool IsPossibleId(LS_OBJID id, L_OBJTYPE type, const Object* owner) {
  const Numbering& numbering = NumberingOf(id.sectionId);
  if (type == L_OT_STORAGE) return !owner && id.pageId == 0 && id.localId == kRootLocalId;
  if (type == L_OT_PAGE) return id.pageId != 0 && id.pageId <= numbering.lastPage && id.localId == kRootLocalId;
  const auto last = numbering.lastLocalIds.find(id.pageId);
  return owner && owner->id.pageId == id.pageId && last != numbering.lastLocalIds.end() && id.localId > kRootLocalId &&
         id.localId <= last->second;
}

Object& ReadObject(Reader& reader, bool isRoot) {
  LS_OBJID id;
  L_OBJTYPE type = L_OT_NONE;
  Place home;
  reader(id, type, home.owner, home.slot);
  const Object* owner = Find(home.owner);
  Expect(id && !Find(id) && (isRoot ? !home.owner : owner != nullptr) && IsPossibleId(id, type, owner));
  Expect(AllRecords::Visit(type, [](auto) {}));
  Object& object = Register(id, type);
  object.home = home;
  TransferFields(reader, object);
  return object;
}

void ReadLists(Reader& reader, Object& object) {
  ListContents contents;
  reader(contents);
  for (const auto& [slot, ids] : contents) {
    IdList& list = object.lists[slot];
    for (const LS_OBJID id : ids) {
      Object* member = Find(id);
      Expect(member && !list.Contains(id));
      const Place place{object.id, slot};
      if (member->home != place) member->referrers.push_back(place);
      list.Insert(list.Last(), id);
    }
  }
}

// Every slot names a cell of the table that covers it, and every cell lies within the grid.
void CheckGrid(Object& table, Grid& grid) {
  Expect(grid.slots.size() == grid.heights.size() * grid.widths.size());
  const IdList& cells = table.lists[Slot::Children];
  size_t covered = 0;
  for (const LS_OBJID id : cells.Ids()) {
    Object& cell = *Find(id);
    const CellSpan* span = cell.Span();
    Expect(span && grid.Contains(*span) && cell.home == Place{table.id, Slot::Children});
    for (int32_t row = span->rows.low; row <= span->rows.high; ++row) {
      for (int32_t column = span->columns.low; column <= span->columns.high; ++column, ++covered) {
        Expect(grid.At(row, column).cell == id);
      }
    }
    // Merging moves a cell's content, so the cell must own it.
    for (const LS_OBJID content : cell.lists[Slot::Children].Ids())
      Expect(Find(content)->home == Place{id, Slot::Children});
  }
  Expect(covered == grid.slots.size());
}

// No walk down the lists comes back to where it began. The store moves no object into its own subtree and none of its
// links leads back up, so only a forged file lists an object below itself, and a walk over that would never end. A
// cross-reference's target may be the paragraph that holds it: no walk follows a target.
void CheckNoCycle(const std::vector<Object*>& objects) {
  const auto eachMember = [](const Object& object, auto visit) {
    for (const auto& [slot, list] : object.lists) {
      if (slot == Slot::Target) continue;
      for (const LS_OBJID id : list.Ids()) visit(*Find(id));
    }
  };
  // Takes away the objects that no list still holds, each with its lists; in a cycle, some are never taken.
  std::unordered_map<const Object*, size_t> holders;
  for (const Object* object : objects) eachMember(*object, [&](const Object& member) { ++holders[&member]; });
  std::vector<const Object*> unheld;
  for (const Object* object : objects) {
    if (!holders.contains(object)) unheld.push_back(object);
  }
  size_t taken = 0;
  while (!unheld.empty()) {
    const Object* object = unheld.back();
    unheld.pop_back();
    ++taken;
    eachMember(*object, [&](const Object& member) {
      if (--holders[&member] == 0) unheld.push_back(&member);
    });
  }
  Expect(taken == objects.size());
}

Object& ReadTree(Reader& reader, uint16_t section, L_OBJTYPE rootType) {
  Numbering& numbering = NumberingOf(section);
  uint32_t count = 0;
  reader(numbering.lastPage, numbering.lastLocalIds, count);
  if ((count & kRevisionBit) != 0) {
    count &= ~kRevisionBit;
    uint32_t revision = 0;
    reader(revision);
    Expect(revision <= static_cast<uint32_t>(Revision::Current));
    reader.SetRevision(static_cast<Revision>(revision));
  }
  std::vector<Object*> objects;
  while (objects.size() < count) objects.push_back(&ReadObject(reader, objects.empty()));
  for (Object* object : objects) ReadLists(reader, *object);

  Expect(reader.AtEnd() && count > 0 && objects.front()->objectType == rootType);
  Expect(Subtree(*objects.front()).size() == count);
  CheckNoCycle(objects);
  for (Object* object : objects) {
    if (Grid* grid = object->TableGrid()) CheckGrid(*object, *grid);
  }
  return *objects.front();
}

}  // namespace

std::string Encode(Object& root) {
  Writer writer(root.id.sectionId);
  Numbering& numbering = NumberingOf(root.id.sectionId);
  const std::vector<Object*> objects = Subtree(root);
  uint32_t count = objects.size() | kRevisionBit;
  uint32_t revision = static_cast<uint32_t>(Revision::Current);
  writer(numbering.lastPage, numbering.lastLocalIds, count, revision);
  for (Object* object : objects) {
    writer(object->id, object->objectType, object->home.owner, object->home.slot);
    TransferFields(writer, *object);
  }
  for (const Object* object : objects) {
    ListContents contents = ContentsOf(*object);
    writer(contents);
  }
  return writer.Bytes();
}

Object& Decode(const std::string& bytes, uint16_t section, L_OBJTYPE rootType) {
  try {
    Reader reader(bytes, section);
    return ReadTree(reader, section, rootType);
  } catch (const cereal::Exception&) {
    throw kDamagedFile;
  }
}

}  // namespace dorvu
