#pragma once

// Runs a dump, a drawing or the like and drops whatever it throws: diagnostics never disturb a run.
template <class Action>
void Quietly(Action action) {
  try {
    action();
  } catch (...) {
  }
}
