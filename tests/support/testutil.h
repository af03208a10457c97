#pragma once
// Test support: temporary folders, capture of the table library's error
// reports, and paths of the fixtures and the independent file readers.
#include <string>
#include <vector>

#include "platform/dbase/dbase.h"

namespace testutil {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Records every error report while it lives and restores the previous sink.
class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    const std::vector<Error4Report>& reports() const { return reports_; }
    bool empty() const { return reports_.empty(); }
    void clear() { reports_.clear(); }

private:
    std::vector<Error4Report> reports_;
    Error4Sink previous_;
};

std::string fixture(const std::string& relative);   // path under tests/fixtures
std::string sourceDir();
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
// Runs a shell command and returns its standard output; exitCode gets its status.
std::string run(const std::string& command, int* exitCode = nullptr);

}  // namespace testutil
