// What a manager needs of the client that executes its commands. The editor supplies it, so that the manager knows
// nothing of editing:
//
//   const auto g_installed = SetCommandProcessorFactory([] { return ...; });
#pragma once

#include <memory>

#include "morvat/QMVSendNotification.h"

class QMVCommand;
class QMVFormatterMgr;

class QMVCommandProcessor : public QMVSendNotification {
 public:
  // Registers with the manager, as its first client. The destructor unregisters.
  virtual void Attach(LS_OBJID document, QMVFormatterMgr* manager) = 0;
  // Executes the command's messages and adds the result. Runs under the manager's lock and never throws.
  virtual void ProcessCommand(QMVCommand* command) = 0;
  // A call that is no client changed the page in the store; the null id stands for every page.
  virtual void FollowOutsideChange(LS_OBJID /*page*/) {}
};

using CommandProcessorFactory = std::unique_ptr<QMVCommandProcessor> (*)();

// For the managers made from now on; returns the previous factory. Without one, commands have no effect and no result.
CommandProcessorFactory SetCommandProcessorFactory(CommandProcessorFactory factory);
