/*
 * Reads user info, host, port and path of an address with a state machine over the cells. Parse
 * feeds it one character at a time, and the handler of the current state copies the character into
 * the body's text where it belongs there and names the next state. Words such as "john.smith" may
 * prove to be a host or a user name, so the Label states keep both readings open until a later
 * character decides. Once a state reports Done, IsUrl judges the collected labels, and a body is
 * returned only if it agrees.
 */
#include "Tokenizer/UrlBodyParser.h"

#include <algorithm>
#include <vector>

#include "Tokenizer/UrlCharacters.h"
#include "zontak/Characters.h"

namespace url {
namespace {

constexpr std::size_t kMinAverageLabelLength = 3;  // with its dot
constexpr int kMaxDomainCells = 5;
constexpr std::size_t kGenericDomainLength = 3;
constexpr int kMaxCapitalisedWordCells = 6;  // "Hello.it" is a sentence's end, not a host

// A cell that was copied into the text, and the text's length before it.
struct CopiedCell {
  int32_t position = 0;
  // Passed-over cells and spaces between labels are not copied, so an offset into the text cannot
  // be derived from a cell's position. CutBack and DropLastLabel need this length to shorten the
  // text.
  std::size_t lengthBefore = 0;
};

// The cells [start, end) between two dots.
struct Label {
  int32_t start = 0;
  int32_t end = 0;

  // Negative for a while after BeginLabel or OnSpaceBehindDot has moved the start past the old
  // end; the end follows when the next cell of the label is read.
  int32_t Length() const { return end - start; }
};

template <class Cell>
std::span<Cell> CellsOf(std::span<Cell> cells, const Label& label) {
  // A negative length would turn into a huge count for subspan.
  return cells.subspan(label.start, std::max(label.Length(), 0));
}

bool IsUserChar(char16_t c) { return IsAlnumOrUnreserved(c) && c != u','; }
bool IsUpperCell(const TokenCell& cell) { return ChrUIsUpper(cell.character); }
bool IsLetterCell(const TokenCell& cell) { return ChrUIsAlpha(cell.character); }

// One parser reads one body: it keeps references to the scan and the rules, which must outlive it,
// and Parse moves the body out.
class BodyParser {
 public:
  BodyParser(const TokenScan& scan, int32_t start, const BodyRules& rules)
      : m_scan(scan), m_rules(rules), m_first(start), m_position(start) {}

  std::optional<Body> Parse() {
    for (; m_position < m_scan.Count(); ++m_position) {
      if (!ReadCharacter()) continue;
      m_state = Step();
      if (m_state == State::Fail) break;
      if (m_state == State::Done) return IsUrl() ? std::optional(std::move(m_body)) : std::nullopt;
    }
    // Reached on failure and when the cells run out. A host needs a cell behind it, such as a
    // boundary, before it counts as finished.
    return std::nullopt;
  }

 private:
  // The Label states read words that may still turn out to be a user name; the Host states read those behind an "@".
  enum class State {
    Start,
    AfterSpace,
    User,
    Password,
    HostStart,
    HostLabel,
    HostSpace,
    HostDotSpace,
    PortStart,
    Port,
    Path,
    LabelStart,
    Label,
    LabelSpace,
    LabelDotSpace,
    LabelColon,
    LabelPort,
    Done,
    Fail,
  };

  enum class DomainVerdict { Accepted, Undecided, Rejected };

  // False for a cell that is passed over. What ends a body is read as 0, which no state accepts.
  bool ReadCharacter() {
    const TokenCell& cell = m_scan.text[m_position];
    m_char = cell.character;
    // Tested before the ignored flag, so a boundary that is also marked as ignored still ends the
    // body.
    if (cell.IsBoundary() || m_char == u'(' || m_char == u')') {
      m_char = 0;
      return true;
    }
    // In mail mode m_char is never a space, so the states for spaces around dots are not entered
    // and "_" goes into the text.
    if (m_rules.mailMode && m_char == u' ') m_char = u'_';
    return !cell.IsIgnored();
  }

  State Step() {
    switch (m_state) {
      case State::Start:
        return OnStart();
      case State::AfterSpace:
        return OnAfterSpace();
      case State::User:
        return OnUser();
      case State::Password:
        return OnPassword();
      case State::HostStart:
        return OnHostStart();
      case State::HostLabel:
        return OnHostLabel();
      case State::HostSpace:
        return OnSpaceBehindLabel(State::HostStart);
      case State::HostDotSpace:
        return OnHostDotSpace();
      case State::PortStart:
        return OnPortStart();
      case State::Port:
        return OnPort();
      case State::Path:
        return OnPath();
      case State::LabelStart:
        return OnLabelStart();
      case State::Label:
        return OnLabel();
      case State::LabelSpace:
        return OnSpaceBehindLabel(State::LabelStart);
      case State::LabelDotSpace:
        return OnLabelDotSpace();
      case State::LabelColon:
        return OnLabelColon();
      case State::LabelPort:
        return OnLabelPort();
      case State::Done:
      case State::Fail:
        break;
    }
    return m_state;
  }

