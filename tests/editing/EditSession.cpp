/*
 * Drives the page editor behind a document's formatter manager by commands and checks after each
 * one that the stored page, read back afresh, describes the same as the editor's model. A factory
 * swapped in while the manager is fetched records the editor it makes, and g_editors keeps that
 * pointer by manager for later sessions on the same document. Do is the path that commands take:
 * it empties `received`, sends, gathers the codes, then compares. Check, CheckRefused, UndoCount
 * and Reload are built on it. The lookups by a paragraph's first words read the model, while State
 * reads the store.
 */
#include "EditSession.h"

#include <gmock/gmock.h>

#include <map>
#include <stdexcept>
#include <tuple>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Strings.h"
#include "dorvu/Object.h"
#include "editing/NodeLookup.h"
#include "support/LogCapture.h"

namespace {

// Set by the factory and read straight after the manager is fetched; it owns nothing, since the
// factory hands the editor itself to its caller.
CRTPageFormatter* g_newestEditor = nullptr;
// The editors of the managers that a session or a watched manager made, while one of them holds it.
std::map<QMVFormatterMgr*, CRTPageFormatter*> g_editors;

std::unique_ptr<QMVCommandProcessor> MakeWatchedEditor() {
  auto editor = std::make_unique<CRTPageFormatter>();
  g_newestEditor = editor.get();
  return editor;
}

// The document's manager, and whether this call made it.
std::pair<QMVFormatterMgr*, bool> GetWatchedManager(LS_OBJID storage) {
  // Cleared first, so that an editor left from an earlier call is not taken for this manager's. It
  // stays null when the manager already existed and the factory did not run.
  g_newestEditor = nullptr;
  const CommandProcessorFactory installed = SetCommandProcessorFactory(MakeWatchedEditor);
  QMVFormatterMgr* manager = QMVFormatterMgr::GetFormatterMgr(storage);
  // Put back at once, so that managers made elsewhere do not go through the recording factory.
  SetCommandProcessorFactory(installed);
  if (!g_newestEditor) return {manager, false};
  g_editors[manager] = g_newestEditor;
  return {manager, true};
}

// The order of the members matters: `storage` must be built before `page` is loaded through it,
// and `page` lets go of its node before `nodes` is destroyed.
struct LoadedPage {
  explicit LoadedPage(LS_OBJID id) : page(NupaPageHeader::LoadFromPage(id, &storage)) {}

  ScopedNodeOwner nodes;
  NupaStorage storage;
  Ref<NupaPageHeader> page;
};

// A loaded page has no shape, a client may ask for any layout, edits leave unused letters behind, and a redaction's
// bars are a little larger than the text.
bool IsHarmless(const std::string& finding) {
  // Matches on the wording of the check's messages, so a message reworded there shows up here as a
  // finding again.
  return finding == "Bad LogPage shape" || finding == "Overlapped flowing Text" || finding == "Needless LFrame" ||
         finding.ends_with("belongs to any para!") || finding.starts_with("Letter out of");
}

// A picture area made from a text area keeps that area's text direction, which the check reports.
bool IsKeptDirection(const NupaCheckError& finding) {
  if (finding.message != "Unknown TextDirection" || finding.nodes.size() != 1) return false;
  const Ref<NupaLArea> area = finding.nodes.front().As<NupaLArea>();
  return area && area->IsPicture() && area->m_txtDirection != L_TD_UNKNOWN;
}

// The store keeps the range of a paragraph's line but not its runs, which a loaded paragraph holds itself. Such a line
// has runs to check only when it names letters of its paragraph.
bool IsLoadedLine(const NupaCheckError& finding) {
  if (finding.message != "TextRuns doesn't overlap line" || finding.nodes.size() != 1) return false;
  const Ref<NupaLTextLine> line = finding.nodes.front().As<NupaLTextLine>();
  const NupaNodePtr paragraph = line ? line->m_Parent : nullptr;
  if (!paragraph.Is(NodeType::Para) || HasChildOfType(*line, NodeType::TextRun)) return false;
  // In a paragraph of letters 10 to 50, a line of 20 to 30 is passed over, while one of 45 to 60
  // is still reported.
  return paragraph->m_Range.low <= line->m_Range.low && line->m_Range.high <= paragraph->m_Range.high;
}

std::vector<std::string> Findings(NupaNode& page) {
  NodeCheckSetting setting;
  setting.containmentCheck = setting.overlapChecks = false;
  CheckList findings;
  CheckNodeTree(page, setting, findings);
  std::vector<std::string> messages;
  for (const NupaCheckError& finding : findings) {
    if (!IsHarmless(finding.message) && !IsKeptDirection(finding) && !IsLoadedLine(finding))
      messages.push_back(finding.message);
  }
  return messages;
}

}  // namespace

