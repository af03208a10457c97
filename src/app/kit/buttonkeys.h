#pragma once
// Buttons pressed by a key act at once.
//
// GTK 3 shows a button activated from the keyboard (its mnemonic, Space or
// Enter while it has the focus, Enter for a window's default button) pressed
// for a quarter second and clicks it only then, or at the release of a key it
// has the focus for; meanwhile the keys typed go to the control that has its
// window's focus. A window a button ends (a dialog's Save) would take the
// first keys typed for the window in front after it, and a field it saves
// could take them into what it saves. Installed, every push, toggle and
// check button of the program, its own and the framework's dialogs', is
// clicked as the key that activates it is delivered, as a click acts at the
// pointer's release: what follows the key goes where the click leaves the
// keyboard.

// Installs the above for the whole program; true when it is in effect.
bool ButtonsActAtOnceOnKeys();
