#pragma once

// Starts the program: the application, the current user's hive, the message boxes, the frame at
// its stored rectangle; runs the event loop and shuts down in order. Returns the exit code: 1
// after a normal close, 0 when the frame could not be made.
int Run(int argc, char** argv);
