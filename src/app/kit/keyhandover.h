#pragma once
// Keys kept where they belong.
//
// A key press that reached one control but belongs to another. The toolkit
// sends a key to the control that has the keyboard, and giving another
// control the keyboard from inside a handler of the key does not send the
// key there too: it is lost. Handed over while the toolkit still delivers
// it, the key goes on to the other control as a key typed there (its key
// handlers, its input method, its own editing and limits), before any key
// typed after it, which the toolkit then sends to that control itself.
class wxWindow;

// Delivers the key press the toolkit is delivering now once more, to the
// control that has the keyboard focus of its window: `target`, which the
// caller gave the focus first. True when the key went to `target`; false,
// with nothing done, when no key press of the toolkit's is being delivered
// (an event the program made itself), when `target` is not its window's
// focus, while an earlier key is being handed over (a key handed over is
// never handed on again), or where the toolkit lacks a call.
bool HandKeyPressTo(wxWindow* target);

// From now on the key presses and releases that reach the top-level window
// `from` go to the top-level window `to` instead, as if typed there (to the
// control that has its keyboard), each when it arrives, so that they keep
// their order among the keys that reach `to` itself. For the keys typed for
// `to` that reach a window about to leave the screen (an answered message
// box). Ends when `from` is destroyed; false where the toolkit cannot (the
// keys then stay with `from`).
bool PassKeysOn(wxWindow* from, wxWindow* to);

// The display's keyboard held for the top-level window `to` while `box`, a
// message box answered now and about to leave the screen, goes: the window
// manager takes the keyboard from a window that leaves and gives it to the
// next one some milliseconds later, and a key typed in between would reach
// no window of the program. Held, every key typed goes to `to` as if typed
// there, whatever window the display's keyboard is on. Taken only while
// `box` has the display's keyboard under a window manager that hands windows
// the keyboard (never from another application); given back as soon as the
// keyboard is on a window of the program other than `box`, the window
// manager makes another application's window the active one, `to` leaves the
// screen or is destroyed, or at the latest a few seconds later. Nothing where
// the toolkit lacks a call or the display is not X11.
void HoldKeysWhileLeaving(wxWindow* box, wxWindow* to);

// Whether the toolkit is delivering a click now (a pointer button's press or
// release): a button's handler runs for a click, not for a key (the toolkit
// presses a window's default button for Enter a moment after the key).
bool ClickBeingDelivered();

// Enter typed in `part` (a window with controls of its own inside a
// top-level window, such as a child window of a frame) acts in it as in a
// window without a default button: the control that has the keyboard takes
// it, or, where that control does not act on Enter itself, is activated
// (a push button is pressed); nothing else happens. The toolkit would
// otherwise send the Enter no control of `part` took on to the top-level
// window, which presses its default button. Nothing where the toolkit lacks
// a call.
void KeepEnterWithin(wxWindow* part);
