/*
 * Turns a text file's bytes into text for showing, and shown text back into bytes for saving.
 * LoadTextFile reads the bytes and hands them to DecodeTextBytes, whose TextFileImage holds the
 * raw bytes beside the text, the coding and the line end. EncodeShownText needs that same image to
 * undo the decoding, and SaveTextFile writes the bytes it is given without looking into them. No
 * state is kept here between calls: the image carries it from load to save.
 */
#include "app/kit/outfileview_rules.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dbase/dbase.h"
#include "store/globls.h"

namespace {

// Windows-1252 0x80..0x9F; the five undefined bytes stand for themselves, so
// every byte has a character and comes back unchanged.
const wchar_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A NUL byte cannot stand in a text control: it is shown as the symbol for NUL.
constexpr wchar_t NulShown = 0x2400;


}  // namespace

TextFileImage DecodeTextBytes(const std::string& bytes)
{
    TextFileImage image;
    image.bytes = bytes;
    image.utf8 = IsUtf8(bytes.data(), bytes.size());

    // Line ends: the most frequent kind is used for edited text.
    size_t crlf = 0, lf = 0, cr = 0;
    std::string unified;
    unified.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++crlf;
                // Steps over the "\n" of the pair, which would otherwise count as a lone line feed
                // and show as a second line end.
                ++i;
            } else {
                ++cr;
            }
            unified += '\n';
        } else {
            if (c == '\n')
                ++lf;
            unified += c;
        }
    }
    // A tie with "\n" goes to "\n", a tie of "\r\n" and "\r" alone to "\r\n"; a text without line
    // ends gets "\n".
    if (crlf > lf && crlf >= cr)
        image.lineEnd = "\r\n";
    else if (cr > lf && cr > crlf)
        image.lineEnd = "\r";
    else
        image.lineEnd = "\n";

    wxString text;
    if (image.utf8) {
        text = wxString::FromUTF8(unified.data(), unified.size());
    } else {
        text.reserve(unified.size());
        // Unsigned, since a signed char would make bytes from 0x80 up negative and miss the
        // table's range.
        for (unsigned char c : unified) {
            if (c >= 0x80 && c < 0xA0)
                text += wxUniChar(static_cast<wxUint32>(Cp1252High[c - 0x80]));
            else
                text += wxUniChar(static_cast<wxUint32>(c));
        }
    }
    text.Replace(wxString(wxUniChar(0u)), wxString(wxUniChar(static_cast<wxUint32>(NulShown))));
    image.text = text;
    return image;
}

bool LoadTextFile(const wxString& path, TextFileImage* image)
{
    std::ifstream in(std::string(path.fn_str()), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad())
        return false;
    *image = DecodeTextBytes(all.str());
    return true;
}

std::string EncodeShownText(const wxString& shown, const TextFileImage& image)
{
    // Compared before encoding, because a file of mixed line ends, say five "\r\n" and two "\n",
    // would come out with seven "\r\n".
    if (shown == image.text)
        return image.bytes;
    std::string out;
    out.reserve(shown.length() + shown.length() / 8);
    for (wxString::const_iterator it = shown.begin(); it != shown.end(); ++it) {
        const wxUint32 u = static_cast<wxUint32>((*it).GetValue());
        if (u == '\n') {
            out += image.lineEnd;
        } else if (u == NulShown) {
            out += '\0';
        } else if (image.utf8) {
            out += wxString(*it).utf8_string();
        } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += static_cast<char>(u);
        } else {
            char c = '?';   // a character Windows-1252 has no byte for
            // The table read backwards: 0x201C stands at index 19, so it becomes byte 0x93.
            for (int k = 0; k < 32; ++k)
                if (static_cast<wxUint32>(Cp1252High[k]) == u)
                    c = static_cast<char>(0x80 + k);
            out += c;
        }
    }
    return out;
}

bool SaveTextFile(const wxString& path, const std::string& bytes, std::string* why)
{
    std::string target(path.fn_str());
    // The file a link names is the one replaced; the link stays.
    if (char* real = ::realpath(target.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) {
        // The mode bits are tested apart from access(), which grants root writing even where no
        // write bit is set.
        const bool noWriteBits = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
        if (noWriteBits || ::access(target.c_str(), W_OK) != 0) {
            if (why)
                *why = "the file is read-only";
            return false;
        }
    }
    // Cleared so that a failure that sets no errno is not explained by an older error.
    errno = 0;
    if (!file4::writeReplace(target, bytes)) {
        if (why)
            *why = errno ? std::strerror(errno) : "the file could not be written";
        return false;
    }
    return true;
}
