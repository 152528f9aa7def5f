/*
 * Scans groups from the first, carrying the last colour found down to index.
 */
#include "mission/iffcolour.h"

#include "mission/tieclass.h"

int GroupColourNumber(int index) {
  int colour = kListStartColourNumber;
  for (int i = 0; i <= index && i < tie.groups; ++i)
    if (const int own = IffColourNumber(gp[i].iff); own >= 0) colour = own;
  return colour;
}
