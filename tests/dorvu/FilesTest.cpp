#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "StorePage.h"

namespace from_store {
namespace {

namespace fs = std::filesystem;

struct StoreFiles : testing::Test {
  StoreFiles() { fs::create_directory(folder); }
  ~StoreFiles() override { fs::remove_all(folder); }

  std::string Bytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A new file each time: rewriting one in place makes some file systems flush it on every close.
  void SetBytes(const std::string& bytes) const {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
  }

  void WriteSample() const {
    Page sample(path);
    const LS_OBJID paragraph = sample.AddParagraph(u"Hi");
    EXPECT_OK(L_LPSetCharFormat(paragraph, {0, 1}, kBold));
    EXPECT_OK(L_LGAddLParaId(sample.AddGroup(), paragraph));
    L_LTMergeLCells(sample.AddTable(1, 2), {0, 0}, {0, 1});
  }

  // Writes the body behind a head that vouches for it, opens it, and if the store takes it, uses every kind of call
  // that walks letters or cells on whatever objects it holds. Whether it was taken.
  bool OpenForged(const std::string& body) const {
    std::string head = Bytes().substr(0, kHeadSize - 2 * sizeof(uint64_t));
    uint64_t checksum = 0xcbf29ce484222325;  // FNV-1a
    for (const unsigned char byte : body) checksum = (checksum ^ byte) * 0x100000001b3;
    for (const uint64_t number : {uint64_t{body.size()}, checksum}) {
      for (size_t k = 0; k < sizeof number; ++k) head += static_cast<char>(number >> 8 * k);
    }
    SetBytes(head + body);

    const LS_OBJID storage = L_OpenDorvuStorage(path, L_OM_READ_ONLY);
    if (!storage) {
      EXPECT_EQ(L_GetLastError(), RECERR::SyntaxError);
      return false;
    }
    for (uint32_t local = 1; local < 12; ++local) {
      const LS_OBJID id{storage.sectionId, 1, local};
      bool isRun = false;
      L_LPNextTextRun(id, nullptr, &isRun);
      L_LPInsertText(id, u"x", -1);
      L_LPDeleteText(id, {0, 2});
      L_LTMergeLCells(id, {0, 0}, {0, 1});
      L_LASetShape(id, {{0, 0, 9, 9}, 0, nullptr});
    }
    EXPECT_OK(L_CloseDorvuStorage(storage));
    return true;
  }

