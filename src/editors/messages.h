// The Messages pull-down.
#pragma once

// Returns the key that left the menu: 27 (Esc), 75 (Left) or 77 (Right).
int MessagesMenu();
