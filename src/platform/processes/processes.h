#pragma once

#include <QString>
#include <QStringList>

namespace quarn::platform {

struct StartResult {
    bool started = false;
    QString error; // why the start failed, in the system's words
};

// A program to start and what it is given. The two systems hand a program its command line
// differently, so a start carries it in both forms; each system takes the one it uses.
struct ProgramStart {
    // The program's file; a relative path is taken from the launcher's current folder, and
    // no other folder is searched for it.
    QString program {};
    // The arguments after the program's name, one each: Unix hands them to the program as
    // they are.
    QStringList arguments {};
    // The whole command line, the program's name first: Windows hands the program this one
    // text, exactly, and the program splits it itself.
    QString commandLine {};
    // Empty leaves the program in the launcher's current folder.
    QString workingFolder {};
};

// Process start: no shell is involved.
class Processes {
public:
    virtual ~Processes() = default;

    // Starts the program detached from the launcher and returns at once. The program gets
    // standard input, output and error and no other descriptor or handle of the launcher's;
    // on Windows it starts minimized and active.
    virtual StartResult startDetached(const ProgramStart& start) = 0;
};

Processes& localProcesses();

} // namespace quarn::platform
