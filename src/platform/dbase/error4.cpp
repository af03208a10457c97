// The one error sink of the table library.
#include <cstdio>
#include <utility>

#include "platform/dbase/dbase.h"

namespace {

void StderrSink(const Error4Report& r)
{
    std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.message.c_str());
}

Error4Sink& CurrentSink()
{
    static Error4Sink sink = StderrSink;
    return sink;
}

}  // namespace

Error4Sink error4SetSink(Error4Sink sink)
{
    Error4Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Error4Sink(StderrSink);
    return previous;
}

int error4(CODE4* c4, int code, const std::string& message)
{
    if (c4) {
        c4->errorCode = code;
        c4->errorText = message;
        if (c4->errOff && code >= e4fatal)
            return code;
    }
    Error4Report r;
    r.code = code;
    r.caption = "CODEBASE ERROR";
    r.fatal = code < e4fatal;
    r.message = message;
    if (r.fatal)
        r.message += "\nEXITING APPLICATION";
    CurrentSink()(r);
    return code;
}
