#pragma once

// What the system needs, besides the program's own file, to run it: the interpreter that
// a script's first line names ("#!/bin/sh"), or the loader that a dynamically linked
// program names in its header. When that one is missing, the system refuses the start with
// "No such file or directory", which reads as if the program itself were not there.

#include <QByteArray>

#include <optional>

namespace quarn::platform {

struct MissingInterpreter {
    enum class Kind {
        Script, // the interpreter of the script's first line
        Loader, // the loader of a dynamically linked program
    };
    Kind kind;
    QByteArray path; // as the file names it
};

// The interpreter or loader that the program file at path names, when the file names one
// and nothing of that name is there; nullopt otherwise (also when the file cannot be read).
// A relative name is taken from workingFolder, where the program is started.
std::optional<MissingInterpreter> missingInterpreterOf(
    const QByteArray& path, const QByteArray& workingFolder);

} // namespace quarn::platform
