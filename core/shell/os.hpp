#pragma once
// The few operating-system services the core needs, behind one small seam so
// another platform can supply its own file.
#include <expected>
#include <string>
#include <vector>

namespace qs::os {

// Starts a program with exactly these arguments (no shell) and does not wait for it.
std::expected<void, std::string> spawn_detached(const std::vector<std::string>& argv);

// The program that opens a URL or a file with the user's default application.
const char* url_opener();

// The web view this edition's window is built on, as a user would look for it
// in their package manager.
const char* web_view_runtime();

}  // namespace qs::os
