// A transverter port library for the tests. FAKE_HANDLE is what PortOpen
// returns; FAKE_NO_CLOSE leaves PortClose out.
#include "fakelog.h"

#ifndef FAKE_HANDLE
#define FAKE_HANDLE 3
#endif

extern "C" {

int PortOpen(const char* name)
{
    Note("open " + std::string(name));
    return FAKE_HANDLE;
}

int PortWrite(int handle, int value, int second)
{
    Note("write " + std::to_string(handle) + " " + std::to_string(value) + " " + std::to_string(second));
    return 0;
}

#ifndef FAKE_NO_CLOSE
int PortClose(int handle)
{
    Note("close " + std::to_string(handle));
    return 0;
}
#endif

}  // extern "C"
