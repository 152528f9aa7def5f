// The report's page as a mustache template: its markup, style sheet and SVG map views. Every
// value goes in through {{name}}, which escapes it for HTML.
#pragma once

namespace report {
extern const char kPageTemplate[];
}
