// Agents answer messages with hints. A hint manager passes each message to the agents registered for it, and serves
// them the document's data. It is an agent itself, so managers can be nested.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "DFormat/hints/CHint.h"
#include "dorvu/Types.h"

class CDocInfo;
class CHintMan;
class CPageInfo;

// Page records on loan: their formatter stays alive and locked for as long as the list lives.
class PageRecordList {
 public:
  auto begin() const { return m_pages.begin(); }
  auto end() const { return m_pages.end(); }
  bool empty() const { return m_pages.empty(); }
  size_t size() const { return m_pages.size(); }

  std::vector<CPageInfo*> m_pages;
  std::shared_ptr<const void> m_loan;
};

class CHintAgent {
 public:
  virtual ~CHintAgent() = default;

  // Returns the number of hints added.
  virtual unsigned ProcessMessage(HintType message, LS_OBJID page, CHintList& hints, CHintMan* context) = 0;
  // Adds the messages that it answers and returns their number.
  virtual unsigned GetMessageIds(std::set<HintType>& messages) const = 0;
};

class CHintMan : public CHintAgent {
 public:
  // The agent must outlive the manager.
  void AddAgent(CHintAgent* agent);
  // Without a context, the agents get this manager.
  unsigned Dispatch(HintType message, LS_OBJID page, CHintList& hints, CHintMan* context = nullptr);

  unsigned ProcessMessage(HintType message, LS_OBJID page, CHintList& hints, CHintMan* context) final {
    return Dispatch(message, page, hints, context);
  }
  unsigned GetMessageIds(std::set<HintType>& messages) const final;

  // Any id on a page stands for that page. Pages without a record are left out.
  virtual PageRecordList GetPageRecords(const std::vector<LS_OBJID>& pages) const = 0;
  PageRecordList GetPageRecord(LS_OBJID page) const { return GetPageRecords({page}); }
  // In document order. With `before` above the page's own number, there are none before it.
  virtual PageRecordList GetNeighbourPageRecords(LS_OBJID page, uint32_t before, bool includeSelf,
                                                 uint32_t after) const = 0;
  // On loan like the records.
  virtual std::shared_ptr<const CDocInfo> GetDocInfo(uint16_t storageNumber) const = 0;

 private:
  std::multimap<HintType, CHintAgent*> m_agents;
  std::set<HintType> m_messageIds;
};
