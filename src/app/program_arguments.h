#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quarn::app {

// The status of a program that ends over its arguments, as command-line tools use it.
inline constexpr int kUsageError = 2;

// What the launcher's own arguments, `[FOLDER]` and the usual --help and --version, ask for
// (Qt has already taken its own, such as -platform or -session).
struct ProgramArguments {
    enum class Request {
        Start,       // the window, in folder when one is given
        Information, // the usage or the version, which showInformation() prints
        Refusal,     // nothing: the program ends over its arguments
    };
    Request request = Request::Start;
    // Start: the game folder given, as given ("" names no folder and is refused on entry);
    // nullopt for the folder the launcher starts in.
    std::optional<QString> folder;
    QString reason; // Refusal: why, in one sentence
};
ProgramArguments readArguments(const QStringList& arguments);

// Enters folder, the game folder given, so that every rule that looks in the current folder
// works there unchanged; why it cannot, when it cannot. systemArguments are the program's
// arguments as the system gave them (argv): the folder is entered by the bytes of the one
// whose text it is, as the text may not name it.
std::optional<QString> enterGameFolder(const QString& folder, const QList<QByteArray>& systemArguments = {});

// Prints reason in one line on stderr and gives the status the program then ends with.
int refuse(const QString& reason);

// Whether the launcher's own arguments (Qt's taken out) ask for --print-command-line.
bool commandLineAsked(const QStringList& arguments);

// What the command line as typed, before Qt has taken its own options from it, asks for in
// place of the window: nothing, the usage or the version, or the usage with Qt's own
// options (--help-all), which only a GUI application knows. Such a run shows no window and
// so needs no display: --help works in a terminal without one.
enum class Information { None, UsageOrVersion, UsageWithQtOptions };
Information informationAsked(const QStringList& typedArguments);

// The command line as typed less the options that QApplication takes for itself (-platform
// NAME, -display NAME, -style NAME, -reverse, ...), for reading the launcher's own
// arguments before Qt starts: a bad one then ends the program with its one line even where
// there is no display to start on.
// With KeepValues only the options go and the words after -style and the like stay, as
// when Qt takes "--help" for the name of a style.
enum class QtOptionValues { Drop, Keep };
QStringList withoutQtOptions(const QStringList& typedArguments, QtOptionValues values = QtOptionValues::Drop);

// The program's arguments less any -platform NAME: a run that only prints the usage or the
// version starts Qt on its minimal platform, which a platform named on the command line
// would override, and the usual one aborts the program where there is no display.
QList<QByteArray> withoutPlatformChoice(const QList<QByteArray>& systemArguments);

// Prints the usage or the version that the typed command line asks for and ends the
// program. Also for a run in which Qt took --help as the value of one of its own options
// (`-style --help`), so that readArguments() no longer sees it.
[[noreturn]] void showInformation(const QStringList& typedArguments);

} // namespace quarn::app
