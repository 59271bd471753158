/*
 * Walks the layout tree of a page and enters its multi-columns, columns, areas and rule lines in
 * the page's record. ReadLayoutObject picks a reader by object type; the readers of containers
 * call it again for their children, with their own id as the container. A container that has a
 * record enters itself before its children, because AddColumn and AddArea look up the parent by
 * that id and drop a child whose parent is not there yet.
 */
#include "DFormat/reader/LayoutReaders.h"

#include "DFormat/reader/CDFReader.h"
#include "DFormat/reader/ReaderCallbacks.h"
#include "Nupa/geometry/Rect.h"
#include "dorvu/Area.h"
#include "dorvu/Column.h"
#include "dorvu/Frame.h"
#include "dorvu/MultiColumn.h"
#include "dorvu/RuleLine.h"

namespace {

// Where an object lies. The formatter is borrowed and must outlive the reader.
struct Place {
  CDocFormatter* formatter;
  LS_OBJID pageID;
  LS_OBJID containerID;
};

// Gives each reader its page and container, and hands the store's open and close calls for its
// type on to the base. Areas and rule lines keep the empty ReadChildren, so the walk ends at them.
class LayoutReader : public CDFReader {
 public:
  void ReadChildren() override {}

 protected:
  LayoutReader(const Place& place, LS_OBJID id, const StoreCalls& calls)
      : CDFReader(place.formatter, id, calls), m_pageID(place.pageID), m_containerID(place.containerID) {}

  // The container of the child is this object, not the container that this object lies in.
  void ReadChild(TypedObjId child) const { ReadLayoutObject(*m_formatter, m_pageID, child, m_objID); }

  LS_OBJID m_pageID;
  LS_OBJID m_containerID;
};

class CDFReaderArea final : public LayoutReader {
 public:
  CDFReaderArea(const Place& place, LS_OBJID id)
      : LayoutReader(place, id,
                     {L_LAOpenLArea, "L_LAOpenLArea( m_objID )", L_LACloseLArea, "L_LACloseLArea( m_objID )"}) {}

  void ReadData() override { AddArea(*m_formatter, m_pageID, m_objID, m_containerID); }
};

class CDFReaderRuleLine final : public LayoutReader {
 public:
  CDFReaderRuleLine(const Place& place, LS_OBJID id)
      : LayoutReader(place, id,
                     {L_LRLOpenLRuleLine, "L_LRLOpenLRuleLine( m_objID )", L_LRLCloseLRuleLine,
                      "L_LRLCloseLRuleLine( m_objID )"}) {}

  void ReadData() override {
    tagPOINT start;
    tagPOINT end;
    kReaderReporter.Check(L_LRLGetPosition(m_objID, &start, &end),
                          "L_LRLGetPosition( m_objID , &startPosition , &endPosition )");
    // The store describes a line by its two end points, while the record keeps the rectangle that
    // they span. The container plays no part.
    AddRuleLine(*m_formatter, m_pageID, SpannedRect(start, end));
  }
};

class CDFReaderColumn final : public LayoutReader {
 public:
  CDFReaderColumn(const Place& place, LS_OBJID id)
      : LayoutReader(
            place, id,
            {L_LCOLOpenLColumn, "L_LCOLOpenLColumn( m_objID )", L_LCOLCloseLColumn, "L_LCOLCloseLColumn( m_objID )"}) {}

  void ReadChildren() override {
    kReaderReporter.Guard(kReaderFailures, [this] {
      // This has to come before the iteration: the areas below are attached to the column record
      // that it creates.
      AddColumn(*m_formatter, m_pageID, m_objID, m_containerID);
      ForEachChild(kReaderReporter, m_objID, L_LCOLInitLAreaIterator,
                   "L_LCOLInitLAreaIterator( m_objID , NULL , L_FALSE)", L_LCOLNextLAreaId,
                   "L_LCOLNextLAreaId( m_objID, &areaId , &objType , NULL)", [this](TypedObjId child) {
                     // Other kinds of children are left out here, although ReadLayoutObject could
                     // read some of them.
                     if (child.type == L_OT_LAREA || child.type == L_OT_LRULELINE) ReadChild(child);
                   });
    });
  }
};

class CDFReaderMColumn final : public LayoutReader {
 public:
  CDFReaderMColumn(const Place& place, LS_OBJID id)
      : LayoutReader(place, id,
                     {L_LMCOLOpenLMultiColumn, "L_LMCOLOpenLMultiColumn( m_objID )", L_LMCOLCloseLMultiColumn,
                      "L_LMCOLCloseLMultiColumn( m_objID )"}) {}

  void ReadChildren() override {
    kReaderReporter.Guard(kReaderFailures, [this] {
      // The columns read below find their multi-column through this record, so it is made first.
      AddMColumn(*m_formatter, m_pageID, m_objID);
      ForEachChild(kReaderReporter, m_objID, L_LMCOLInitLArealikeIterator,
                   "L_LMCOLInitLArealikeIterator( m_objID , NULL , L_FALSE)", L_LMCOLNextLArealikeId,
                   "L_LMCOLNextLArealikeId( m_objID, &areaId , &objType , NULL)", [this](TypedObjId child) {
                     if (child.type == L_OT_LCOLUMN) ReadChild(child);
                   });
    });
  }
};

// A frame leaves no record of its own. It passes on children of every type, so frames and
// multi-columns inside it are read in turn. An area directly in a frame is not entered, since the
// frame's id matches no column.
class CDFReaderFrame final : public LayoutReader {
 public:
  CDFReaderFrame(const Place& place, LS_OBJID id)
      : LayoutReader(
            place, id,
            {L_LFROpenLFramed, "L_LFROpenLFramed( m_objID )", L_LFRCloseLFramed, "L_LFRCloseLFramed( m_objID )"}) {}

  void ReadChildren() override {
    kReaderReporter.Guard(kReaderFailures, [this] {
      ForEachChild(kReaderReporter, m_objID, L_LFRInitLArealikeIterator,
                   "L_LFRInitLArealikeIterator( m_objID , NULL , L_FALSE)", L_LFRNextLArealikeId,
                   "L_LFRNextLArealikeId( m_objID, &areaId , &objType , NULL)",
                   [this](TypedObjId child) { ReadChild(child); });
    });
  }
};

}  // namespace

void ReadLayoutObject(CDocFormatter& formatter, LS_OBJID pageId, TypedObjId object, LS_OBJID containerId) {
  const Place place{&formatter, pageId, containerId};
  // The reader is a temporary that lives until its whole subtree has been read, so the depth of
  // the recursion follows the nesting of the layout.
  switch (object.type) {
    case L_OT_LAREA:
      return CDFReaderArea(place, object.id).Read();
    case L_OT_LCOLUMN:
      return CDFReaderColumn(place, object.id).Read();
    case L_OT_LFRAMED:
      return CDFReaderFrame(place, object.id).Read();
    case L_OT_LMULTICOLUMN:
      return CDFReaderMColumn(place, object.id).Read();
    case L_OT_LRULELINE:
      return CDFReaderRuleLine(place, object.id).Read();
    default:
      return;
  }
}
