/*
 * Runs Tesseract on a grey copy of an image and turns its result tree into zones, lines, words and
 * rules. The installed callable owns one shared Engine, whose mutex lets one recognition run at a
 * time and whose language data is loaded on first use. After recognition a single iterator steps
 * from block to block, and copies of it descend through lines and words to symbols. Results are
 * appended to the caller's PageContent, which is not cleared first.
 */
#include "recogniser/Recogniser.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <memory>
#include <mutex>

#include "dibrel/Strings.h"
#include "zontak/PageContent.h"
#include "zontak/Recognition.h"

// Tesseract brings its own OpenMP runtime when it was built with one; these resolve to that runtime's, and stay null
// without one.
extern "C" {
[[gnu::weak]] int omp_get_max_active_levels();
[[gnu::weak]] void omp_set_max_active_levels(int levels);
}

namespace {

using tesseract::PageIteratorLevel;
using tesseract::ResultIterator;
using enum tesseract::PageIteratorLevel;

tagRECT BoxOf(const ResultIterator& at, PageIteratorLevel level) {
  tagRECT box;
  at.BoundingBox(level, &box.left, &box.top, &box.right, &box.bottom);
  return box;
}

std::u16string TextOf(const ResultIterator& at, PageIteratorLevel level) {
  // GetUTF8Text returns an array made with new[] that the caller must free, hence the array form
  // of unique_ptr.
  const std::unique_ptr<const char[]> text(at.GetUTF8Text(level));
  return Utf8toUtf16(TextOrEmpty(text.get()));
}

// Calls `read` for each part of the element of level `whole` that starts at `at`.
template <typename Reader>
void ForEachPart(ResultIterator at, PageIteratorLevel whole, PageIteratorLevel part, Reader read) {
  // The end is tested before Next, because Next would walk on into the following element. Empty
  // parts are passed over but do not end the loop. The iterator is taken by value, so the caller's
  // stays where it was.
  do {
    if (!at.Empty(part)) read(at);
  } while (!at.IsAtFinalElement(whole, part) && at.Next(part));
}

ocr::Word ReadWord(const ResultIterator& at) {
  ocr::Word word{.box = BoxOf(at, RIL_WORD),
                 .language = LanguageFromTag(TextOrEmpty(at.WordRecognitionLanguage())),
                 .confidence = static_cast<int>(at.Confidence(RIL_WORD))};
  ForEachPart(at, RIL_WORD, RIL_SYMBOL, [&](const ResultIterator& symbol) {
    word.text += TextOf(symbol, RIL_SYMBOL);
    // Boxes and flags run parallel to the UTF-16 text. resize fills just the new places, so a
    // symbol that takes the text from 2 to 4 units adds its box twice.
    word.letterBoxes.resize(word.text.size(), BoxOf(symbol, RIL_SYMBOL));
    word.letterFlags.resize(word.text.size(), symbol.SymbolIsSuperscript() ? LETTER::kSuperscript
                                              : symbol.SymbolIsSubscript() ? LETTER::kSubscript
                                                                           : 0);
  });
  return word;
}

ocr::Line ReadLine(const ResultIterator& at, ZONETYPE type) {
  ocr::Line line;
  ForEachPart(at, RIL_TEXTLINE, RIL_WORD, [&](const ResultIterator& word) { line.words.push_back(ReadWord(word)); });
  float height = 0, descenders = 0, ascenders = 0;
  at.RowAttributes(&height, &descenders, &ascenders);
  line.height = height;
  tagPOINT from, to;
  // A baseline is kept for upright horizontal text alone, and to.x > from.x rules out a division
  // by zero. From (100, 200) to (300, 204) the slope is 4 / 200 = 0.02.
  if (type == ZONETYPE::Text && at.Baseline(RIL_TEXTLINE, &from.x, &from.y, &to.x, &to.y) && to.x > from.x) {
    line.baseline = ocr::Baseline{from, static_cast<double>(to.y - from.y) / (to.x - from.x)};
  }
  return line;
}

ZONETYPE TextTypeOf(const ResultIterator& block) {
  tesseract::Orientation orientation{};
  tesseract::WritingDirection direction{};
  tesseract::TextlineOrder order{};
  float skew = 0;
  block.Orientation(&orientation, &direction, &order, &skew);
  // The orientation is looked at before the writing direction, so a block turned to the left is
  // LeftText even if it is written from top to bottom.
  if (orientation == tesseract::ORIENTATION_PAGE_LEFT) return ZONETYPE::LeftText;
  if (orientation == tesseract::ORIENTATION_PAGE_RIGHT) return ZONETYPE::RightText;
  return direction == tesseract::WRITING_DIRECTION_TOP_TO_BOTTOM ? ZONETYPE::VerticalText : ZONETYPE::Text;
}

void ReadBlock(const ResultIterator& block, ocr::PageContent& content) {
  const tesseract::PolyBlockType kind = block.BlockType();
  // A ruling line becomes a rule and never a zone, so this has to return before a zone is added.
  if (PTIsLineType(kind)) {
    content.rules.push_back(ocr::RuleInBox(BoxOf(block, RIL_BLOCK)));
    return;
  }
  ocr::Zone& zone = content.zones.emplace_back();
  zone.properties.rect = BoxOf(block, RIL_BLOCK);
  zone.properties.type = PTIsImageType(kind) ? ZONETYPE::Picture : TextTypeOf(block);
  if (PTIsImageType(kind)) return;
  ForEachPart(block, RIL_BLOCK, RIL_TEXTLINE,
              [&](const ResultIterator& line) { zone.lines.push_back(ReadLine(line, zone.properties.type)); });
}

// Keeps Tesseract's parallel regions on the calling thread while it lives, whatever the environment asks for: the
// recogniser runs on its caller's thread, and the threads of several processes at once only spin against each other.
// A region that may not be active runs on one thread, which gives the same result.
class OneThread {
 public:
  // Testing the function's address tells whether a runtime was linked in; calling a null weak
  // symbol would crash.
  OneThread() : m_levels(omp_get_max_active_levels ? omp_get_max_active_levels() : 0) {
    if (omp_set_max_active_levels) omp_set_max_active_levels(0);
  }
  ~OneThread() {
    if (omp_set_max_active_levels) omp_set_max_active_levels(m_levels);
  }
  OneThread(const OneThread&) = delete;
  OneThread& operator=(const OneThread&) = delete;

