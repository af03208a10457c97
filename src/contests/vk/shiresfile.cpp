#include "contests/vk/shiresfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dbase/dbase.h"

namespace {

// Blanks, the list marks and every control character (tabs, line ends, the
// NUL bytes a cut-off write can leave) separate codes.
bool IsSeparator(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return c == ' ' || c == ',' || c == ';' || c == ':' || u < 0x20 || u == 0x7F;
}

}  // namespace

std::vector<wxString> ParseActivatedShires(const std::string& bytes)
{
    const std::string text = bytes.substr(0, ShiresFileReadLimit);
    std::vector<wxString> codes;
    size_t i = 0;
    while (i < text.size() && int(codes.size()) < ActivatedShireMax) {
        while (i < text.size() && IsSeparator(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !IsSeparator(text[i]))
            ++i;
        if (i == start)
            break;
        if (i - start > ActivatedShireCodeMax)
            continue;   // does not fit the activated shire: left out
        codes.push_back(wxString(text.data() + start, wxConvISO8859_1, i - start).Upper());
    }
    if (codes.empty())
        codes.push_back(wxString());
    return codes;
}

ShiresFileRead ReadShiresFile(const wxString& folder)
{
    ShiresFileRead read;
    const std::string path = file4::findIgnoreCase(std::string((folder + "/shires.txt").fn_str()));
    if (path.empty())
        return read;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT)
            return read;
        read.outcome = ShiresFileRead::Unreadable;
        read.error = wxString::Format("Cannot read %s: %s", wxString(path), wxString(std::strerror(errno)));
        return read;
    }
    std::string bytes(ShiresFileReadLimit, '\0');
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), f));
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        read.outcome = ShiresFileRead::Unreadable;
        read.error = wxString::Format("Cannot read %s.", wxString(path));
        return read;
    }
    read.outcome = ShiresFileRead::Read;
    read.codes = ParseActivatedShires(bytes);
    return read;
}

ActivatedShireList::ActivatedShireList()
{
    for (wxString& e : entries_)
        e = "  ";
}

ShiresFileRead ActivatedShireList::Load(const wxString& folder)
{
    ShiresFileRead read = ReadShiresFile(folder);
    count_ = 0;
    if (read.outcome != ShiresFileRead::Read)
        return read;
    for (const wxString& code : read.codes)
        entries_[count_++] = code;
    return read;
}

std::vector<wxString> ActivatedShireList::Offered() const
{
    return std::vector<wxString>(entries_, entries_ + count_);
}

int ActivatedShireList::Select(wxString& actvShire) const
{
    for (int i = 0; i < count_; ++i)
        if (entries_[i].IsSameAs(actvShire, false))
            return i;
    actvShire = count_ > 0 ? entries_[0].Upper() : wxString();
    return count_ > 0 ? 0 : -1;
}
