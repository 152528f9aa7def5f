// The framed, numbered, scrolling list used to choose a code from a name table.
#pragma once

// Lists end at the first empty string. The frame's top-left corner is at screen (x, y); it is
// w + 1 columns wide and 8 rows tall. It opens with entry current highlighted and in view (entry
// 0 for a current that no entry names). Returns the chosen index on Enter, current on Esc.
int GetPickList(int x, int y, int w, const char* const* list, int current, const char* title);

// Number of entries of a list that ends with an empty string.
int ListLength(const char* const* list);

