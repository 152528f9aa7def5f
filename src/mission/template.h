// The mission that New Mission makes: one group, one message, no trailing bytes.
#pragma once
#include <cstdint>
#include <vector>

#include "mission/goals.h"
#include "mission/tieclass.h"

// The file image of a new mission, with its descriptor in *t: the header of base with what a new
// mission sets (marker, counts, the words, briefing personnel, empty end-of-mission texts and IFF
// names, whose bytes behind the first stay), one group "New Flight" of the new-group defaults,
// the message of a new mission, then goals and the 818-byte block anim as given.
std::vector<uint8_t> NewMissionImage(const HEADER& base, const GLOBALGOALS& goals,
                                     const uint8_t* anim, TIE* t);
