// Consistency checks of an element tree, and their findings.
#pragma once

#include <list>
#include <string>

#include "Nupa/base/Ref.h"
#include "Util/NodeSettings.h"
#include "dibrel/Result.h"

struct NupaCheckError {
  NupaCheckError(RECERR code, std::string message, NupaNodePtr node);
  NupaCheckError(RECERR code, std::string message, NodeList nodes);

  RECERR code;
  std::string message;
  NodeList nodes;
};

using CheckList = std::list<NupaCheckError>;

void ReportCheckError(CheckList& findings, std::string message, NupaNodePtr node);
void ReportCheckErrorNodes(CheckList& findings, std::string message, NodeList nodes);

// None of these throws: a check that fails becomes a finding.
void CheckNodeTree(NupaNode& root, NodeCheckSetting& setting, CheckList& findings);
void CheckNodeTreeDefault(NupaNode& root, CheckList& findings);
void CheckNodeRecursive(NupaNode& node, int depth, NodeCheckSetting& setting, CheckList& findings);
