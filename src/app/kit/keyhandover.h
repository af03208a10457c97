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

