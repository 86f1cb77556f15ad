#pragma once

#include <QString>
#include <QStringList>

namespace quarn::platform {

struct StartResult {
    bool started = false;
    QString error; // why the start failed
};

// Process start: no shell is involved; the program gets the arguments exactly as given.
class Processes {
public:
    virtual ~Processes() = default;

    // Starts program detached from the launcher, in workingFolder, and returns at once; an
    // empty workingFolder leaves the program in the launcher's current folder, untouched.
    // On Windows the program starts minimized and active.
    virtual StartResult startDetached(
        const QString& program, const QStringList& arguments, const QString& workingFolder)
        = 0;
};

Processes& localProcesses();

} // namespace quarn::platform
