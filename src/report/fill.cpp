/*
 * Cuts a template into fragments once, each a list of markup runs and hole names, then builds
 * pages by appending fragments with their holes filled. Markup is copied as it stands, while
 * values pass through the escaping step. The pieces are views into the template text, so that text
 * must outlive the template and its writers.
 */
#include "report/fill.h"

#include <stdexcept>

namespace report {
namespace {

constexpr std::string_view kMarkerOpen = "<!--{", kMarkerClose = "}-->";
constexpr std::string_view kHoleOpen = "{{", kHoleClose = "}}";

std::vector<PageTemplate::Piece> Pieces(std::string_view body) {
  std::vector<PageTemplate::Piece> pieces;
  for (;;) {
    const size_t open = body.find(kHoleOpen);
    const size_t close = open == std::string_view::npos ? open : body.find(kHoleClose, open);
    // An opening without a closing stays in the markup as plain text. "a{{x}}b" gives "a" with
    // hole x, then "b" with no hole.
    if (close == std::string_view::npos) {
      pieces.push_back({body, {}});
      return pieces;
    }
    pieces.push_back({body.substr(0, open),
                      body.substr(open + kHoleOpen.size(), close - open - kHoleOpen.size())});
    body.remove_prefix(close + kHoleClose.size());
  }
}

}  // namespace

PageTemplate::PageTemplate(std::string_view text) {
  size_t at = text.find(kMarkerOpen);
  while (at != std::string_view::npos) {
    const size_t name_at = at + kMarkerOpen.size();
    const size_t name_end = text.find(kMarkerClose, name_at);
    if (name_end == std::string_view::npos) throw std::logic_error("page template: open marker");
    const size_t body_at = name_end + kMarkerClose.size();
    const size_t next = text.find(kMarkerOpen, body_at);
    const std::string_view body =
        text.substr(body_at, next == std::string_view::npos ? text.npos : next - body_at);
    // A name that occurs twice keeps its last body.
    fragments_[text.substr(name_at, name_end - name_at)] = Pieces(body);
    at = next;
  }
}

const std::vector<PageTemplate::Piece>& PageTemplate::Fragment(std::string_view name) const {
  const auto it = fragments_.find(name);
  if (it == fragments_.end())
    throw std::logic_error("page template: no fragment " + std::string(name));
  return it->second;
}

// Unescaped runs are copied whole: for "a<b" the loop appends "a" and the entity, sets plain to 2,
// and the final append adds "b". Text that is already escaped gets escaped again.
void AppendEscaped(std::string& out, std::string_view text) {
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': entity = "&quot;"; break;
      case '\'': entity = "&apos;"; break;
      default: continue;
    }
    out.append(text, plain, i - plain);
    out += entity;
    plain = i + 1;
  }
  out.append(text, plain);
}

// A missing value throws after the earlier pieces were appended, so the page then holds part of
// the fragment.
void PageWriter::Put(std::string_view fragment, std::initializer_list<Hole> holes) {
  for (const PageTemplate::Piece& piece : tmpl_.Fragment(fragment)) {
    out_ += piece.markup;
    if (piece.hole.empty()) continue;
    const Hole* value = nullptr;
    for (const Hole& h : holes)
      if (h.name == piece.hole) value = &h;
    if (!value)
      throw std::logic_error("page template: no value for " + std::string(piece.hole) + " in " +
                             std::string(fragment));
    AppendEscaped(out_, value->text);
  }
}

}  // namespace report
