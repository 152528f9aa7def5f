// The Mission pull-down, the flight-group chooser and the flight-group screen.
#pragma once

// Returns the key that left the menu: 27 (Esc), 75 (Left) or 77 (Right).
int FlightsMenu();
