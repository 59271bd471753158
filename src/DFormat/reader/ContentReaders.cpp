/*
 * Descends from an article through groups, tables and cells to the paragraphs and their cross
 * references, and files what it finds under the page. Each level is a short-lived reader that
 * opens its object, reads the children, then its own data, and closes. The context is copied from
 * parent to child, so a group id or type set on the way down reaches everything below but no
 * sibling. A failure ends at the nearest enclosing guard.
 */
#include "DFormat/reader/ContentReaders.h"

#include "DFormat/reader/AddParagraph.h"
#include "DFormat/reader/CDFReader.h"
#include "DFormat/reader/ReaderCallbacks.h"
#include "dorvu/Article.h"
#include "dorvu/CrossRef.h"
#include "dorvu/Group.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Table.h"

namespace {

// What a reader passes down to the paragraphs.
struct Context {
  CDocFormatter* formatter;
  LS_OBJID pageID;
  // The nearest enclosing group of whatever type, so it can belong to a different group than
  // `groupType` does.
  LS_OBJID groupID = {};
  _LE_GROUPTYPE groupType = L_GT_NONE;  // of the nearest body, header or footer group
};

class ContentReader : public CDFReader {
 protected:
  ContentReader(const Context& context, LS_OBJID id, const StoreCalls& calls)
      : CDFReader(context.formatter, id, calls), m_context(context) {}

  // Each reader has its own copy, which a group or table changes for its children without
  // affecting its parent.
  Context m_context;
};

class CDFReaderCrossRef final : public ContentReader {
 public:
  CDFReaderCrossRef(const Context& context, LS_OBJID id)
      : ContentReader(context, id,
                      {L_LCROpenLCrossRef, "L_LCROpenLCrossRef( m_objID )", L_LCRCloseLCrossRef,
                       "L_LCRCloseLCrossRef( m_objID )"}) {}

  void ReadChildren() override {}

  // The reference is filed only after all three values have been read, so a failure in between
  // files nothing. A null URL is no failure and leaves `ref.url` as it was constructed.
  void ReadData() override {
    kReaderReporter.Guard(kReaderFailures, [this] {
      DFCrossRefInfo ref;
      const char16_t* url = nullptr;
      kReaderReporter.Check(L_LCRGetRange(m_objID, &ref.textRange), "L_LCRGetRange( m_objID , &ref.textRange )");
      kReaderReporter.Check(L_LCRGetURL(m_objID, &url), "L_LCRGetURL( m_objID , &url )");
      if (url) ref.url = url;
      kReaderReporter.Check(L_LCRGetObjectId(m_objID, &ref.objId), "L_LCRGetObjectId(m_objID, &ref.objId )");
      AddCrossRef(*m_formatter, m_context.pageID, m_objID, ref);
    });
  }
};

class CDFReaderParagraph final : public ContentReader {
 public:
  CDFReaderParagraph(const Context& context, LS_OBJID id)
      : ContentReader(context, id,
                      {L_LPOpenLPara, "L_LPOpenLPara( m_objID )", L_LPCloseLPara, "L_LPCloseLPara( m_objID )"}) {}

  void ReadChildren() override {
    kReaderReporter.Guard(kReaderFailures, [this] {
      ForEachChild(kReaderReporter, m_objID, L_LPInitLCrossRefIterator,
                   "L_LPInitLCrossRefIterator( m_objID,NULL,L_FALSE)", L_LPNextLCrossRefId,
                   "L_LPNextLCrossRefId( m_objID ,&range,&crossRefId,NULL)",
                   [this](TypedObjId crossRef) { CDFReaderCrossRef(m_context, crossRef.id).Read(); });
    });
  }

  // The guard keeps a paragraph that fails here from ending the walk over its siblings. A failure
  // to open or close it is outside this guard and does end that walk.
  void ReadData() override {
    kReaderReporter.Guard(kReaderFailures, [this] {
      const auto [formatter, pageId, groupId, type] = m_context;
      // Table text outside headers and footers arrives here with `L_GT_UNKNOWN` from
      // `CDFReaderTable` and is filed without a group.
      if (type == L_GT_TABLE || type == L_GT_UNKNOWN) {
        return AddParagraph(*formatter, pageId, m_objID, L_NULL_ID, L_GT_UNKNOWN);
      }
      // The plain record comes first, so that the header or footer call below finds it and only
      // has to copy it.
      AddParagraph(*formatter, pageId, m_objID, groupId, type);
      if (HoldsHeaderText(type)) AddHeaderParagraph(*formatter, pageId, m_objID, groupId);
      if (HoldsFooterText(type)) AddFooterParagraph(*formatter, pageId, m_objID, groupId);
    });
  }
};

class CDFReaderCell final : public ContentReader {
 public:
  CDFReaderCell(const Context& context, LS_OBJID id)
      : ContentReader(context, id,
                      {L_LCOpenLCell, "L_LCOpenLCell( m_objID )", L_LCCloseLCell, "L_LCCloseLCell( m_objID )"}) {}

