#pragma once
// Tooltips only over the active window. A top-level window that loses the
// activation (a dialog it opened takes it, another application comes to the
// front) hides the tooltip it shows and shows none while it is inactive; the
// activation back gives its controls their tooltips again. GTK would
// otherwise show a button's tooltip over the dialog the button opened, as the
// pointer rests on the button beside the dialog. Installed once at start-up
// (InstallWindowServices).
void InstallTooltipGuard();
