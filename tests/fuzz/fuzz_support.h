#pragma once
// What the fuzz targets share: a scratch folder of the process, files written
// from the input, the input cut into parts, and a quiet table-library sink.
// Header-only, so a target that needs no table library links none.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

// A folder of this process under $TMPDIR (else /tmp), removed at exit.
inline const std::string& ScratchDir()
{
    static const std::string dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tesk-fuzz-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data()))
            std::abort();
        static std::string made(buf.data());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return made;
    }();
    return dir;
}

// Writes bytes as the whole file; aborts when it cannot (the harness itself
// is broken then, not the code under test).
inline void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
        std::abort();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

inline std::string ReadFile(const std::string& path)
{
    std::string out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

// The input cut at each occurrence of sep (a sep-free input is one part);
// missing parts are empty.
inline std::vector<std::string> Parts(const uint8_t* data, size_t size, const std::string& sep, size_t count)
{
    std::vector<std::string> out;
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (out.size() + 1 < count) {
        size_t at = all.find(sep, start);
        if (at == std::string::npos)
            break;
        out.push_back(all.substr(start, at - start));
        start = at + sep.size();
    }
    out.push_back(all.substr(start));
    out.resize(count);
    return out;
}

}  // namespace fuzz
