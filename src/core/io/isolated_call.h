#pragma once

// Runs a piece of work in a child process, for code we do not control that may crash or
// scribble on memory when given damaged input (a third-party file reader, say). The work
// returns its answer as bytes; the caller gets them back only when the child ended normally
// and handed them over whole.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace kombora {

// Whether work handed to RunIsolated really runs in a process of its own on this system.
bool IsolationAvailable();

// Runs `work` in a child process and returns what it returned; nullopt when the child crashed,
// was killed, exceeded `timeout`, or could not be started. Where processes cannot be forked
// (Windows) the work runs in this process.
std::optional<std::string> RunIsolated(const std::function<std::string()>& work,
                                       std::chrono::milliseconds timeout);

}  // namespace kombora
