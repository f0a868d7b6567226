// Where a player's files go, after the XDG base directory conventions.
#pragma once

#include <string>

// $XDG_CONFIG_HOME, else ~/.config; empty when neither that nor HOME is set.
std::string configFolder();
// $XDG_STATE_HOME, else ~/.local/state; empty likewise.
std::string stateFolder();
// What `xdg-user-dir PICTURES` names when that command exists, else
// ~/Pictures; empty when HOME is not set and the command names nothing.
std::string picturesFolder();

// Makes the folder and the folders above it, as far as they are missing.
bool makeFolders(const std::string& path, std::string& why);
