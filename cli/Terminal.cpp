#include "cli/Terminal.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace velor::cli {
namespace {

#ifdef Q_OS_WIN
// Windows calls the NUL device a terminal too; only a console has a console mode.
bool IsConsole(DWORD stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}
#endif

}  // namespace

bool InputIsTerminal() {
#ifdef Q_OS_WIN
    return IsConsole(STD_INPUT_HANDLE);
#else
    return ::isatty(STDIN_FILENO);
#endif
}

bool ErrorIsTerminal() {
#ifdef Q_OS_WIN
    return IsConsole(STD_ERROR_HANDLE);
#else
    return ::isatty(STDERR_FILENO);
#endif
}

}  // namespace velor::cli
