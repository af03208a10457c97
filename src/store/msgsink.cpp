/*
 * Routes messages, notices and bells to whatever is installed to show them. ShowMessage first asks
 * the scene probe which road applies: a notice goes on to ShowNotice, a box to the sink, else the
 * presenter, else the standard error. The setters swap the slots behind these roads and hand back
 * the previous occupant, so that an installer can restore it. Steps of the entry keep a chain of
 * their own, on which NoteForEntry leaves a failure's short line.
 */
#include "store/msgsink.h"

#include "store/msgroad.h"

#include <cstdio>
#include <string>

#include <wx/defs.h>

#include "platform/dbase/dbase.h"

namespace {

// Each slot is a static inside a function, so it is ready at its first use, even from another
// file's static initialiser.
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

MessagePresenter& Presenter()
{
    static MessagePresenter presenter = nullptr;
    return presenter;
}

NoticePresenter& Notices()
{
    static NoticePresenter presenter = nullptr;
    return presenter;
}

NoticeWithdrawer& Withdrawer()
{
    static NoticeWithdrawer withdrawer = nullptr;
    return withdrawer;
}

BellPresenter& Bell()
{
    static BellPresenter bell = nullptr;
    return bell;
}

SceneProbe& Scene()
{
    static SceneProbe probe = nullptr;
    return probe;
}

EntryStepNote*& OpenStep()
{
    static EntryStepNote* step = nullptr;
    return step;
}

// A count and not a flag: when a second message comes while a box waits, MessageShowing must stay
// true until the outer box is answered too.
int& ShowingDepth()
{
    static int depth = 0;
    return depth;
}

}  // namespace

bool MessageShowing()
{
    return ShowingDepth() > 0;
}

MessageRoad MessageRoadFor(long style, const MessageScene& scene)
{
    // wxOK | wxICON_ERROR holds none of these bits and can be a notice; wxOK | wxCANCEL holds one
    // and is a box in every scene.
    const bool asksNothing = (style & (wxYES_NO | wxCANCEL)) == 0;
    return asksNothing && scene.mainWindowInUse && !scene.dialogWaiting ? MessageRoad::Notice : MessageRoad::Box;
}

wxString NoticeCause(NoticeAbout about, const wxString& folder)
{
    wxString where = folder;
    // "logs//" and "logs" give one key, while the length test keeps the root "/" from turning into
    // the empty folder.
    while (where.length() > 1 && where.EndsWith("/"))
        where.RemoveLast();
    switch (about) {
    case NoticeAbout::LogWrite:
        return "log write\n" + where;
    case NoticeAbout::TimeOrder:
        return "time order\n" + where;
    case NoticeAbout::BackupLogWrite:
        return "backup log write\n" + where;
    case NoticeAbout::BackupRun:
        return "backup run\n" + where;
    case NoticeAbout::EntryQuestion:
        return "entry question\n" + where;
    case NoticeAbout::RigStart:
        return "rig start\n" + where;
    }
    return where;
}

int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent, const wxString& cause)
{
    // Decided before the sink is looked at: a sink still receives the notice through ShowNotice,
    // but its answer is dropped and the caller gets wxOK.
    if (Scene() && MessageRoadFor(style, Scene()()) == MessageRoad::Notice) {
        ShowNotice(text, caption, style, cause);
        return wxOK;
    }
    const ShownMessage m{text, caption, style, cause};
    if (Sink())
        return Sink()(m);
    if (Presenter()) {
        ++ShowingDepth();
        const int answer = Presenter()(m, parent);
        --ShowingDepth();
        return answer;
    }
    // No window to show it in (a tool, a test of the store): the message is
    // written out and answered with the safe answer.
    std::fprintf(stderr, "[%s] %s\n", static_cast<const char*>(caption.utf8_str()),
                 static_cast<const char*>(text.utf8_str()));
    return (style & wxYES_NO) ? wxNO : wxOK;
}

void ShowNotice(const wxString& text, const wxString& caption, long style, const wxString& cause)
{
    const ShownMessage m{text, caption, style | wxOK, cause};
    if (Sink()) {
        Sink()(m);
        return;
    }
    if (Notices()) {
        Notices()(m);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", static_cast<const char*>(caption.utf8_str()),
                 static_cast<const char*>(text.utf8_str()));
}

void WithdrawNotice(const wxString& cause)
{
    // Asked before the sink because a capture installs a sink itself: the other way round, the
    // return below would leave withdrawn empty.
    if (ActiveCapture()) {
        ActiveCapture()->withdrawn.push_back(cause);
        return;
    }
    if (Sink())
        return;
    if (Withdrawer())
        Withdrawer()(cause);
}

void RingBell()
{
    if (ActiveCapture()) {
        ++ActiveCapture()->bells;
        return;
    }
    if (Bell())
        Bell()();
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter)
{
    MessagePresenter previous = Presenter();
    Presenter() = presenter;
    return previous;
}

NoticeWithdrawer SetNoticeWithdrawer(NoticeWithdrawer withdrawer)
{
    NoticeWithdrawer previous = Withdrawer();
    Withdrawer() = withdrawer;
    return previous;
}

BellPresenter SetBellPresenter(BellPresenter bell)
{
    BellPresenter previous = Bell();
    Bell() = bell;
    return previous;
}

NoticePresenter SetNoticePresenter(NoticePresenter presenter)
{
    NoticePresenter previous = Notices();
    Notices() = presenter;
    return previous;
}

SceneProbe SetSceneProbe(SceneProbe probe)
{
    SceneProbe previous = Scene();
    Scene() = probe;
    return previous;
}

EntryStepNote::EntryStepNote() : outer_(OpenStep())
{
    OpenStep() = this;
}

// Steps are chained through outer_, so they must end in the reverse order of their start, as
// locals in nested scopes do.
EntryStepNote::~EntryStepNote()
{
    OpenStep() = outer_;
}

void NoteForEntry(const wxString& line)
{
    // A step inside another (a save that recalls, a pass inside a save) is
    // the outer step's: the first line of the whole step stays.
    EntryStepNote* step = OpenStep();
    // With a save that holds a recall, a line noted during the recall lands in the save's line(),
    // and the recall's own stays empty.
    while (step && step->outer_)
        step = step->outer_;
    if (step && step->line_.empty())
        step->line_ = line;
}

MessageSink SetMessageSink(MessageSink sink)
{
    MessageSink previous = Sink();
    Sink() = std::move(sink);
    return previous;
}

void InstallTableErrorSink()
{
    // The library's report is a line of the program's log and nothing more:
    // what failed comes back to the caller, which tells the operator in its
    // own words where that matters. Its lines are joined on one line.
    error4SetSink([](const Error4Report& r) {
        std::string text = r.message;
        for (char& c : text)
            if (c == '\n')
                c = ' ';
        std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), text.c_str());
    });
}

// The sink keeps this object's address, so the capture must stay where it was built. The answer is
// read at each message, so a test may change it between two.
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
