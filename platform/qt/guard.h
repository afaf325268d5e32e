// Every call from Qt into the lesson goes through Guarded: an exception that
// escapes a handler is shown to the student (message 7 of the lesson window's
// catalogue) and the lesson goes on with its answers.
#pragma once

#include <functional>

// False when `call` ended with an exception.
bool Guarded(const std::function<void()>& call);
