/*
 * Appending builds a new array and replaces the old one only once the copy is complete, while
 * deleting and swapping work in place. Deleting or swapping groups first renumbers the stored
 * references, through a function that maps an old index to its new one.
 */
#include "mission/arrays.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "mission/references.h"
#include "mission/tieclass.h"

namespace {

// A new array of count + 1 records: the old ones in order, then rec.
template <typename T>
T* Grown(const T* old, int count, const T& rec) {
  T* grown = static_cast<T*>(MissionAlloc((count + 1) * sizeof(T)));
  if (!grown) return nullptr;
  if (count) std::memcpy(grown, old, count * sizeof(T));
  grown[count] = rec;
  return grown;
}

// With group 2 deleted, a reference to 5 becomes 4, one to 2 becomes kNoGroupRef and one to 1
// stays.
int AfterDelete(int named, int deleted) {
  return named == deleted ? kNoGroupRef : named > deleted ? named - 1 : named;
}

int AfterSwap(int named, int first) {
  return named == first ? first + 1 : named == first + 1 ? first : named;
}

}  // namespace

bool AppendGroup(const GROUP& g) {
  const int count = std::max<int>(tie.groups, 0);
  GROUP* grown = Grown(gp, count, g);
  if (!grown) return false;
  // The old array is freed only after the copy, so g may itself be a record of it.
  MissionFree(gp);
  gp = grown;
  SetMissionCounts(count + 1, tie.messages);
  return true;
}

bool AppendMessage(const MESSAGE& m) {
  const int count = std::max<int>(tie.messages, 0);
  MESSAGE* grown = Grown(msg, count, m);
  if (!grown) return false;
  MissionFree(msg);
  msg = grown;
  SetMissionCounts(tie.groups, count + 1);
  return true;
}

void DeleteGroup(int i) {
  RenumberGroupRefs(AfterDelete, i);
  std::copy(gp + i + 1, gp + tie.groups, gp + i);
  SetMissionCounts(tie.groups - 1, tie.messages);
}

void SwapGroups(int i) {
  RenumberGroupRefs(AfterSwap, i);
  std::swap(gp[i], gp[i + 1]);
}

void SwapMessages(int i) { std::swap(msg[i], msg[i + 1]); }
