// Describes a form object by object, and writes it to a file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "input/forms/CWZFormPage.h"
#include "support/TempDirectory.h"

// A form file in a directory of its own.
class FormFile {
 public:
  const char* Path() const { return m_path.c_str(); }
  std::u16string WidePath() const { return m_directory.WidePath(kName); }
  std::string Bytes() const { return m_directory.Read(kName); }
  void SetBytes(const std::string& bytes) const { m_directory.Write(kName, bytes); }
  void Write(CWZFormPage& page, uint16_t version = kFormVersionDefault) const;

 private:
  static constexpr const char* kName = "form.lfr";

  TempDirectory m_directory;
  std::filesystem::path m_path = m_directory.Path(kName);
};

class FormBuilder {
 public:
  // A page of 8 by 10 inches.
  explicit FormBuilder(int32_t unitsPerInch = 300, CLetterCont* letters = nullptr, uint32_t zone = 0);

  // Appends an object, as the last child of `parent` if there is one.
  template <class Object>
  Object& Add(const std::string& name, const tagRECT& rect, CWZFormObject* parent = nullptr) {
    return static_cast<Object&>(Append(std::make_unique<Object>(), name, rect, parent));
  }
  // An object whose text is set on one line that fills it.
  template <class Object>
  Object& AddText(const std::string& text, const tagRECT& rect, CWZFormObject* parent = nullptr) {
    Object& object = Add<Object>(text, rect, parent);
    object.m_textRecord.fontSize = 12;
    object.m_textRecord.baselineOffset = Height(rect) * 4 / 5;
    object.SetRichText({text.begin(), text.end()});
    AddLine(object, rect, static_cast<int16_t>(text.size()));
    return object;
  }
  CWZTextLineObject& AddLine(CWZFormObject& parent, const tagRECT& rect, int16_t charCount);
  CWZGroupObject& AddGroup(const std::string& name, const std::vector<CWZBooleanObject*>& members);
  static void ChainTabs(const std::vector<CWZTabObject*>& chain);

  // One or more objects of every class, at 300 units per inch.
  void AddEveryKind();

  template <class Object = CWZFormObject>
  Object& Named(const std::string& name) {
    for (Object* object : m_page.ObjectsOf<Object>()) {
      if (object->m_name == name) return *object;
    }
    throw std::out_of_range(name);
  }

  // With its links resolved.
  CWZFormPage& Page();

 private:
  CWZFormObject& Append(std::unique_ptr<CWZFormObject> object, const std::string& name, const tagRECT& rect,
                        CWZFormObject* parent);

  CWZFormPage m_page;
};