  State OnStart() {
    if (IsAlnumOrDash(m_char)) return OnLabelStart();
    if (m_char == u':') return OnPassword();
    if (m_char == u'@') return OnHostStart();
    if (m_char == u' ') return State::AfterSpace;
    return IsUserChar(m_char) ? OnUser() : State::Fail;
  }

  State OnAfterSpace() { return IsAlnumOrDash(m_char) ? Take(State::LabelStart) : TakeUserInfo(); }

  State OnUser() {
    NoteUserInfo();
    return TakeUserInfo();
  }

  State OnPassword() {
    NotePassword();
    if (IsAlnumOrUnreserved(m_char)) return Take(State::Password);
    return m_char == u'@' ? Take(State::HostStart) : State::Fail;
  }

  State OnHostStart() {
    if (m_label.Length() != 0) m_labels.push_back(m_label);
    if (m_char == u' ') return OnSpaceBehindDot(State::HostDotSpace);
    return IsAlnumOrDash(m_char) ? BeginLabel(State::HostLabel) : FinishWithoutDot();
  }

  State OnHostLabel() {
    m_label.end = m_position;
    // A space behind a top-level domain ends the host. Behind any other word it may be a stray one
    // before the dot, which HostSpace learns from the next character.
    if (m_char == u' ') return EndsInDomain() ? Finish() : State::HostSpace;
    if (m_char == u'.') return Take(State::HostStart);
    if (m_char == u':') return Take(State::PortStart);
    if (IsSlashChar(m_char)) return Take(State::Path);
    return IsAlnumOrDash(m_char) ? Take(State::HostLabel) : Finish();
  }

  State OnHostDotSpace() {
    if (m_char == u'.') return FinishWithoutDot();
    return IsAlnumOrDash(m_char) ? BeginLabel(State::HostLabel) : State::Fail;
  }

  State OnPortStart() {
    m_port.assign(1, m_char);
    return IsDigitOrProtocolChar(m_char) ? Take(State::Port) : Finish();
  }

  State OnPort() {
    // Judged before the new character joins the port, since that character may already lie behind
    // it: at the space in ":80 " the test is on "80".
    const bool complete = IsPortOrProtocol(m_port);
    m_port += m_char;
    if (IsDigitOrProtocolChar(m_char)) return Take(State::Port);
    if (IsSlashChar(m_char)) return Take(State::Path);
    return complete ? Finish() : State::Fail;
  }

  State OnPath() {
    // m_position is on the cell behind the slash, which Take has copied. Even an empty path moves
    // m_body.end there, so "example.com/" keeps its slash in the token.
    const std::optional<Path> path = m_rules.scanPath(m_scan, m_position);
    if (!path) return State::Fail;
    m_hasPath = path->end != m_position;
    m_body.text += path->text;
    m_body.end = m_position = path->end;
    return Finish();
  }

  State OnLabelStart() {
    RecordLabel();
    if (m_char == u' ') return OnSpaceBehindDot(State::LabelDotSpace);
    if (const std::optional<State> next = BeginLabelOrUserInfo()) return *next;
    return FinishWithoutDot();
  }

  State OnLabel() {
    m_label.end = m_position;
    if (m_char == u' ') return EndsInDomain() ? Finish() : State::LabelSpace;
    if (IsAlnumOrDash(m_char)) return Take(State::Label);
    // This colon may start a port or a password, so LabelColon keeps both open; in OnHostLabel,
    // behind an "@", only a port is possible.
    if (m_char == u':') return Take(State::LabelColon);
    if (m_char == u'@') {
      NoteUserInfo();
      return Take(State::HostStart);
    }
    if (IsSlashChar(m_char)) return Take(State::Path);
    if (m_char == u'.') return Take(State::LabelStart);
    return IsUserChar(m_char) ? Take(State::User) : Finish();
  }

  State OnLabelDotSpace() {
    if (m_char == u'.') return FinishWithoutDot();
    if (const std::optional<State> next = BeginLabelOrUserInfo()) return *next;
    return IsUserChar(m_char) ? BeginLabel(State::User) : State::Fail;
  }

  State OnLabelColon() {
    m_port.assign(1, m_scan.upper[m_position].character);
    if (const std::optional<State> next = TakePortOrPassword()) return *next;
    return Finish();
  }

