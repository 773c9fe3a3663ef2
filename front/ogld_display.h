// Telling a user why a program found no X display, and how a program ended,
// in words; used by both front ends before any window exists.
#pragma once

#include <cstddef>
#include <string>

// What is known to stand in the way of opening the X display named display
// (nullptr or "" when DISPLAY is unset), without opening it: DISPLAY unset,
// a malformed name, or no X server listening on a local display's socket.
// False (and why empty) when nothing is known to be wrong.
bool ogldDisplayProblem(const char *display, char *why, size_t size);

// The explanation printed when the front end itself cannot open its display:
// the variable, the display tried, the reason and what to do.
std::string ogldNoDisplayText(const char *program, const char *variable, const char *display);

// How a child ended, from its wait status: "exit status 1", "killed by signal
// 11 (Segmentation fault)".
std::string ogldEndText(int waitStatus);

// Why a program ended before its first OpenGL call, in one or two lines
// prefixed with who (no final newline): its end (ogldEndText) and, when it
// failed and its display is known to be unusable, that display and what to
// do (fix, e.g. "give --display NAME"); or that it made no OpenGL call at all.
std::string ogldNeverAttachedText(const char *who, const char *program, int waitStatus, const char *display,
                                  const char *fix);
