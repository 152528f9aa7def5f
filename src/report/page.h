// The report's page as a template (page.html, built into the program): its markup, style sheet
// and SVG, cut into the fragments that report.cpp writes.
#pragma once

namespace report {
extern const char kPageTemplate[];
}
