#pragma once
// Clicks that leave the keyboard where it was. The toolkit gives a push
// button, check box or radio item the keyboard when it is clicked, and a
// click that changes nothing (the item already selected) sends no event a
// handler could give it back from: the keys typed next go to the control.
// A window whose keys belong to its entry fields makes its buttons keep the
// keyboard where it is (an entry field) when they are clicked, whatever the
// click does.
class wxWindow;

// The push buttons, check boxes and radio items of `control` (itself, the
// items of a radio box, the button of a choice) take no keyboard focus when
// clicked; a text control is left as it is. Nothing where the toolkit cannot
// tell them apart. A panel keeps the keyboard where it is when a spot of
// its own is clicked, where it has no control (between its labels, inside a
// group box drawn on it): the framework would give the panel the keyboard,
// and the panel would pass it on to its first control. A scrolled panel is
// a list or graph drawn on it, a control of its own: a click gives it the
// keyboard.
void KeepKeyboardOnClick(wxWindow* control);

// The same for every control and panel under the top-level window `top`,
// those there now and those made later (as each is put on the screen).
void KeepKeyboardOnClicksUnder(wxWindow* top);
