// An element of an hOCR document, with the properties in its title. Private to the library.
#pragma once

#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dibrel/Geometry.h"
#include "zontak/PageContent.h"

namespace hocr {

// A fault at a byte of the document.
struct Fault {
  ptrdiff_t offset = 0;
  std::string message;
};

// Whatever reads a property throws a Fault when it is malformed.
class Element {
 public:
  explicit Element(pugi::xml_node node) : m_node(node) {}

  // The child nodes in document order, for a range `for`.
  class ChildRange {
   public:
    class Iterator {
     public:
      explicit Iterator(pugi::xml_node node) : m_node(node) {}
      Element operator*() const { return Element(m_node); }
      Iterator& operator++() {
        m_node = m_node.next_sibling();
        return *this;
      }
      bool operator==(const Iterator& other) const { return m_node == other.m_node; }

     private:
      pugi::xml_node m_node;
    };

    explicit ChildRange(pugi::xml_node parent) : m_parent(parent) {}
    Iterator begin() const { return Iterator(m_parent.first_child()); }
    Iterator end() const { return Iterator(pugi::xml_node()); }

   private:
    pugi::xml_node m_parent;
  };

  ChildRange Children() const { return ChildRange(m_node); }
  bool IsText() const { return m_node.type() == pugi::node_pcdata || m_node.type() == pugi::node_cdata; }
  std::string_view Text() const { return m_node.value(); }

  std::string_view Tag() const { return m_node.name(); }
  bool IsTag(std::initializer_list<std::string_view> names) const;
  bool HasClass(std::initializer_list<std::string_view> names) const;
  bool HasDescendantOfClass(std::initializer_list<std::string_view> names) const;
  std::string_view Attribute(const char* name) const { return m_node.attribute(name).value(); }

  // Without its quotes; none when the title lacks it.
  std::optional<std::string_view> Property(std::string_view name) const;
  // Several at once, with one reading of the title: `values[i]` receives the property `names[i]`.
  void Properties(std::span<const std::string_view> names, std::span<std::optional<std::string_view>> values) const;
  // The first number of a property's value, checked as Number checks it; none without a value.
  std::optional<double> NumberIn(std::optional<std::string_view> value, std::string_view name, double min,
                                 double max) const;
  // Empty when the title lacks it.
  std::vector<double> Numbers(std::string_view name, double min, double max) const;
  std::optional<double> Number(std::string_view name, double min, double max) const;
  std::vector<tagRECT> Boxes(std::string_view name) const { return Boxes(Property(name), name); }
  std::optional<tagRECT> Box() const { return Box(Property("bbox")); }
  // A box that must be there and must reach into the page.
  tagRECT BoxOn(const tagRECT& page) const { return BoxOn(Property("bbox"), page); }
  // The same from values that Properties has read.
  std::vector<double> Numbers(std::optional<std::string_view> value, std::string_view name, double min,
                              double max) const;
  std::vector<tagRECT> Boxes(std::optional<std::string_view> value, std::string_view name) const;
  std::optional<tagRECT> Box(std::optional<std::string_view> bbox) const;
  tagRECT BoxOn(std::optional<std::string_view> bbox, const tagRECT& page) const;

  [[noreturn]] void Fail(std::string message) const { throw Fault{m_node.offset_debug(), std::move(message)}; }

 private:
  // Calls `take` with each number of the property; false when the title lacks it.
  template <class Take>
  bool VisitNumbers(std::string_view name, double min, double max, Take take) const;
  template <class Take>
  bool VisitNumbersIn(std::optional<std::string_view> value, std::string_view name, double min, double max,
                      Take take) const;

  pugi::xml_node m_node;
};

struct TableCell {
  Element element;
  size_t index = 0;  // in the table's cells
};

// The grid of a <table>, still without text; `cells` receives the elements that hold it.
ocr::Table ReadTableGrid(const Element& table, const tagRECT& page, bool rightToLeft, std::vector<TableCell>& cells);

}  // namespace hocr
