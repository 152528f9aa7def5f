/*
 * Builds a flight group's label from its stored index. IsGroup guards each read of gp, and an
 * index that fails it gives its 1-based number in brackets, so 5 becomes "<6>".
 */
#include "mission/grouplabel.h"

#include <cstdio>

#include "mission/names.h"
#include "mission/tieclass.h"

namespace {
bool IsGroup(long index) { return index >= 0 && index < tie.groups; }
}  // namespace

GroupLabel GroupNameOf(long index) {
  GroupLabel label;
  label.named_ = IsGroup(index);
  // The precision stops the copy at kNameSize bytes, so a name field without a NUL is not overrun.
  if (label.named_)
    std::snprintf(label.text_, sizeof label.text_, "%.*s", kNameSize, gp[index].name);
  else
    std::snprintf(label.text_, sizeof label.text_, "<%ld>", index + 1);
  return label;
}

GroupLabel GroupCraftOf(long index) {
  GroupLabel label;
  label.named_ = IsGroup(index);
  if (label.named_)
    std::snprintf(label.text_, sizeof label.text_, "%s", NameOf(ship, gp[index].craft).c_str());
  else
    std::snprintf(label.text_, sizeof label.text_, "<%ld>", index + 1);
  return label;
}

GroupLabel GroupNumberOf(long index) {
  GroupLabel label;
  label.named_ = IsGroup(index);
  std::snprintf(label.text_, sizeof label.text_, label.named_ ? "%ld" : "<%ld>", index + 1);
  return label;
}
