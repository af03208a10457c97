#pragma once
// The operator's presses and clicks, watched as the program reads them (the
// rules are in keypresses_rules.h): what the program is working on now, and
// whether a key press repeats a key held down.
#include "app/keypresses_rules.h"

// Starts watching every key press, key release and pointer click the
// program reads, in any of its windows; once is enough.
void WatchOperatorInput();

// The press or click the program is working on now; none once the program
// has gone back to wait for input (a step it takes then is its own).
OperatorInput InputBeingHandled();

// The display's time now, never later than it is: the time of the last
// press or click read and the program's work since it read it
// (DisplayTimeWhileHandling); false before any.
bool DisplayTimeNow(unsigned long& time);
