// A formatted page under edit, driven through the manager as a client would.
//
//   EditSession session(page);
//   EXPECT_THAT(session.Check(Command(MI_DeleteTLO).Ids({session.TLO("Title")})), Each(RECERR::Ok));
//   EXPECT_THAT(session.InStore().FirstWords(), ElementsAre("Left", "Right"));
//
// After every command it checks that the store, loaded afresh, equals the editor's model, that no store call has
// failed, and that the consistency check finds nothing wrong with the links and ranges.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Nupa/base/Ref.h"
#include "editing/CRTPageFormatter.h"
#include "morvat/QMVFormatterMgr.h"
#include "support/Format.h"

// Each method adds the attribute with the next id.
class Command {
 public:
  explicit Command(QMVMessageId id, LS_OBJID object = L_NULL_ID);

  Command& Ids(ObjIdList ids) { return Add<QMVObjIdListMsgAttr>(std::move(ids)); }
  Command& Int(int32_t value) { return Add<QMVIntMsgAttr>(value); }
  Command& Rect(const tagRECT& rect) { return Add<QMVRectMsgAttr>(rect); }
  Command& Shape(const std::vector<tagRECT>& rects);
  Command& IntAt(unsigned id, int32_t value);

  operator const QMVMessage&() const { return m_message; }

 private:
  template <class Attr>
  Command& Add(typename Attr::ValueType value) {
    m_message.m_attrs.Add<Attr>(std::move(value));
    return *this;
  }

  QMVMessage m_message;
};

// All that the store keeps of a tree, a line for each node. It leaves out ids, physical fonts and unused letters.
std::string DescribePage(const NupaPageHeader& page);

// What the consistency check that a session runs after each command finds on the stored page.
std::vector<std::string> CheckFindings(LS_OBJID page);

// Holds a document's manager while it lives, made so that edit sessions see into its editor. A document formatter
// takes the manager that exists: make this first where sessions and a document formatter share a document.
class WatchedManager {
 public:
  explicit WatchedManager(LS_OBJID storage);
  WatchedManager(const WatchedManager&) = delete;
  ~WatchedManager();

 private:
  LS_OBJID m_storage;
  QMVFormatterMgr* m_manager = nullptr;
};

class EditSession : private QMVSendNotification {
 public:
  using Codes = std::vector<RECERR>;

  // The page is formatted and loaded.
  explicit EditSession(const PageBuilder& page) : EditSession(page.Build()) {}
  explicit EditSession(CPage page);
  // A page of a document that is already formatted. `report`, `tolerated` and `passOver` are set before the page is
  // loaded.
  using Report = std::function<void(const std::string& kind, const std::string& detail)>;
  using PassOver = std::function<void(std::vector<std::string>& findings)>;
  EditSession(TestDocument document, LS_OBJID page, Report report = nullptr, std::set<std::string> tolerated = {},
              PassOver passOver = nullptr);
  ~EditSession() override;

  // These give the result codes.
  Codes Do(const QMVMessage& message) { return Do(QMVMessageList{message}); }
  Codes Do(const QMVMessageList& messages);
  // Do, undo, redo, undo and redo: each undo must restore the start, and each redo the result. Ids change on the way.
  Codes Check(const QMVMessage& message);
  // The command must change nothing.
  Codes CheckRefused(const QMVMessage& message);
  void Undo() { Do(Command(MI_Undo)); }
  void Redo() { Do(Command(MI_Redo)); }
  // The levels that can be undone; -1 when the manager does not say.
  int32_t UndoCount();
  // After the test itself has changed the store.
  void Reload();

  // `DescribePage` of the store.
  std::string State() const;
  const FormattedPage& InStore() const { return m_page; }
  TestDocument& Document() { return m_document; }
  CRTPageFormatter& Editor() const { return *m_editor; }
  QMVFormatterMgr& Manager() const { return *m_manager; }
  unsigned ClientId() const { return m_clientId; }

  // Of the first paragraph that starts with the text; the test fails when there is none.
  NupaNodePtr ParagraphNode(std::string_view start) const;
  LS_OBJID Area(std::string_view start) const;
  LS_OBJID Zone(std::string_view start) const;
  LS_OBJID TLO(std::string_view start) const;
  // Of the model, at every depth.
  ObjIdList IdsOf(NodeType type) const;

  // What the last command has sent to this client.
  std::vector<QMVMessage> received;
  // Findings of the consistency check that the test asks for.
  std::set<std::string> tolerated;
  // Takes out of what the check finds after a command what the test puts down to the page's input, not to the edits.
  PassOver passOver;
  // When set, what the checks after a command find goes here, each with a short kind, instead of failing the test.
  Report report;

 private:
  bool Send(const QMVMessageList& messages) override;
  void Open();
  void ExpectStoreEqualsModel() const;

  TestDocument m_document;
  FormattedPage m_page;
  QMVFormatterMgr* m_manager = nullptr;
  bool m_madeManager = false;
  CRTPageFormatter* m_editor = nullptr;
  unsigned m_clientId = 0;
};
