#include "dorvu/Files.h"

#include "dorvu/core/Objects.h"
#include "dorvu/file/Codec.h"
#include "dorvu/file/Envelope.h"

using namespace dorvu;

namespace {

namespace fs = std::filesystem;

// By storage number, the file that closing writes. Never destroyed, like the objects themselves.
std::map<uint16_t, fs::path>& FilesToWrite() {
  static auto* const files = new std::map<uint16_t, fs::path>;
  return *files;
}

_LE_STREAMTYPE StreamTypeOf(L_OBJTYPE root) { return root == L_OT_PAGE ? L_STREAM_PAGE : L_STREAM_STORAGE; }

// Absolute and past any links: the working directory may change, and renaming must replace the file, not a link.
fs::path Resolved(const char16_t* path) {
  if (!path || !*path) throw RECERR::InvalidArgument;
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path), error);
  if (error) throw RECERR::OpenFailed;
  return resolved;
}

// `fill` gives the root of the new section; if it throws, the section goes again.
LS_OBJID InNewSection(auto fill) {
  return Opened([&]() -> Object& {
    const uint16_t section = OpenSection();
    try {
      return fill(section);
    } catch (...) {
      CloseSection(section);
      throw;
    }
  });
}

LS_OBJID NewFile(const char16_t* path, _LE_OPENMODE mode, L_OBJTYPE type) {
  return InNewSection([&](uint16_t section) -> Object& {
    const uint16_t page = type == L_OT_PAGE ? ++NumberingOf(section).lastPage : 0;
    Object& root = Register({section, page, kRootLocalId}, type);
    if (!path) return root;
    if (mode == L_OM_READ_ONLY) throw RECERR::InvalidArgument;
    const fs::path file = Resolved(path);
    // An old file stays as it is until there is something to put in its place.
    if (mode == L_OM_OLD_ERROR || !fs::exists(file)) CreateNewFile(file, StreamTypeOf(type), Encode(root));
    FilesToWrite()[section] = file;
    return root;
  });
}

LS_OBJID OpenFile(const char16_t* path, _LE_OPENMODE mode, L_OBJTYPE type) {
  return InNewSection([&](uint16_t section) -> Object& {
    const fs::path file = Resolved(path);
    Object& root = Decode(ReadBody(file, StreamTypeOf(type)), section, type);
    if (mode != L_OM_READ_ONLY) FilesToWrite()[section] = file;
    return root;
  });
}

RECERR CloseFile(LS_OBJID id, L_OBJTYPE type) {
  return Guarded([&] {
    Object* root = UnlessDeleted(id, type);
    if (!root) return RECERR::Ok;
    if (root->home.owner) return RECERR::InvalidObject;
    if (const auto file = FilesToWrite().find(id.sectionId); file != FilesToWrite().end()) {
      ReplaceFile(file->second, StreamTypeOf(type), Encode(*root));
      FilesToWrite().erase(file);
    }
    // Its objects all go with its section: only the links that reach into other storages are cut one by one.
    CutLinksToOtherStorages(*root);
    CloseSection(id.sectionId);
    return RECERR::Ok;
  });
}

}  // namespace

_LE_STREAMTYPE L_GetStreamType(const char16_t* path, _LS_STREAMINFO* info) {
  FileHead head;
  Guarded([&] {
    head = ReadHead(Resolved(path));
    return RECERR::Ok;
  });
  if (info) info->format = head.format;
  return head.type;
}

LS_OBJID L_NewDorvuStorage(const char16_t* path, _LE_OPENMODE mode) { return NewFile(path, mode, L_OT_STORAGE); }
LS_OBJID L_OpenDorvuStorage(const char16_t* path, _LE_OPENMODE mode) { return OpenFile(path, mode, L_OT_STORAGE); }
RECERR L_CloseDorvuStorage(LS_OBJID storage) { return CloseFile(storage, L_OT_STORAGE); }

RECERR L_SaveDorvuStorageAs(LS_OBJID storage, const char16_t* path) {
  return Guarded([&] {
    ReplaceFile(Resolved(path), L_STREAM_STORAGE, Encode(Require(storage, L_OT_STORAGE)));
    return RECERR::Ok;
  });
}

LS_OBJID L_NewDorvuPage(const char16_t* path, _LE_OPENMODE mode) { return NewFile(path, mode, L_OT_PAGE); }
LS_OBJID L_OpenDorvuPage(const char16_t* path, _LE_OPENMODE mode) { return OpenFile(path, mode, L_OT_PAGE); }
RECERR L_CloseDorvuPage(LS_OBJID page) { return CloseFile(page, L_OT_PAGE); }
