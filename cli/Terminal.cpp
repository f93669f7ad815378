#include "cli/Terminal.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace velor::cli {

#ifdef Q_OS_WIN

namespace {

// Windows calls the NUL device a terminal too; only a console has a console mode.
bool IsConsole(DWORD stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

}  // namespace

bool InputIsTerminal() {
    return IsConsole(STD_INPUT_HANDLE);
}
bool ErrorIsTerminal() {
    return IsConsole(STD_ERROR_HANDLE);
}

#else

bool InputIsTerminal() {
    return ::isatty(STDIN_FILENO);
}
bool ErrorIsTerminal() {
    return ::isatty(STDERR_FILENO);
}

#endif

}  // namespace velor::cli
