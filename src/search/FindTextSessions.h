// The searches that hosts hold handles to.
#pragma once

#include <map>
#include <memory>
#include <mutex>

class RECFT;

// Safe to call from several threads; one search is for one thread at a time.
class CFindTextSessions {
 public:
  RECFT* Add(std::shared_ptr<RECFT> search);
  // Null for a handle that is not, or no longer, in the list.
  std::shared_ptr<RECFT> Find(RECFT* handle) const;
  bool Remove(RECFT* handle);

 private:
  mutable std::mutex m_mutex;
  std::map<RECFT*, std::shared_ptr<RECFT>> m_searches;
};
