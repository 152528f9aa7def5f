// printf formatting into a std::string, for the texts the screens build from the records.
#pragma once
#include <string>

// The text of the format and its arguments, cut at 127 characters.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
