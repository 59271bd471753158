// Named points between the steps of page formatting, at which the debug settings can have the tree drawn, dumped and
// checked. None of this changes the tree or throws, and a null node or window only skips what needs it.
//
//   Checkpoint(debug, debug.rod, "After_JoinAreas", logPage, window);
#pragma once

#include <string_view>

#include "Nupa/base/Ref.h"
#include "Nupa/diag/NodeCheck.h"
#include "Util/PageDebugSetting.h"

class MANWIN;

// Draws and dumps the tree, as far as the stage's switches and dump points ask for it.
void ShowCheckpoint(const PageDebugSetting& debug, const StageDebugSetting& stage, std::string_view name,
                    const NupaNodePtr& root, MANWIN* window);

// Checks the tree and reports the findings, if checks are on and the stage's switch and check points ask for it.
void CheckCheckpoint(PageDebugSetting& debug, CheckedStageDebugSetting& stage, std::string_view name,
                     const NupaNodePtr& root, MANWIN* window);

// Both of the above.
void Checkpoint(PageDebugSetting& debug, CheckedStageDebugSetting& stage, std::string_view name,
                const NupaNodePtr& root, MANWIN* window);

// A new window on the page; null unless drawing is on.
MANWIN* OpenCheckpointWindow(const DebugDrawGroup& draw, const NupaNodePtr& pageHeader, std::string_view name);
MANWIN* OpenCheckpointWindowIf(const DebugDrawGroup& draw, const NupaNodePtr& pageHeader, bool wanted,
                               std::string_view name);
// The same under the library's own draw settings.
MANWIN* OpenGlobalCheckpointWindow(const NupaNodePtr& pageHeader, std::string_view name);
MANWIN* OpenGlobalCheckpointWindowIf(const NupaNodePtr& pageHeader, bool wanted, std::string_view name);
