// The folder of what outlives one run of the program and is shared between its processes (the
// clipboard), after the XDG base-directory rules, and the current directory by its full name.
#pragma once
#include <string>

namespace platform {

// $XDG_STATE_HOME/qav, or $HOME/.local/state/qav when XDG_STATE_HOME is unset, empty or not an
// absolute path (as the rules say). "" when neither gives an absolute path.
std::string state_dir_name();
// The same folder, created with its missing parents (mode 0700) when it is not there yet. False,
// reason set, when it cannot be had.
bool make_state_dir(std::string* dir, std::string* reason);

// The current directory as a full path, or "" when it cannot be told.
std::string current_dir();

}  // namespace platform
