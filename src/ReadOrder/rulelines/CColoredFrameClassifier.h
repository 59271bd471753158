// Tells a region search which objects it may take in, and which it should reach out for.
#pragma once

#include "Nupa/base/Ref.h"

class CNodeClassifier {
 public:
  // It may lie in a region.
  virtual bool Accept(const NupaNodePtr& node) const = 0;
  // A region nearby tries to join it.
  virtual bool IsColored(const NupaNodePtr& node) const = 0;
  // A region does not grow for it.
  virtual bool IsNeutral(const NupaNodePtr& node) const = 0;

 protected:
  ~CNodeClassifier() = default;
};

// Accepts the objects placed in a frame, unless they hold body text. Frames, pictures and tables can be coloured.
class CColoredFrameClassifier final : public CNodeClassifier {
 public:
  bool Accept(const NupaNodePtr& node) const override;
  bool IsColored(const NupaNodePtr& node) const override;
  bool IsNeutral(const NupaNodePtr&) const override { return false; }
};
