#pragma once

#include <string>

// Where the current user's hive lives: $XDG_CONFIG_HOME/orvanta-tavrin/registry.sqlite3, with
// ~/.config standing in for an unset or relative XDG_CONFIG_HOME. Empty when there is no home.
std::string DefaultHivePath();
