// Keeps the store and the loaded page alike.
#pragma once

#include "Nupa/base/Ref.h"

// All that the store keeps of this one node: also a zone's range, and exactly a group's members.
void WriteNode(NupaNode& node);
// The node, which must have a parent, and its subtree. What is not stored yet goes last under its parent.
void WriteSubTree(NupaNode& node);
// The same for paragraphs whose runs were read from the store: their letters lose every other format.
void RestoreSubTree(NupaNode& node);
// The ranges of the subtree's lines that were read from the store, which their paragraphs do not write.
void WriteReadLines(NupaNode& node);
// Members that are not stored are left out.
void WriteGroupMembers(const NupaLGroup& group);

// Replaces the runs of the subtree's paragraphs by those of the store.
void ReloadTextRuns(const NupaNode& root);
// The letters and their alternatives.
void ReloadLetters(NupaPhysPage& page);

// Ends every changing message: writes all links and group members, whatever order their objects were made in, and reads
// the runs back.
void SettlePage(NupaPageHeader& page);