 private:
  int m_levels;
};

class Engine {
 public:
  explicit Engine(std::string_view languages) : m_languages(languages) {}

  RECERR Recognise(const CImage& image, ocr::Scope scope, ocr::PageContent& content) {
    // The lock comes before OneThread. Locals are destroyed in reverse order, so the old level is
    // put back before another caller can enter.
    const std::scoped_lock lock(m_mutex);
    const OneThread oneThread;
    if (!Start()) return RECERR::ModuleMissing;
    const CImage grey = image.Converted(CImage::kGrey);
    m_api->SetPageSegMode(scope == ocr::Scope::Page ? tesseract::PSM_AUTO : tesseract::PSM_SINGLE_BLOCK);
    m_api->SetImage(grey.Row(0).data(), grey.width, grey.height, 1, static_cast<int>(grey.BytesPerLine()));
    m_api->SetSourceResolution(grey.dpiY);
    if (m_api->Recognize(nullptr) != 0) return RECERR::RecognitionFailed;

    const std::unique_ptr<ResultIterator> block(m_api->GetIterator());
    // With no iterator or an empty first block the loop does not run, and the call still returns
    // Ok with nothing added.
    for (bool more = block && !block->Empty(RIL_BLOCK); more; more = block->Next(RIL_BLOCK)) ReadBlock(*block, content);
    return RECERR::Ok;
  }

 private:
  bool Start() {
    if (m_api) return true;
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    api->SetVariable("debug_file", "/dev/null");
    // m_api is set only after Init succeeds, so a failed load leaves it null and the next
    // recognition tries again.
    if (api->Init(nullptr, m_languages.c_str()) == 0) m_api = std::move(api);
    return m_api != nullptr;
  }

  std::string m_languages;
  std::mutex m_mutex;
  std::unique_ptr<tesseract::TessBaseAPI> m_api;
};

}  // namespace

void InstallRecogniser(const char* languages) {
  ocr::SetRecogniser([engine = std::make_shared<Engine>(TextOrEmpty(languages))](const CImage& image, ocr::Scope scope,
                                                                                 ocr::PageContent& content) {
    return engine->Recognise(image, scope, content);
  });
}