  State OnLabelPort() {
    const bool complete = IsPortOrProtocol(m_port);
    m_port += m_scan.upper[m_position].character;
    if (IsSlashChar(m_char)) return Take(State::Path);
    if (const std::optional<State> next = TakePortOrPassword()) return *next;
    return complete ? Finish() : State::Fail;
  }

  // "example. com" goes on, "example.com. Next" has ended.
  State OnSpaceBehindDot(State next) {
    if (!EndsInDomain()) {
      m_label.start = m_position;
      return next;
    }
    // The label was recorded before this call, so only the dot has to go: for "example.com. Next"
    // the text returns to "example.com" and m_position to the cell of the dot.
    CutBack();
    m_position = m_label.end;
    return State::Done;
  }

  // "example .com" goes on.
  State OnSpaceBehindLabel(State behindDot) {
    // A dot here draws the space into the label: in "example .com" the first label is [0, 8).
    // Otherwise the label ends before the space.
    m_label.end = m_char == u'.' ? m_position : m_position - 1;
    return m_char == u'.' ? Take(behindDot) : Finish();
  }

  State TakeUserInfo() {
    if (IsUserChar(m_char)) return Take(State::User);
    if (m_char == u':') return Take(State::Password);
    return m_char == u'@' ? Take(State::HostStart) : State::Fail;
  }

  std::optional<State> BeginLabelOrUserInfo() {
    if (IsAlnumOrDash(m_char)) return BeginLabel(State::Label);
    if (m_char == u':') return BeginLabel(State::Password);
    if (m_char != u'@') return std::nullopt;
    NoteUserInfo();
    return BeginLabel(State::HostStart);
  }

  // Digits and protocol characters fit both readings and stay in LabelPort. They must be tested
  // first, because digits would also pass as password characters, and that choice is final.
  std::optional<State> TakePortOrPassword() {
    if (IsDigitOrProtocolChar(m_char)) return Take(State::LabelPort);
    if (IsAlnumOrUnreserved(m_char)) return Take(State::Password);
    if (m_char != u'@') return std::nullopt;
    NotePassword();
    return Take(State::HostStart);
  }

  State Take(State next) {
    // The parse only moves on, so the list stays sorted; a cell counts once.
    if (m_copied.empty() || m_copied.back().position < m_position) m_copied.push_back({m_position, m_body.text.size()});
    m_body.text += m_char;
    return next;
  }

  State BeginLabel(State next) {
    m_label.start = m_position;
    return Take(next);
  }

  void NoteUserInfo() {
    m_labels.clear();
    m_body.hasUserInfo = true;
  }

  void NotePassword() {
    NoteUserInfo();
    m_body.hasPassword = true;
  }

  void RecordLabel() {
    if (m_label.Length() > 0) m_labels.push_back(m_label);
  }

  // Takes the dot or "@" behind the last label out of the text again.
  void CutBack() {
    if (m_copied.empty()) return;
    const auto& [position, length] = m_copied.back();
    // Only a cell at or behind the label's end can be the dot; an earlier one belongs to the label
    // and stays. In "example.com." the last dot is at 11, the label's end, and the text shrinks to
    // 11 characters.
    if (position >= m_label.end) m_body.text.resize(length);
  }

  State Finish() {
    RecordLabel();
    return State::Done;
  }

  // The callers have recorded the last label already, and Finish could count it twice.
  State FinishWithoutDot() {
    CutBack();
    return State::Done;
  }

  std::u16string UpperText(const Label& label) const {
    std::u16string text;
    for (const TokenCell& cell : CellsOf(m_scan.upper, label)) {
      if (cell.character != u' ') text += cell.character;
    }
    return text;
  }

  bool EndsInDomain() const { return IsTopLevelDomain(UpperText(m_label)); }

  bool IsUrl() {
    // A label end that no cell of this body has set still lies before the body ("http:// user:@"): ending the token
    // there would put it outside its text.
    if (m_labels.empty() || m_label.end <= m_first) return false;
    // Rejects strings of tiny labels: "a.b.c" gives (5 + 1) / 3 = 2, "example.com" gives 12 / 2 =
    // 6. The check for empty labels above keeps the divisor from being 0.
    if ((m_body.text.size() + 1) / m_labels.size() < kMinAverageLabelLength || IsMisreadWord()) return false;
    int32_t end = EndOfBody();
    if (m_rules.needsTopLevelDomain) {
      if (m_labels.size() < 2) return false;
      DomainVerdict verdict = JudgeLastLabel();
      // The next sentence may have joined the host: "example.com. The".
      if (verdict == DomainVerdict::Undecided && m_labels.size() > 2) {
        // Done once at most, and not for Rejected, which is final. With more than two labels a
        // name is still left before the domain.
        DropLastLabel();
        end = m_labels.back().end;
        verdict = JudgeLastLabel();
      }
      if (verdict != DomainVerdict::Accepted) return false;
    }
    m_body.end = std::max(m_body.end, end);
    return true;
  }