std::vector<std::string> CheckFindings(LS_OBJID page) {
  const LoadedPage loaded(page);
  return Findings(*loaded.page);
}

Command::Command(QMVMessageId id, LS_OBJID object)
    : m_message(MT_Command, id, object, object ? L_GetObjType(object) : L_OT_NONE) {}

Command& Command::Shape(const std::vector<tagRECT>& rects) {
  NupaShape shape;
  for (const tagRECT& rect : rects) shape.AddRect(rect);
  return Add<QMVShapeMsgAttr>({shape.boundingRect, shape.rects});
}

// Takes the id from the caller, where the other methods use the next one; this can leave ids
// before it unset.
Command& Command::IntAt(unsigned id, int32_t value) {
  m_message.m_attrs.Add<QMVIntMsgAttr>(id, value);
  return *this;
}

EditSession::EditSession(CPage page) : m_page(m_document.Add(std::move(page))) { Open(); }

// The hooks are filled before Open, because loading the page already runs the checks that use
// them.
EditSession::EditSession(TestDocument document, LS_OBJID page, Report report, std::set<std::string> tolerated,
                         PassOver passOver)
    : tolerated(std::move(tolerated)),
      passOver(std::move(passOver)),
      report(std::move(report)),
      m_document(std::move(document)),
      m_page(page) {
  Open();
}

WatchedManager::WatchedManager(LS_OBJID storage) : m_storage(storage) { m_manager = GetWatchedManager(storage).first; }

// Drops the entry before the release, so that g_editors does not keep a pointer to an editor that
// may go with its manager.
WatchedManager::~WatchedManager() {
  g_editors.erase(m_manager);
  QMVFormatterMgr::ReleaseFormatterMgr(m_storage);
}

void EditSession::Open() {
  bool made = false;
  std::tie(m_manager, made) = GetWatchedManager(m_document.Storage());
  // Only the session that made the manager removes its entry later; one that found it made leaves
  // that to the maker.
  if (made) m_madeManager = true;
  const auto editor = g_editors.find(m_manager);
  // A manager made outside GetWatchedManager has no recorded editor, and the session could not see
  // its model.
  if (editor == g_editors.end()) throw std::logic_error("the document's manager was made before it was watched");
  m_editor = editor->second;
  m_clientId = m_manager->RegisterClient(this);
  Do(Command(MI_LoadPage, m_page.Id()));
}

EditSession::~EditSession() {
  m_manager->UnRegisterClient(m_clientId);
  if (m_madeManager) g_editors.erase(m_manager);
  QMVFormatterMgr::ReleaseFormatterMgr(m_document.Storage());
}

// Appends, since one command may send several lists; Do empties `received` before the next.
bool EditSession::Send(const QMVMessageList& messages) {
  received.insert(received.end(), messages.begin(), messages.end());
  return true;
}

EditSession::Codes EditSession::Do(const QMVMessageList& messages) {
  received.clear();
  const LogCapture log;
  QMVMessageList results;
  m_manager->DoCommand(m_clientId, messages, results);
  EXPECT_EQ(results.size(), 1u);
  // Codes are read by attribute id from 0 until one is absent: with ids 0 and 1 present, the
  // lookup of 2 gives null and two codes return.
  Codes codes;
  while (const RECERR* code = results[0].m_attrs.Find<QMVErrorCodeMsgAttr>(codes.size())) codes.push_back(*code);
  // A logged failure is accepted when some code is GeneralError, as the command has then owned up
  // to it; with any other codes it counts as a finding.
  if (std::ranges::count(codes, RECERR::GeneralError) == 0) {
    if (!report) EXPECT_THAT(log.errors, testing::IsEmpty());
    if (report && !log.errors.empty()) report("failure logged", testing::PrintToString(log.errors));
  }
  ExpectStoreEqualsModel();
  return codes;
}

