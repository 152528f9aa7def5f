// Debian's kainjow mustache, without the standard streams' start-up.
//
// mustache.hpp includes <iostream> but uses none of the standard streams. With GCC 12's
// libstdc++ that include alone puts a static std::ios_base::Init into every file that has it,
// which builds cin, cout, cerr and their locale when the program starts: in the editor, which
// links the C++ runtime in, some 300 KiB more of peak memory at the first screen for a report
// that may never be made. The include guard of <iostream> set first keeps it out; the string
// streams that mustache does use come from <sstream>, and build their locale only when a page
// is rendered.
#pragma once
#include <istream>
#include <ostream>
#ifndef _GLIBCXX_IOSTREAM
#define _GLIBCXX_IOSTREAM 1
#define QAV_MUSTACHE_SKIPPED_IOSTREAM
#endif
#include <kainjow/mustache.hpp>
#ifdef QAV_MUSTACHE_SKIPPED_IOSTREAM
#undef _GLIBCXX_IOSTREAM
#undef QAV_MUSTACHE_SKIPPED_IOSTREAM
#endif
