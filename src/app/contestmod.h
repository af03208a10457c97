#pragma once
// How the shell reaches a contest module. The set-up, save and grid switches
// (TeskFrame::OnTimer1, TeskFrame::OnButtonSave, LgngPanel::DisplGrid) switch
// on the contest code; each case calls what the contest's module put in its
// slot here (usually a one-line call of TeskFrame::Init<XX>Controls,
// TeskFrame::Save<XX>Contact or LgngPanel::Displ<XX>Grid). The contest modules
// are libraries above the shell, so the program installs them at start
// (InstallContestModules in main.cpp); a contest whose module is not installed
// gets no contest controls, an empty logging window, and Log QSO stores
// nothing.
#include "store/contestcode.h"

class TeskFrame;
class LgngPanel;

struct ContestModule {
    void (*initControls)(TeskFrame* frame) = nullptr;
    void (*saveContact)(TeskFrame* frame) = nullptr;
    void (*displGrid)(LgngPanel* panel, int recNo, bool keep) = nullptr;
};

extern ContestModule ContestModules[ContestCodeCount];

// The module of a contest code; an empty slot for a code outside 0..27.
const ContestModule& ModuleFor(int contest);
