// A bare page with its layout detector.
#pragma once

#include <gmock/gmock.h>

#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/detector/CROD.h"
#include "Util/FormatterSettingImpl.h"
#include "support/LayoutBuilder.h"

// Shared base of the detector tests: a letter page read from left to right, and a detector that
// passes errors on to the test instead of swallowing them.
class DetectorFixture : public testing::Test {
 protected:
  DetectorFixture() {
    settings.m_rethrowOnError = true;
    settings.m_findBullets = false;
    page.header->m_txtDirection = L_TD_LEFT_TO_RIGHT;
    page.logPage->m_shape =
        NupaShape(tagRECT{0, 0, LayoutBuilder::kLetterPage.width, LayoutBuilder::kLetterPage.height});
  }

  // The page's only frame.
  Ref<NupaLFramed> MainFrame(const NodeList& nodes) {
    // The frame is hung into the page as well, since some steps start from the page.
    const Ref<NupaLFramed> frame = page.Named("Main", page.Frame(nodes));
    page.Add({frame});
    return frame;
  }

  // Gives the node these rectangles.
  static void Reshape(NupaNode& node, std::initializer_list<tagRECT> rects) {
    // Clears the shape first, because adding rectangles would otherwise keep the old ones.
    node.m_shape = {};
    for (const tagRECT& rect : rects) node.m_shape.AddRect(rect);
  }

  LayoutBuilder page;
  FormatterSettingImpl settings;
  // Declared last, as it is built from the page's header and the address of the settings.
  CROD rod{page.header, {}, {}, &settings};
};