void EditSession::ExpectStoreEqualsModel() const {
  // With no page loaded, as after an unload, there is nothing to compare.
  if (!m_editor->m_pageRoot) return;
  const LoadedPage loaded(m_editor->m_pageRoot->m_ownID);
  const std::string inStore = DescribePage(*loaded.page), inModel = DescribePage(*m_editor->m_pageRoot);
  std::vector<std::string> findings = Findings(*loaded.page);
  // Tolerated messages go first, so `passOver` sees just the rest.
  std::erase_if(findings, [this](const std::string& finding) { return tolerated.contains(finding); });
  if (passOver) passOver(findings);
  if (!report) {
    EXPECT_EQ(inStore, inModel) << "the store differs from the model";
    EXPECT_THAT(findings, testing::IsEmpty());
    return;
  }
  if (inStore != inModel) report("the store differs from the model", inStore + "\n--- model:\n" + inModel);
  for (const std::string& finding : findings) report("model check: " + finding, "");
}

EditSession::Codes EditSession::Check(const QMVMessage& message) {
  const std::string start = State();
  const Codes codes = Do(message);
  const std::string result = State();
  // The second round shows that a redo leaves a state that can itself be undone. Any failure so
  // far in the test, even one from before this call, ends the loop.
  for (int round = 1; round <= 2 && !testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE(StrFormat("undo and redo, round %d", round));
    Undo();
    EXPECT_EQ(State(), start) << "after undo";
    Redo();
    EXPECT_EQ(State(), result) << "after redo";
  }
  return codes;
}

// Compares the store alone; whether the codes are the right refusal is for the caller to judge.
EditSession::Codes EditSession::CheckRefused(const QMVMessage& message) {
  const std::string start = State();
  const Codes codes = Do(message);
  EXPECT_EQ(State(), start);
  return codes;
}

// The answer comes as a message to this client, not in the result codes, so it is looked for in
// `received`.
int32_t EditSession::UndoCount() {
  Do(Command(MI_QueryUndoState));
  for (const QMVMessage& message : received) {
    if (message.GetId() == MI_UndoCount) return *message.m_attrs.Find<QMVIntMsgAttr>(0);
  }
  return -1;
}

// Both commands go in one list, so the comparison runs once, with the page loaded again.
void EditSession::Reload() { Do({Command(MI_UnloadPage), Command(MI_LoadPage, m_page.Id())}); }

std::string EditSession::State() const { return DescribePage(*LoadedPage(m_page.Id()).page); }

// An empty start matches the first paragraph. The node belongs to the current model, so look it up
// again after a reload or an undo.
NupaNodePtr EditSession::ParagraphNode(std::string_view start) const {
  for (const NupaNodePtr& paragraph : CollectNodesOfType(*m_editor->m_logPage, NodeType::Para)) {
    const auto [low, high] = paragraph->m_Range;
    if (Utf8Str(m_editor->m_physPage->m_letterArray.Text(low, high)).starts_with(start)) return paragraph;
  }
  throw std::out_of_range("no paragraph starts with " + std::string(start));
}

LS_OBJID EditSession::Area(std::string_view start) const {
  return ParagraphNode(start)->FindAncestor<NupaLArea>()->m_ownID;
}

LS_OBJID EditSession::Zone(std::string_view start) const {
  return ParagraphNode(start)->FindAncestor<NupaLArea>()->m_pZone->m_ownID;
}

// Climbs to the child of the logical page: for a paragraph in an area in a column directly on the
// page, that is the column, where Area gives the area.
LS_OBJID EditSession::TLO(std::string_view start) const {
  NupaNodePtr node = ParagraphNode(start);
  while (node->m_Parent != m_editor->m_logPage) node = node->m_Parent;
  return node->m_ownID;
}

// Starts at the page root, not at the logical page as ParagraphNode does.
ObjIdList EditSession::IdsOf(NodeType type) const {
  NodeList nodes;
  CollectDescendantsExceptType(*m_editor->m_pageRoot, NodeType::TextRun, nodes);
  ObjIdList ids;
  for (const NupaNodePtr& node : nodes) {
    if (node.Is(type)) ids.push_back(node->m_ownID);
  }
  return ids;
}
