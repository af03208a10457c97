// A relay-board driver for the tests. Built several times with different behaviour:
// FAKE_COUNT (boards found), FAKE_ID (the first board's id), FAKE_UNTERMINATED
// (the id fills the whole buffer), FAKE_SET_RESULT (what SetRelays returns),
// FAKE_NO_LIST / FAKE_NO_SET / FAKE_NO_VERSION (the entry point is left out).
#include <cstring>

#include "fakelog.h"

#ifndef FAKE_COUNT
#define FAKE_COUNT 1
#endif
#ifndef FAKE_ID
#define FAKE_ID "SUPER4-0001"
#endif
#ifndef FAKE_SET_RESULT
#define FAKE_SET_RESULT 0
#endif

extern "C" {

#ifndef FAKE_NO_LIST
int ListRelays(char* buffer)
{
    Note("ListRelays");
#ifdef FAKE_UNTERMINATED
    std::memset(buffer, 'A', 60);
#else
    std::strcpy(buffer, FAKE_ID);
#endif
    return FAKE_COUNT;
}
#endif

#ifndef FAKE_NO_SET
int SetRelays(const char* id, int relay, int state)
{
    Note("SetRelays " + std::string(id) + " " + std::to_string(relay) + " " + std::to_string(state));
    return FAKE_SET_RESULT;
}
#endif

#ifndef FAKE_NO_VERSION
void dllversion()
{
    Note("dllversion");
}
#endif

}  // extern "C"
