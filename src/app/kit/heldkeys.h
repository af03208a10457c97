#pragma once
// Keys held down.
//
// A key held down acts once, at its press: the presses the display repeats
// while it stays down press no button and answer no box or question. These
// tell a repeated press from a new one, by what the display says of each key
// it sends the program (see heldkeys_rules.h).
class wxKeyEvent;

// Starts watching the keys the display sends; once, for the whole program,
// before the first key is read (the window services start it). Nothing
// where the display is not X11: every press is then a new one.
void WatchHeldKeys();

// Whether a key press, told by its key code on the display (the toolkit's
// hardware key code) and its time there, repeats a key held down.
bool KeyPressIsRepeat(unsigned keycode, unsigned long time);
// The same for a key press the framework delivers.
bool KeyPressIsRepeat(const wxKeyEvent& event);
// Whether the event the toolkit is delivering now (whatever a control does
// at it: a button's activation, a field's Enter) is a repeated press of a key
// held down.
bool DeliveringHeldKeyRepeat();
