// The game's console on Windows.
//
// The game is a console program: started from cmd, PowerShell or a shell
// under Wine, its help, messages and headless state dumps print there, and
// the shell waits for its exit status. Started on its own (from Explorer),
// it gets a console window of its own, which the window game lets go.
#pragma once

// The standard streams carry bytes unchanged (no CR before each LF),
// so that a state dump is the same file on every system.
void useBinaryStandardStreams();

// Closes the console when it was made for this program alone.
void releaseOwnConsole();
