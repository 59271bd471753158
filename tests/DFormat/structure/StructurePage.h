// A stored page whose paragraphs are single letters, so that its structure reads as a line of text:
// "4[17[a b] 17[c]]" is a body group of two area groups, and "(a b) (c)" two areas.
#pragma once

#include <map>

#include "../../dorvu/StorePage.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/geometry/NupaShape.h"

struct StructurePage : from_store::PageTest {
  // Builds the groups of an outline in the article. Each paragraph goes into `area`.
  void Build(std::string_view outline) {
    std::vector<LS_OBJID> path;
    int type = 0;
    for (const char sign : outline) {
      if (std::isdigit(sign)) {
        type = type * 10 + (sign - '0');
      } else if (sign == '[') {
        path.push_back(path.empty() ? L_LARTAddLGroup(article) : L_LGAddLGroup(path.back()));
        EXPECT_OK(L_LGSetType(path.back(), static_cast<_LE_GROUPTYPE>(std::exchange(type, 0))));
        EXPECT_OK(L_LGCloseLGroup(path.back()));
      } else if (sign == ']') {
        path.pop_back();
      } else if (sign != ' ') {
        AddMember(sign, path.back());
      }
    }
  }

  // 'P' is a picture and 'T' a table. Each member is 100 high, and stands below the one before it.
  void AddMember(char name, LS_OBJID group) {
    const auto top = static_cast<int32_t>(100 * (groups.size() + 1));
    const NupaShape shape(Band(top, top + 100));
    if (name == 'P') {
      EXPECT_OK(L_LGAddLPictureId(group, ids[name] = L_LAAddLPic(area)));
      EXPECT_OK(L_LPISetShape(ids[name], shape.ToStore()));
    } else if (name == 'T') {
      EXPECT_OK(L_LGAddLTableId(group, ids[name] = AddTable(1, 1)));
      EXPECT_OK(L_LTSetShape(ids[name], shape.ToStore()));
    } else {
      EXPECT_OK(L_LGAddLParaId(group, ids[name] = AddParagraph(u"0123456789")));
      EXPECT_OK(L_LPSetShape(ids[name], shape.ToStore()));
    }
    groups[name] = group;
  }

  std::string Outline(LS_OBJID id) const {
    switch (L_GetObjType(id)) {
      case L_OT_LARTICLE:
        return Joined(StoreChildren(id, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId));
      case L_OT_LGROUP:
        EXPECT_EQ(L_GetOpenCount(id), 0);
        return std::to_string(from_store::Read(L_LGGetType, id)) + "[" +
               Joined(StoreChildren(id, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId)) + "]";
      case L_OT_LOGICALPAGE:
        return Joined(StoreChildren(id, L_LPGInitArealikeIterator, L_LPGNextArealikeId));
      case L_OT_LCOLUMN:
        return "|" + Joined(StoreChildren(id, L_LCOLInitLAreaIterator, L_LCOLNextLAreaId)) + "|";
      case L_OT_LFRAMED:
        return "{" + Joined(StoreChildren(id, L_LFRInitLArealikeIterator, L_LFRNextLArealikeId)) + "}";
      case L_OT_LAREA:
        return "(" + Joined(StoreChildren(id, L_LAInitLParlikeIterator, L_LANextLParlikeId)) + ")";
      default:
        for (const auto& [name, named] : ids) {
          if (named == id) return {name};
        }
        return "?";
    }
  }

  std::string Joined(const std::vector<TypedObjId>& objects) const {
    std::string text;
    for (const TypedObjId& object : objects) text += (text.empty() ? "" : " ") + Outline(object.id);
    return text;
  }

  static tagRECT BoxOf(RECERR (*get)(LS_OBJID, _LS_SHAPE*), LS_OBJID id) {
    return from_store::Read(get, id).boundingRect;
  }
  static tagRECT Band(int32_t top, int32_t bottom) { return {100, top, 900, bottom}; }
  static void SetBand(RECERR (*set)(LS_OBJID, const _LS_SHAPE&), LS_OBJID id, int32_t top, int32_t bottom) {
    EXPECT_OK(set(id, NupaShape(Band(top, bottom)).ToStore()));
  }

  LS_OBJID article = L_LPGAddLArticle(logical);
  std::map<char, LS_OBJID> ids;
  std::map<char, LS_OBJID> groups;  // of each member, as built
};
