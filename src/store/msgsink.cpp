#include "store/msgsink.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "platform/dbase/dbase.h"

namespace {

MessageSink& Sink()
{
    static MessageSink sink;
    return sink;
}

MessageCapture*& ActiveCapture()
{
    static MessageCapture* capture = nullptr;
    return capture;
}

}  // namespace

wxDialog* NewQuestionBox(wxWindow* parent, const wxString& text, const wxString& caption, long style)
{
    wxDialog* box = new wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(new wxStaticBitmap(box, wxID_ANY, wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX)),
              0, wxALL | wxALIGN_TOP, 12);
    body->Add(new wxStaticText(box, wxID_ANY, text), 1, wxTOP | wxBOTTOM | wxRIGHT | wxALIGN_CENTER_VERTICAL, 12);

    wxButton* yes = new wxButton(box, wxID_YES, "&Yes");
    wxButton* no = new wxButton(box, wxID_NO, "&No");
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(yes, 0, wxRIGHT, 8);
    buttons->Add(no);
    for (wxButton* b : {yes, no})
        b->Bind(wxEVT_BUTTON, [box](wxCommandEvent& ev) {
            if (box->IsModal())
                box->EndModal(ev.GetId());
        });
    // Esc and the close box answer No.
    box->SetEscapeId(wxID_NO);

    wxBoxSizer* all = new wxBoxSizer(wxVERTICAL);
    all->Add(body, 1, wxEXPAND);
    all->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    box->SetSizerAndFit(all);
    box->CentreOnParent();

    wxButton* first = (style & wxNO_DEFAULT) ? no : yes;
    first->SetDefault();
    first->SetFocus();
    return box;
}

int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    if (Sink())
        return Sink()(ShownMessage{text, caption, style});
    if ((style & wxICON_QUESTION) && (style & wxYES_NO) && !(style & wxCANCEL)) {
        wxDialog* box = NewQuestionBox(parent, text, caption, style);
        const int id = box->ShowModal();
        box->Destroy();
        return id == wxID_YES ? wxYES : wxNO;
    }
    return wxMessageBox(text, caption, style, parent);
}

void RingBell()
{
    if (ActiveCapture()) {
        ++ActiveCapture()->bells;
        return;
    }
    wxBell();
}

MessageSink SetMessageSink(MessageSink sink)
{
    MessageSink previous = Sink();
    Sink() = std::move(sink);
    return previous;
}

void InstallTableErrorSink()
{
    error4SetSink([](const Error4Report& r) {
        ShowMessage(wxString(r.message.c_str(), wxConvISO8859_1), wxString(r.caption),
                    wxOK | wxICON_ERROR);
        if (r.fatal)
            std::exit(1);
    });
}

MessageCapture::MessageCapture(int answerWith) : answer(answerWith)
{
    previous_ = SetMessageSink([this](const ShownMessage& m) {
        shown.push_back(m);
        return answer;
    });
    ActiveCapture() = this;
}

MessageCapture::~MessageCapture()
{
    SetMessageSink(previous_);
    ActiveCapture() = nullptr;
}
