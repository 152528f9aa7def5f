#include "editors/flights.h"

int FlightsMenu() { return 27; }
