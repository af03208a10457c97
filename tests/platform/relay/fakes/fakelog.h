#pragma once
// The fake libraries append each call, one line, to the file named by the
// environment variable FAKE_RELAY_LOG (nothing when it is not set).
#include <cstdio>
#include <cstdlib>
#include <string>

static inline void Note(const std::string& text)
{
    const char* path = std::getenv("FAKE_RELAY_LOG");
    FILE* f = path ? std::fopen(path, "a") : nullptr;
    if (!f)
        return;
    std::fprintf(f, "%s\n", text.c_str());
    std::fclose(f);
}
