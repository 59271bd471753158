#pragma once

#include "zontak/CPage.h"

// Draws the letters, rule lines and pictures of a recognised page into a grey image of the page's size.
CImage RenderPage(const CPage& page);
