// "Print Selection Menu": the mission report of the groups marked in the chooser, written beside
// the mission as an HTML page.
#pragma once

// With a mission open: the chooser in marking mode, then the report of the marked groups (all
// when none is marked) written through the safe save as the mission's name with ".html", after
// a question when that file exists and is not one of the program's reports; a note on the bottom
// row says where it went. Esc in the chooser writes nothing. Without a mission: the notice that
// the feature is not enabled. version goes into the page's generator marker.
void PrintSelection(const char* version);
