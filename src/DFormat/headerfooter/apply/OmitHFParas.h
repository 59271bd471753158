#pragma once

class CDocFormatter;
class HFList;

// Makes body text of the header and footer records that the list does not keep on their pages. The store is not
// touched.
void OmitHFParas(CDocFormatter& formatter, const HFList& list);
