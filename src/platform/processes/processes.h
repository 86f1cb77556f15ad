#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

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
    // When not empty, the program's standard output and error go to this file instead of
    // the launcher's own: a fresh file for each start, beginning with outputHeader, the
    // files of earlier starts kept beside it (output_log.h). Never a pipe: nothing of the
    // launcher has to read it for the program to go on, and the program outlives the
    // launcher. Where the file cannot be made, the program gets the launcher's own.
    QString outputFile {};
    QByteArray outputHeader {};
    // Said on the launcher's standard error when that is a terminal and the output goes to
    // outputFile, since the terminal then shows none of it.
    QString terminalNotice {};
};

// How a watched program ended.
struct ProgramEnd {
    enum class Way {
        Status, // it ended itself; number is its exit status
        Signal, // the system ended it (Unix); number is the signal
    };
    Way way = Way::Status;
    int number = 0;
    // What the program wrote to its output file, after the header: the last 64 KiB at most.
    QByteArray output {};
};

// The end in words, as a sentence's predicate: "ended with status 3", "was ended by signal
// 11 (SIGSEGV, Segmentation fault)".
QString endInWords(const ProgramEnd& end);

// Process start: no shell is involved.
class Processes {
public:
    virtual ~Processes() = default;

    // Starts the program detached from the launcher and returns at once. The program gets
    // standard input, output and error and no other descriptor or handle of the launcher's;
    // on Windows it starts minimized and active.
    virtual StartResult startDetached(const ProgramStart& start) = 0;

    // Starts the program as startDetached does and watches it for the first window of its
    // run: when it ends within it, ended runs on the application's event loop. May be called
    // from any thread (a start from a share that stalls must not hold the window's); the
    // watch is set up on the application's thread and still sees an end that came first. Watching does not
    // tie the program to the launcher: it is never stopped, waited for or kept from
    // running, and goes on when the launcher ends first. After the window the program is
    // left alone (on Unix its end is still collected, so that no finished child lingers).
    virtual StartResult startWatched(const ProgramStart& start, std::chrono::milliseconds window,
        std::function<void(const ProgramEnd&)> ended)
        = 0;
};

Processes& localProcesses();

} // namespace quarn::platform