  int32_t EndOfBody() const {
    // With a port or path m_position stands on the first cell behind it. Otherwise the last label
    // gives the end, less a space that OnSpaceBehindLabel drew in.
    if (m_hasPath || !m_port.empty()) return m_position;
    return m_scan.CharAt(m_label.end - 1) == u' ' ? m_label.end - 1 : m_label.end;
  }

  // "Word.lt" and "Word.ls" are far more often a misread "It" or "Is" than a host.
  bool IsMisreadWord() const {
    if (m_body.hasUserInfo || m_hasPath || !m_port.empty() || m_labels.size() != 2) return false;
    const std::u16string last = UpperText(m_labels.back());
    return m_labels.back().Length() == 2 && (last == u"LT" || last == u"LS");
  }

  void DropLastLabel() {
    m_labels.pop_back();
    // The label's end is the position of its dot, so the first copied cell beyond it begins the
    // dropped label, and one character less removes the dot too. In "example.com.The" the T is at
    // 12 with 12 characters before it, so 11 remain. The binary search relies on rising positions.
    const auto behindDot = std::ranges::upper_bound(m_copied, m_labels.back().end, {}, &CopiedCell::position);
    if (behindDot != m_copied.end() && behindDot->lengthBefore > 0) {
      m_body.text.resize(std::min(m_body.text.size(), behindDot->lengthBefore - 1));
    }
  }

  // Needs at least two labels, which IsUrl ensures even after a drop. A three-letter domain is
  // accepted on its own; one of another length also depends on the spacing, the case and the name
  // before it.
  DomainVerdict JudgeLastLabel() const {
    const Label& label = m_labels.back();
    const std::u16string domain = UpperText(label);
    if (label.Length() > kMaxDomainCells || !IsTopLevelDomain(domain)) return DomainVerdict::Undecided;
    if (domain.size() == kGenericDomainLength) return DomainVerdict::Accepted;
    if (FollowsSpace(label) && IsAmbiguousDomain(domain)) return DomainVerdict::Undecided;
    if (label.start < 2) return DomainVerdict::Rejected;
    return LooksLikeCountryCode(label, m_labels[m_labels.size() - 2]) ? DomainVerdict::Accepted
                                                                      : DomainVerdict::Undecided;
  }

  bool FollowsSpace(const Label& label) const {
    const char16_t first = m_scan.CharAt(label.start);
    return first == u' ' || (first != u'.' && m_scan.CharAt(label.start - 1) == u' ');
  }

  bool LooksLikeCountryCode(const Label& codeLabel, const Label& nameLabel) const {
    const std::span<const TokenCell> code = CellsOf(m_scan.text, codeLabel);
    const std::span<const TokenCell> name = CellsOf(m_scan.text, nameLabel);
    const bool upperCase = IsUpperCell(code.front());
    if (upperCase ? !std::ranges::all_of(code, IsUpperCell) : std::ranges::any_of(code, IsUpperCell)) return false;
    // A doubtful first letter needs the support of a third label.
    if (code.front().Has(TokenCell::kSuspect) && m_labels.size() < 3) return false;
    // This also stops an empty name, so that front and subspan below have a cell to work on.
    if (std::ranges::none_of(name, IsLetterCell)) return false;
    const bool capitalised = IsUpperCell(name.front()) && std::ranges::none_of(name.subspan(1), IsUpperCell);
    // "Hello.it" fails with 5 cells before the dot, while "Example.de" gets past with 7.
    if (capitalised && nameLabel.Length() <= kMaxCapitalisedWordCells) return false;
    // A code in capitals needs a name in capitals: "example.DE" fails, "EXAMPLE.DE" passes.
    return !upperCase || std::ranges::all_of(name, IsUpperCell);
  }

  const TokenScan& m_scan;
  const BodyRules& m_rules;
  int32_t m_first;  // the body's first cell
  int32_t m_position;
  char16_t m_char = 0;
  State m_state = State::Start;
  Label m_label;  // the one being read
  std::vector<Label> m_labels;
  std::vector<CopiedCell> m_copied;  // by rising position
  std::u16string m_port;
  bool m_hasPath = false;
  Body m_body;
};

}  // namespace

std::optional<Body> ParseUrlBody(const TokenScan& scan, int32_t start, const BodyRules& rules) {
  return BodyParser(scan, start, rules).Parse();
}

}  // namespace url
