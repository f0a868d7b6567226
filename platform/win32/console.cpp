/*
 * Sets up the standard streams for bytes and lets go of a console that no other program shares.
 */
#include "platform/win32/console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

void useBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void releaseOwnConsole() {
    DWORD processes[2];
    // A count of 1 means this process alone is attached; with a shell there it is 2 or more.
    if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}
