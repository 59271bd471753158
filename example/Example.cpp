// Formats the pages of an hOCR file as one document and prints every place where it says "the".
#include <dibrel/Strings.h>
#include <dorvu/Store.h>
#include <morvat/DocFormatter.h>
#include <morvat/FindText.h>
#include <morvat/PageFormatter.h>
#include <zontak/Hocr.h>

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  InitFormatter();
  *sts_formatterDFMode = DFM_Essay;  // headers, footers, styles and headings too
  const LS_OBJID storage = L_NewDorvuStorage();
  const LS_OBJID document = L_SAddNewLogicalDocument(storage);
  for (CPage& page : LoadHocrFile(argv[1])) {
    const UniquePageFormatter formatter(PageFormatter::Create());
    if (Failed(formatter->FormatRecognizedPage(&page, L_DDAddPage(document, u"")))) return 1;
  }
  if (Failed(DocFormatter(0, storage, nullptr, nullptr))) return 1;

  const char16_t* patterns[] = {u"the", nullptr};
  RECFT* search = nullptr;
  _FoundText hit;
  RECERR result = DFFindTextFirst(storage, 0, 0, patterns, FindWholeWord, 15, &search, &hit, false);
  for (; result == RECERR::Ok; result = DFFindTextNext(search, &hit, false)) std::cout << Utf8Str(hit.text) << '\n';
  DFFindTextClose(search);
  L_CloseDorvuStorage(storage);
  QuitFormatter();
}
