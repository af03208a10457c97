#pragma once
// The control kit: the small helpers every frame member and dialog uses to
// read and replace controls, written once.
#include <wx/string.h>

class wxFont;
class wxPoint;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// Destroys a control a member points at and clears the pointer; nothing when
// the pointer is already null.
template <typename T>
void DestroyAndNull(T*& w)
{
    if (w) {
        w->Destroy();
        w = nullptr;
    }
}

// True when a and b describe the same font (size, family, style, weight,
// decorations, face and encoding): what wxFont's == finds, without measuring
// the fonts' pixel sizes, which costs a text extent each (a control's
// SetFont asks == first; call it only where this is false).
bool SameFont(const wxFont& a, const wxFont& b);

// The label of the box's selected item; empty without a box or a selection.
wxString RadioLabel(const wxRadioBox* box);

// The text of an entry field; empty without the field.
wxString FieldValue(const wxTextCtrl* field);

// Static texts sized to their text as their own font draws it. The toolkit
// sizes a label in the font it had when it was made (and again whenever its
// text is set); a label left smaller than its text wraps it and loses its
// last lines.

// Sizes t to every line of its text in its font.
void FitLabelToText(wxStaticText* t);

// Shows text in t, sized to it as FitLabelToText sizes it; nothing when t
// shows that text already. The toolkit's own sizing at the new text is
// skipped (GTK's best size lays the label out twice, each time asking the
// panel for a new layout): FitLabelToText gives the size.
void SetFittedLabel(wxStaticText* t, const wxString& text);

// A new label in `font`, sized to its text.
wxStaticText* NewFittedLabel(wxWindow* parent, const wxString& text, const wxPoint& pos,
                             const wxFont& font);

// Shows text (as written, "&" included) in t in `font`, or in a smaller size,
// down to 7 points, where its widest line would be wider than `room` pixels;
// a text wider than that even at 7 points is cut to the room and shown whole
// in t's tip. Sizes t to it.
void ShowTextWithin(wxStaticText* t, const wxString& text, const wxFont& font, int room);

// Shows text (as written, "&" included) in t in its font, cut at its end
// where it is wider than `room` pixels, the whole text then in t's tip.
// Sizes t to it.
void ShowTextCutWithin(wxStaticText* t, const wxString& text, int room);

// Shows text (as written, "&" included) in t in its font, shortened in its
// middle where it is wider than `room` pixels: its start and its end stay (a
// folder's path keeps the folders it starts with and the folder itself), and
// the whole text is in t's tip. Sizes t to it.
void ShowTextShortenedWithin(wxStaticText* t, const wxString& text, int room);
