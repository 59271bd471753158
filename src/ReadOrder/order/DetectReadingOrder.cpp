// Turns the detected layout into the structure that is saved, and fixes the order in which it is read.
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/detector/PageTurn.h"
#include "ReadOrder/order/ConvertLayoutToWordLike.h"
#include "ReadOrder/order/ConvertRFCToTruePage.h"
#include "ReadOrder/order/ConvertToWordLike.h"
#include "ReadOrder/order/CreateArticleView.h"
#include "ReadOrder/order/RemoveMainFrame.h"
#include "ReadOrder/order/RemoveNeedlessFrames.h"
#include "Util/FeatureSettings.h"
#include "Util/FormatterSettingImpl.h"

CBoolSetting sts_convertRFCToTruePage("Formatter.pf.rod.convertRFCToTruePage", kSettingTuning, true);

namespace {

// The order matters: anchors are set while the main frame still stands, since the next step may
// dissolve it and the conversion places objects by those anchors. `CreateArticleView` comes last
// because it empties the header and footer lists, which the usual conversion is also given.
void RunSteps(CROD& rod) {
  NupaLogPage& page = *rod.m_logPage;
  FormatterSettingImpl& setting = *rod.m_setting;

  // A page without a frame passes null here, which the step accepts.
  RemoveMainFrame(FindChildOfType(page, NodeType::Frame).As<NupaLFramed>());
  RemoveNeedlessFrames(page);
  rod.Checkpoint("After_RemoveMainFrame");

  if (setting.m_rod.keepZoneOrderActPage_Hidden) {
    ConvertToWordLike(page);
  } else {
    ConvertLayoutToWordLike(page, rod.m_headerNodes, rod.m_footerNodes);
  }
  setting.m_debug.rod.checkOptions.sideListCheck = false;  // from here on only the child lists are true
  rod.Checkpoint("After_ConvertToWordLike");

  if (sts_convertRFCToTruePage.Get()) ConvertRFCToTruePage(page);
  rod.ShowCheckpoint("After_ConvertRFCToTruePage");
  rod.CheckCheckpoint("After_ConvertRFCToTruePage()");

  CreateArticleView(page, rod.m_headerNodes, rod.m_footerNodes, rod.m_storedReadingPlace);
}

}  // namespace

void CROD::DetectReadingOrder() {
  const bool isTurned = m_detectDirection != L_ROT_NONE;
  // Shared by the normal and the failing path, so that the page is turned back either way. The
  // window is swapped only for a page that was detected as turned.
  const auto turnBack = [&] {
    TurnPageBack(*this);
    if (isTurned) m_window = m_savedWindow;
  };

  Checkpoint("Before_RemoveMainFrame");
  TurnPage(*this);
  if (isTurned) m_window = m_rotatedWindow;
  try {
    RunSteps(*this);
  } catch (...) {
    turnBack();  // the page may still be saved
    throw;
  }
  turnBack();
  Checkpoint("After_CreateArticleView");
}
