/*
 * Formats into a fixed stack buffer, where vsnprintf cuts longer text and terminates it.
 */
#include "mission/format.h"

#include <cstdarg>
#include <cstdio>

std::string Format(const char* format, ...) {
  char text[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}
