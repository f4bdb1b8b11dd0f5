#pragma once

#include <string>

// A file of ours in one of the user's XDG base folders: $VARIABLE/orvanta-tavrin/NAME, with
// ~/BELOW_HOME standing in for an unset or relative $VARIABLE. Empty when there is no home.
std::string UserFile(const char* variable, const char* belowHome, const char* name);

// Where the current user's hive lives: $XDG_CONFIG_HOME/orvanta-tavrin/registry.sqlite3, with
// ~/.config standing in for an unset or relative XDG_CONFIG_HOME. Empty when there is no home.
std::string DefaultHivePath();