  static constexpr size_t kHeadSize = 32;
  const fs::path folder = fs::path(testing::TempDir()) / ("store-files-" + std::to_string(getpid()));
  const fs::path file = folder / u"könyv.store";
  const std::u16string name = file.u16string();
  const char16_t* const path = name.c_str();
};

TEST_F(StoreFiles, AStorageComesBackWithItsIdsLinksAndFormats) {
  Page old(path);
  const LS_OBJID paragraph = old.AddParagraph(u"Bold text");
  const LS_OBJID group = old.AddGroup();
  const LS_OBJID font = L_LPGAddLFont(old.logical);
  const LS_OBJID table = old.AddTable(2, 2);
  const LS_OBJID cell = L_LTMergeLCells(table, {0, 1}, {1, 1});
  const LS_OBJID front = L_DDInsertPage(old.document, L_NULL_ID, u"front");
  const LS_OBJID deleted = L_LAAddLPara(old.area);
  EXPECT_OK(L_LPDeleteLPara(deleted));
  EXPECT_OK(L_LPSetCharFormat(paragraph, {0, 4}, kBold));
  EXPECT_OK(L_LFSetFontName(font, u"Gothic"));
  EXPECT_OK(L_LGAddLParaId(group, paragraph));
  EXPECT_OK(L_LCRSetObjectId(L_LPAddLCrossRef(paragraph), paragraph));
  EXPECT_OK(L_LASetAnchor(old.area, {L_FLOW_AROUND, paragraph}));
  EXPECT_OK(L_CloseDorvuStorage(old.storage));
  EXPECT_FALSE(L_IsValidObj(paragraph));

  _LS_STREAMINFO info;
  EXPECT_EQ(L_GetStreamType(path, &info), L_STREAM_STORAGE);
  EXPECT_EQ(info.format, L_FILE_FORMAT);
  const LS_OBJID storage = L_OpenDorvuStorage(path, L_OM_OLD_ERROR);
  ASSERT_TRUE(storage);
  const auto now = [&](LS_OBJID id) { return LS_OBJID{storage.sectionId, id.pageId, id.localId}; };
  EXPECT_THAT(PagesOf(Read(L_SGetLogicalDocument, storage)), ElementsAre(now(front), now(old.page)));
  EXPECT_EQ(RunsOf(now(paragraph)), u"Bold| text|");
  EXPECT_EQ(std::u16string(Read(L_LFGetFontName, now(font))), u"Gothic");
  EXPECT_EQ(Read(L_LAGetAnchor, now(old.area)).id, now(paragraph));
  EXPECT_EQ(Read(L_LPGetCrossRefCounter, now(paragraph)), 1);
  EXPECT_EQ(Read(L_LCGetRowRange, now(cell)), (Range{0, 1}));
  EXPECT_THAT(InArea(now(old.area)), ElementsAre(now(paragraph), now(table)));
  EXPECT_GT(L_LAAddLPara(now(old.area)), now(deleted));

  EXPECT_THAT(InGroup(now(group)), ElementsAre(now(paragraph)));
  EXPECT_OK(L_LPDeleteLPara(now(paragraph)));
  EXPECT_THAT(InGroup(now(group)), IsEmpty());
  EXPECT_OK(L_CloseDorvuStorage(storage));
}

TEST_F(StoreFiles, OpenModesDecideWhatIsWritten) {
  LS_OBJID page = L_NewDorvuPage(path, L_OM_OLD_ERROR);
  EXPECT_EQ(Read(L_LOGetParentId, page), L_NULL_ID);
  EXPECT_OK(L_PGSetPageState(page, 1));
  EXPECT_OK(L_CloseDorvuPage(page));
  EXPECT_EQ(L_NewDorvuPage(path, L_OM_OLD_ERROR), L_NULL_ID);
  EXPECT_EQ(L_OpenDorvuStorage(path, L_OM_READ_ONLY), L_NULL_ID);

  for (const auto& [mode, state] : {std::pair{L_OM_READ_ONLY, 1u}, {L_OM_READ_WRITE, 1u}, {L_OM_READ_ONLY, 2u}}) {
    page = L_OpenDorvuPage(path, mode);
    EXPECT_EQ(Read(L_PGGetPageState, page), state);
    EXPECT_OK(L_PGSetPageState(page, state + 1));
    EXPECT_OK(L_CloseDorvuPage(page));
  }
  EXPECT_EQ(L_NewDorvuPage((folder / "missing" / "page").u16string().c_str()), L_NULL_ID);
}

TEST_F(StoreFiles, AFullDiskLeavesTheOldFileAndTheOpenStorage) {
  WriteSample();
  const std::string old = Bytes();
  const LS_OBJID storage = L_OpenDorvuStorage(path, L_OM_READ_WRITE);
  L_SAddNewVirtualPage(storage, u"more");

  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tiny{100, usual.rlim_max};
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  const RECERR result = L_CloseDorvuStorage(storage);
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  EXPECT_EQ(result, RECERR::WriteFailed);
  EXPECT_EQ(Bytes(), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  EXPECT_OK(L_CloseDorvuStorage(storage));
  EXPECT_GT(Bytes().size(), old.size());
}

// The new file is written beside the old one and renamed over it: nothing is left behind, a link stays a link to the
// file that it names, and the file keeps who may read it.
TEST_F(StoreFiles, SavingReplacesTheFileItselfAndLeavesNothingBeside) {
  WriteSample();
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = folder / "link.store";
  fs::create_symlink(file.filename(), link);

  const LS_OBJID storage = L_OpenDorvuStorage(link.u16string().c_str(), L_OM_READ_WRITE);
  ASSERT_TRUE(storage);
  const LS_OBJID added = L_SAddNewVirtualPage(storage, u"more");
  EXPECT_OK(L_CloseDorvuStorage(storage));

  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
  const LS_OBJID again = L_OpenDorvuStorage(path, L_OM_READ_ONLY);
  LS_OBJID virtualPage;
  EXPECT_OK(L_SGetVirtualPage(again, &virtualPage));
  EXPECT_EQ(virtualPage.pageId, added.pageId);
  EXPECT_OK(L_CloseDorvuStorage(again));
}

// Each thread builds, writes and reads back a storage of its own while the others do the same.
TEST_F(StoreFiles, ThreadsWriteAndReadTheirOwnFiles) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 10;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      const std::u16string own = (folder / ("thread-" + std::to_string(i))).u16string();
      for (int round = 0; round < kRounds; ++round) {
        const std::u16string text(round + 1, static_cast<char16_t>(u'a' + i));
        LS_OBJID paragraph;
        {
          Page written(own.c_str());
          paragraph = written.AddParagraph(text);
          EXPECT_EQ(L_OpenDorvuStorage(u"", L_OM_READ_ONLY), L_NULL_ID);
          EXPECT_EQ(L_GetLastError(), RECERR::InvalidArgument);
        }
        const LS_OBJID storage = L_OpenDorvuStorage(own.c_str(), L_OM_READ_ONLY);
        ASSERT_TRUE(storage);
        EXPECT_EQ(TextOf({storage.sectionId, paragraph.pageId, paragraph.localId}), text);
        EXPECT_OK(L_CloseDorvuStorage(storage));
        fs::remove(fs::path(own));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 0);
}

TEST_F(StoreFiles, TruncatedCorruptedAndForeignFilesAreRefused) {
  WriteSample();
  const std::string whole = Bytes();
  std::vector<std::string> damaged{"<html>This is something else altogether.</html>", whole + "x"};
  for (size_t i = 0; i < whole.size(); i += 7) {
    damaged.push_back(whole.substr(0, i));
    damaged.emplace_back(whole)[i] ^= 0x40;
  }
  for (const std::string& bytes : damaged) {
    SetBytes(bytes);
    ASSERT_EQ(L_OpenDorvuStorage(path, L_OM_READ_ONLY), L_NULL_ID);
    EXPECT_EQ(L_GetLastError(), RECERR::SyntaxError);
  }
}

// Damage that the checksum vouches for reaches the reader, which refuses it or gives a tree that is safe to use.
TEST_F(StoreFiles, ForgedFilesDoNoHarm) {
  WriteSample();
  const std::string body = Bytes().substr(kHeadSize);
  int accepted = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    std::string forged = body;
    forged[i] = forged[i] == 0 ? '\xff' : static_cast<char>(forged[i] + 1);
    accepted += OpenForged(forged);
  }
  EXPECT_GT(accepted, 0);
}

// A logical page keeps the page settings of the run that made it through its file. A file written before the value
// existed holds a body of the first revision, without it: it reads as it always did, its pages marked by no run.
TEST_F(StoreFiles, ALogicalPageKeepsItsPageSettingsAndAnOlderFileReadsWithoutThem) {
  constexpr uint64_t kSettings = 0x1122334455667788;
  LS_OBJID logical;
  {
    Page sample(path);
    sample.AddParagraph(u"Hi");
    logical = sample.logical;
    EXPECT_OK(L_LPGSetPageSettings(logical, kSettings));
  }
  const std::string body = Bytes().substr(kHeadSize);
  const auto readBack = [&](const std::string& forged) {
    uint64_t settings = 1;
    if (!OpenForged(forged)) return std::optional<uint64_t>();
    const LS_OBJID storage = L_OpenDorvuStorage(path, L_OM_READ_ONLY);
    EXPECT_OK(L_LPGGetPageSettings({storage.sectionId, logical.pageId, logical.localId}, &settings));
    EXPECT_OK(L_CloseDorvuStorage(storage));
    return std::optional(settings);
  };
  EXPECT_EQ(readBack(body), kSettings);

  // The count of objects without the revision bit and no revision behind it, and the logical page without the value.
  std::string older = body;
  std::string value;
  for (size_t k = 0; k < sizeof kSettings; ++k) value += static_cast<char>(kSettings >> 8 * k);
  const size_t at = older.find(value);
  ASSERT_NE(at, std::string::npos);
  older.erase(at, value.size());
  const std::string revision("\x80\x01\0\0\0", 5);
  const size_t count = older.find(revision);
  ASSERT_NE(count, std::string::npos);
  ASSERT_EQ(older.find(revision, count + 1), std::string::npos);
  older.replace(count, revision.size(), std::string(1, '\0'));
  EXPECT_EQ(readBack(older), L_NO_PAGE_SETTINGS);
}

// The store lists no object below itself, so a file that does is forged, and a walk down its lists would never end.
TEST_F(StoreFiles, AFileWhoseListsLeadBackUpIsRefused) {
  const auto bytesOf = [](LS_OBJID id) {
    std::string bytes;
    for (size_t k = 0; k < sizeof id.pageId; ++k) bytes += static_cast<char>(id.pageId >> 8 * k);
    for (size_t k = 0; k < sizeof id.localId; ++k) bytes += static_cast<char>(id.localId >> 8 * k);
    return bytes;
  };
  LS_OBJID paragraph, group, article, logical;
  {
    Page sample(path);
    paragraph = sample.AddParagraph(u"Hi");
    sample.AddTable(1, 1);
    article = L_LPGAddLArticle(sample.logical);
    group = L_LARTAddLGroup(article);
    logical = sample.logical;
    EXPECT_OK(L_LGAddLParaId(group, paragraph));
  }
  const std::string body = Bytes().substr(kHeadSize);
  // The group's lists: one list, of children, that holds the paragraph. The area holds the table too.
  const std::string groupLists = std::string("\1\0\0\0\0\1\0\0\0", 9) + bytesOf(paragraph);
  const size_t at = body.find(groupLists);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(body.find(groupLists, at + 1), std::string::npos);
  EXPECT_TRUE(OpenForged(body));
  for (const LS_OBJID above : {group, article, logical}) {
    std::string forged = body;
    forged.replace(at + 9, 6, bytesOf(above));
    EXPECT_FALSE(OpenForged(forged)) << above.localId;
  }
}

// A file that fails in its lists has had all its objects read by then: they go with the refused storage.
TEST_F(StoreFiles, ARefusedFileLeavesNoObjectBehind) {
  WriteSample();
  const std::string body = Bytes().substr(kHeadSize);
  // Storages take the numbers in turn, so the refused one is the next after this.
  const LS_OBJID before = L_NewDorvuStorage();
  EXPECT_OK(L_CloseDorvuStorage(before));
  ASSERT_FALSE(OpenForged(body.substr(0, body.size() - 1)));
  const uint16_t refused = before.sectionId + 1;
  for (uint32_t local = 1; local < 12; ++local) EXPECT_FALSE(L_IsValidObj({refused, 1, local})) << local;
  EXPECT_FALSE(L_IsValidObj({refused, 0, 1}));
}

// Every count in the file is read as the largest there is. The reader grows with what is really there, so none of
// them makes it allocate what the file cannot fill.
TEST_F(StoreFiles, HugeCountsAllocateNothing) {
  constexpr std::string_view kHuge = "\xff\xff\xff\xff";
  WriteSample();
  const std::string body = Bytes().substr(kHeadSize);
  for (size_t i = 0; i + kHuge.size() <= body.size(); ++i)
    OpenForged(std::string(body).replace(i, kHuge.size(), kHuge));

  // A body that is nothing but an endianness mark, the numbering and a count.
  const std::string little = "\x01";
  const std::string zeroPage("\0\0", 2);
  const std::string noEntries("\0\0\0\0", 4);
  for (const std::string& bare :
       {little + zeroPage + std::string(kHuge), little + zeroPage + noEntries + std::string(kHuge)}) {
    EXPECT_FALSE(OpenForged(bare));
    EXPECT_EQ(L_GetLastError(), RECERR::SyntaxError);
  }
}

}  // namespace
}  // namespace from_store
