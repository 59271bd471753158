// The kinds of element node, with a forward declaration of each class.
#pragma once

#include <cstdint>
#include <initializer_list>

enum class NodeType : int32_t {
  None = 0,
  PageHeader = 1,
  PhysPage = 2,
  PFrame = 3,
  PFont = 4,
  PWordInfo = 5,
  Word = 6,
  PImage = 7,
  PRuleLine = 8,
  PZone = 9,
  PTable = 10,
  PCell = 11,
  LogPage = 12,
  Para = 13,
  Table = 14,
  Picture = 15,
  Cell = 16,
  ParaStyle = 17,
  CharStyle = 18,
  Area = 19,
  Column = 20,
  MultiColumn = 21,
  Frame = 22,
  RuleLine = 23,
  Article = 24,
  Group = 25,
  Font = 26,
  TextLine = 27,
  FieldCode = 28,
  CrossRef = 29,
  FormGroup = 30,
  CheckBox = 31,
  CircleText = 32,
  InputLine = 33,
  FillGraphics = 34,
  DFont = 35,
  DCharStyle = 36,
  DParaStyle = 37,
  DParaAttr = 38,
  DHdrFooter = 39,
  LogDoc = 40,
  TextRun = 41,
};

// The size of a table indexed by type code, None included.
inline constexpr int kNodeTypeCount = static_cast<int>(NodeType::TextRun) + 1;

// A set of node types: `NodeTypeMask{NodeType::Area, NodeType::Frame}`.
class NodeTypeMask {
 public:
  constexpr NodeTypeMask() = default;
  constexpr NodeTypeMask(std::initializer_list<NodeType> types) {
    for (NodeType type : types) Add(type);
  }

  constexpr bool Contains(NodeType type) const { return (m_bits & Bit(type)) != 0; }
  constexpr bool IsEmpty() const { return m_bits == 0; }
  constexpr void Add(NodeType type) { m_bits |= Bit(type); }
  constexpr void Remove(NodeType type) { m_bits &= ~Bit(type); }
  constexpr void Set(NodeType type, bool member) { member ? Add(type) : Remove(type); }

  bool operator==(const NodeTypeMask&) const = default;

 private:
  static constexpr uint64_t Bit(NodeType type) { return uint64_t{1} << static_cast<int>(type); }

  uint64_t m_bits = 0;
};

// The short class name that dumps and findings use: "LArea", "PZone".
const char* NodeTypeName(NodeType type);

class NupaNode;
class NupaPageHeader;
class NupaPhysPage;
class NupaPFrame;
class NupaPFont;
class NupaPWordInfo;
class NupaWord;
class NupaPImage;
class NupaPRuleLine;
class NupaPZone;
class NupaPTable;
class NupaPCell;
class NupaLogPage;
class NupaLPara;
class NupaLTable;
class NupaLPicture;
class NupaLCell;
class NupaLParaStyle;
class NupaLCharStyle;
class NupaLArea;
class NupaLColumn;
class NupaLMultiColumn;
class NupaLFramed;
class NupaLRuleLine;
class NupaLArticle;
class NupaLGroup;
class NupaLFont;
class NupaLTextLine;
class NupaLFieldCode;
class NupaLCrossRef;
class NupaLFormGroup;
class NupaLCheckBox;
class NupaLCircleText;
class NupaLInputLine;
class NupaLFillGraphics;
class NupaDFont;
class NupaDCharStyle;
class NupaDParaStyle;
class NupaDParaAttr;
class NupaDHdrFooter;
class NupaLogDoc;
class NupaTextRun;