  void ReadChildren() override {
    kReaderReporter.Guard(kReaderFailures, [this] {
      ForEachChild(kReaderReporter, m_objID, L_LCInitLParalikeIterator,
                   "L_LCInitLParalikeIterator( m_objID,NULL,L_FALSE)", L_LCNextLParalikeId,
                   "L_LCNextLParalikeId( m_objID ,&paraId,&objType,NULL)", [this](TypedObjId child) {
                     // Children of other types are passed over.
                     if (child.type == L_OT_LPARA) CDFReaderParagraph(m_context, child.id).Read();
                   });
    });
  }
};

class CDFReaderTable final : public ContentReader {
 public:
  CDFReaderTable(const Context& context, LS_OBJID id)
      : ContentReader(context, id,
                      {L_LTOpenLTable, "L_LTOpenLTable( m_objID )", L_LTCloseLTable, "L_LTCloseLTable( m_objID )"}) {
    // A header or footer type is kept, so that table text inside one still reaches the header or
    // footer store. Any other type gives way to `L_GT_UNKNOWN`, which detaches the paragraphs from
    // the group.
    if (!HoldsHeaderText(context.groupType) && !HoldsFooterText(context.groupType)) m_context.groupType = L_GT_UNKNOWN;
  }

  void ReadChildren() override {
    kReaderReporter.Guard(kReaderFailures, [this] {
      ForEachChild(kReaderReporter, m_objID, L_LTInitLCellIterator, "L_LTInitLCellIterator( m_objID )", L_LTNextLCell,
                   "L_LTNextLCell( m_objID, &cellId )",
                   [this](TypedObjId cell) { CDFReaderCell(m_context, cell.id).Read(); });
    });
  }
};

class CDFReaderGroup final : public ContentReader {
 public:
  CDFReaderGroup(const Context& context, LS_OBJID id)
      : ContentReader(context, id,
                      {L_LGOpenLGroup, "L_LGOpenLGroup( m_objID )", L_LGCloseLGroup, "L_LGCloseLGroup( m_objID )"}) {
    m_context.groupID = id;
  }

  void ReadChildren() override {
    kReaderReporter.Guard(kReaderFailures, [this] {
      // Has to come before the walk, because each child copies the context when it is constructed.
      ReadType();
      ForEachChild(kReaderReporter, m_objID, L_LGInitLGrouplikeIterator,
                   "L_LGInitLGrouplikeIterator( m_objID, NULL , L_FALSE)", L_LGNextLGrouplikeId,
                   "L_LGNextLGrouplikeId( m_objID , &grouplikeId,&objType,NULL)", [this](TypedObjId member) {
                     if (member.type == L_OT_LTABLE) CDFReaderTable(m_context, member.id).Read();
                     if (member.type == L_OT_LPARA) CDFReaderParagraph(m_context, member.id).Read();
                     // A nested group puts its own id in place of this one, but keeps the type
                     // unless it has a body, header or footer type itself.
                     if (member.type == L_OT_LGROUP) CDFReaderGroup(m_context, member.id).Read();
                   });
    });
  }

 private:
  void ReadType() {
    _LE_GROUPTYPE type = L_GT_NONE;
    kReaderReporter.Check(L_LGGetType(m_objID, &type), "L_LGGetType( m_objID, &l_grouptype)");
    // Narrower than the test below: groups of type `L_GT_PAGE_HEADER`, for example, set the type
    // for their paragraphs but are not added here.
    if (type == L_GT_BODY || type == L_GT_DOC_HEADER || type == L_GT_DOC_FOOTER) {
      AddInterestGroup(*m_formatter, m_context.pageID, m_objID, type);
    }
    // Other types leave the inherited one in force, so a group of another type inside a body still
    // passes on `L_GT_BODY`.
    if (type == L_GT_BODY || HoldsHeaderText(type) || HoldsFooterText(type)) m_context.groupType = type;
  }
};

class CDFReaderArticle final : public ContentReader {
 public:
  CDFReaderArticle(const Context& context, LS_OBJID id)
      : ContentReader(context, id,
                      {L_LARTOpenLArticle, "L_LARTOpenLArticle( m_objID )", L_LARTCloseLArticle,
                       "L_LARTCloseLArticle( m_objID )"}) {}

  void ReadChildren() override {
    kReaderReporter.Guard({kReaderFailures.store, "Intrenal Error !"}, [this] {
      ForEachChild(kReaderReporter, m_objID, L_LARTInitLGrouplikeIterator,
                   "L_LARTInitLGrouplikeIterator(m_objID,NULL,L_FALSE)", L_LARTNextLGrouplikeId,
                   "L_LARTNextLGrouplikeId(m_objID,&grouplikeId,&objType,NULL)", [this](TypedObjId member) {
                     if (member.type == L_OT_LGROUP) CDFReaderGroup(m_context, member.id).Read();
                     // An article does not change the context, so a nested one starts with the
                     // same group id and type.
                     if (member.type == L_OT_LARTICLE) CDFReaderArticle(m_context, member.id).Read();
                   });
    });
  }

  // Runs after the children, so a nested article is added before the one that encloses it. There
  // is no guard here: a failure passes to the enclosing article's walk or, from the outermost
  // article, to the caller of `ReadArticle`.
  void ReadData() override { AddPageArticle(*m_formatter, m_context.pageID, m_objID); }
};

}  // namespace

void ReadArticle(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID articleId) {
  // The context starts with a null group and `L_GT_NONE`, which stay in force until a group on the
  // way down replaces them.
  CDFReaderArticle({&formatter, pageId}, articleId).Read();
}
