// Pages from a template text: named fragments, holes filled with escaped values, and the faults
// of a program that names what the template lacks.
#include "report/fill.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

constexpr char kTemplate[] =
    "A note for the reader, {{not}} a hole.\n"
    "<!--{row}--><tr><td>{{name}}</td><td title=\"{{name}}\">{{value}}</td></tr>\n"
    "<!--{end}--></table>";

TEST(PageWriter, FillsFragmentsWithEscapedValues) {
  const report::PageTemplate tmpl(kTemplate);
  report::PageWriter page(tmpl);
  page.Put("row", {{"name", "A&B <\"x\">"}, {"value", "it's"}, {"unused", "<"}});
  page.Put("row", {{"value", "2"}, {"name", "plain"}});
  page.Put("end");
  EXPECT_EQ(page.Take(),
            "<tr><td>A&amp;B &lt;&quot;x&quot;&gt;</td><td title=\"A&amp;B &lt;&quot;x&quot;&gt;\">"
            "it&apos;s</td></tr>\n"
            "<tr><td>plain</td><td title=\"plain\">2</td></tr>\n"
            "</table>");
}

TEST(PageWriter, WhatTheTemplateLacksIsAFault) {
  const report::PageTemplate tmpl(kTemplate);
  report::PageWriter page(tmpl);
  EXPECT_THROW(page.Put("head"), std::logic_error);                  // no such fragment
  EXPECT_THROW(page.Put("row", {{"name", "x"}}), std::logic_error);  // a hole without a value
  EXPECT_THROW(report::PageTemplate("<!--{open"), std::logic_error);
}

}  // namespace
