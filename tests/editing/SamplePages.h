// Pages for the editing tests.
#pragma once

#include "support/PageBuilder.h"

// A title, two columns, a rule line, a table, a picture and a closing line.
inline PageBuilder MixedPage() {
  PageBuilder page;
  page.Zone({1440, 1440, 10800, 2000}).Paragraph("Title", kTitle).Tight();
  page.Zone({1440, 2400, 5800, 6000}).Filler("Left", 6, kBody.SpaceAfter(200)).Filler("Second", 4).Tight();
  page.Zone({6200, 2400, 10800, 6000}).Filler("Right", 11).Tight();
  page.Rule({1440, 6400}, {10800, 6400});
  page.Table({1440, 7000, 10800, 8200}, {{"Name", "Price"}, {"Tea", "2.50"}});
  page.Picture({1440, 9000, 5000, 11000});
  page.Zone({1440, 12000, 10800, 13000}).Paragraph("Closing words of <b>the whole</b> page.").Tight();
  return page;
}
