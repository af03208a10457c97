#pragma once
// The Jack Files module's place in the shell: its set-up, save and grid
// members go into the Jack Files slot of the contest switches (app/contestmod.h).
class TeskFrame;

void InstallJFModule();

// Makes the activated-shire choice again at y on the frame's right panel from
// "shires.txt" (only for an own station in VK4), selecting the activated shire
// or, when it is not offered, the first code, which then becomes the
// activated shire.
void CreateJFShireChoice(TeskFrame* frame, int y);
