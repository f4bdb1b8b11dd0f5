#pragma once

#include <functional>
#include <string>

// Runs `body` in a forked child that the permissions of files bind: root's child becomes nobody,
// as root writes whatever the modes say. Returns the text the body returned; sets `skip` to the
// reason when the child could not be made or could not become nobody. A child ended by a signal
// gives "child ended by a signal" and no skip.
std::string RunAsNobody(const std::function<std::string()>& body, std::string& skip);
