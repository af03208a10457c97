#include "store/msgsink.h"

#include <wx/msgdlg.h>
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

int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    if (Sink())
        return Sink()(ShownMessage{text, caption, style});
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
