// "Print Selection Menu": the mission report of the groups marked in the chooser, written beside
// the mission as an HTML page by qav-text, run as a child process.
#pragma once
#include <string>

// With a mission open: the chooser in marking mode, then `qav-text report` of the mission file
// for the marked groups (all when none is marked), written as the mission's name with ".html",
// after a question when that file exists and is not one of the program's reports; a note on the
// bottom row says where it went, or why it was not written (no qav-text beside the editor or on
// PATH, or the child's own message). Esc in the chooser writes nothing. Without a mission: the
// notice that the feature is not enabled.
void PrintSelection();

// The name of the program that writes the page, looked up beside the editor, then on PATH:
// "qav-text" unless a test names another.
void SetReportProgram(const std::string& name);
