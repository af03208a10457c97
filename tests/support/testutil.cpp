#include "testutil.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testutil {

TempDir::TempDir()
{
    std::string tmpl = (fs::temp_directory_path() / "tesk-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

ErrorCapture::ErrorCapture()
{
    previous_ = error4SetSink([this](const Error4Report& r) { reports_.push_back(r); });
}

ErrorCapture::~ErrorCapture()
{
    error4SetSink(previous_);
}

std::string fixture(const std::string& relative)
{
    return std::string(TESK_FIXTURES_DIR) + "/" + relative;
}

std::string sourceDir()
{
    return TESK_SOURCE_DIR;
}

std::string readFile(const std::string& path)
{
    // A regular file's present size read at once (large logs), then whatever
    // follows it (a file still growing, or one whose size says nothing).
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, ec) : 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::string bytes;
    if (regular && !ec && size > 0) {
        bytes.resize(size_t(size));
        in.read(&bytes[0], std::streamsize(size));
        bytes.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
    }
    if (in) {
        std::ostringstream rest;
        rest << in.rdbuf();
        bytes += rest.str();
    }
    return bytes;
}

void writeFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

std::string run(const std::string& command, int* exitCode)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (exitCode)
            *exitCode = -1;
        return output;
    }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        output.append(buf.data(), n);
    int status = pclose(pipe);
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

}  // namespace testutil
