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
    // No error ends the program, whatever its code (a null handle, memory
    // that cannot be had): the call that failed returns it to its caller,
    // which goes on without what it asked for.
    if (c4) {
        c4->errorCode = code;
        c4->errorText = message;
        if (c4->errOff)
            return code;
    }
    Error4Report r;
    r.code = code;
    r.caption = "CODEBASE ERROR";
    r.message = message;
    CurrentSink()(r);
    return code;
}
