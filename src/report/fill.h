// Pages made from one template text: the text is cut into named fragments of markup with holes,
// {{name}}, and a page is written fragment by fragment, each hole filled with a value that is
// escaped for HTML here and nowhere else. No value reaches a page unescaped, and the markup stays
// in the template.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace report {

// One hole's value: its name in the template and its text, in UTF-8.
struct Hole {
  std::string_view name;
  std::string_view text;
};

// A template text: "<!--{name}-->" starts the fragment called name, which runs to the next such
// marker; text before the first marker is a note for the template's reader.
class PageTemplate {
 public:
  explicit PageTemplate(std::string_view text);

  // One run of markup, then the hole that follows it (empty after the fragment's last run).
  struct Piece {
    std::string_view markup;
    std::string_view hole;
  };
  // The fragment's pieces; a name the template lacks is a fault of the program (logic_error).
  const std::vector<Piece>& Fragment(std::string_view name) const;

 private:
  std::unordered_map<std::string_view, std::vector<Piece>> fragments_;
};

// Appends text to out escaped for HTML text and attribute values.
void AppendEscaped(std::string& out, std::string_view text);

// A page being written.
class PageWriter {
 public:
  explicit PageWriter(const PageTemplate& tmpl) : tmpl_(tmpl) {}
  // Appends the fragment with its holes filled from holes; a hole without a value is a fault of
  // the program (logic_error).
  void Put(std::string_view fragment, std::initializer_list<Hole> holes = {});
  std::string Take() { return std::move(out_); }
  void Reserve(size_t bytes) { out_.reserve(bytes); }

 private:
  const PageTemplate& tmpl_;
  std::string out_;
};

}  // namespace report
