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

// The top-level window `leaving` (an answered box, a dialog that ends) is
// about to leave the screen and `front`, a top-level window of the program,
// will be in front after it. Called before `leaving` goes:
// - when `leaving` has the display's keyboard, the keyboard is given to
//   `front` at once (never taken from another application), so that no key
//   typed on falls between the two while the window manager finds the next
//   window; nothing is held, so the window manager and other applications
//   take the keyboard as usual whatever the program does next;
// - the keys the display has sent to `leaving` and the program has not yet
//   read go to `front` as if typed there, in their order, whenever the
//   program reads them (also after long work, and after `leaving` is gone);
//   when `front` leaves in turn, they go on to the window in front after it.
// Nothing where the toolkit lacks a call or the display is not X11.
void HandKeysOnLeaving(wxWindow* leaving, wxWindow* front);
// The top-level window `shown`, which may have left before, is about to be
// on the screen again (a dialog shown anew): the keys sent to it stay its own.
void KeysBackTo(wxWindow* shown);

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

// The box `box`, which asks a question (Yes/No, Cancel), is about to wait for
// its answer. Until it is answered, a key
// press answers it only when typed after the operator could read it (see
// QuestionKeys): the others, typed for the window under it, are kept, with
// every key typed after them until they are delivered. Called before the
// box is shown. Nothing where the toolkit lacks a call or the display is
// not X11.
void KeepKeysFromQuestion(wxWindow* box);
// `box` was answered (by a key, a click, Esc or its close box) and is about
// to go: the keys kept go, in their order and before any key typed later, to
// the window they were typed in, or the one in front after it, once the
// program waits for input again.
void QuestionAnswered(wxWindow* box);

// Sees every key the program reads from now on (the application calls it once
// at start-up, with its window services): a box asked later knows the keys
// typed before it as well as those typed at it. Nothing where the toolkit
// lacks a call or the display is not X11.
void WatchKeys();

// The modal dialog `dialog` begins a step that closes it (its Save, Delete
// or Cancel, pressed by a key or a click). The keys typed from now on are
// for the window in front once the dialog has gone: whatever the step asks
// or refuses on the way, none goes into the dialog's fields or answers a box
// it brings up (a box is answered only as QuestionKeys says, and every box
// shown meanwhile is judged so); they reach that window in their order once
// the dialog has left (HandKeysOnLeaving). When the step ends with the
// dialog still open, they wait, held, until it leaves; the keys typed after
// the step's end are the dialog's. A window the step brings up that is no
// box takes its own keys. Steps may nest: the outermost counts. False, with
// nothing begun (and no EndClosingStep to call), where the toolkit lacks a
// call or the display is not X11.
bool BeginClosingStep(wxWindow* dialog);
void EndClosingStep(wxWindow* dialog);
// Whether a dialog's closing step runs now.
bool ClosingStepRuns();
