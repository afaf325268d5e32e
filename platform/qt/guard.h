// Every call from Qt into the lesson goes through Guarded: an exception that
// escapes a handler is written to the error output and shown to the student
// by the fault presenter the program installs, once per fault, and the
// lesson goes on with its answers.
#pragma once

#include <QString>
#include <functional>

using FaultPresenter = std::function<void(const QString& what)>;

// Shows faults from now on; without one they go to the error output only.
void SetFaultPresenter(FaultPresenter presenter);

// False when `call` ended with an exception.
bool Guarded(const std::function<void()>& call);
