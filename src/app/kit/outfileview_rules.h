#pragma once
// What the output-file viewer does with the file, apart from its window: the
// file's bytes turned into the text the viewer shows and back, and the save
// that replaces the file. A file saved without edits stays byte for byte what
// it was; an edited one keeps its character coding and its line ends.
#include <string>

#include <wx/string.h>

struct TextFileImage {
    std::string bytes;        // the file as read
    wxString text;            // as shown: every line end is "\n"
    bool utf8 = true;         // the bytes are UTF-8; else Windows-1252
    std::string lineEnd = "\n";  // the file's most frequent line end ("\r\n", "\n" or "\r")
};

// Reads the whole file; false when it cannot be read.
bool LoadTextFile(const wxString& path, TextFileImage* image);

// The text as shown, from the file's bytes (exposed for the tests).
TextFileImage DecodeTextBytes(const std::string& bytes);

// The bytes to write for the shown text: the file's own bytes when the text is
// unchanged, else the text in the file's coding with its line ends.
std::string EncodeShownText(const wxString& shown, const TextFileImage& image);

// Replaces the file's contents: written to a temporary file beside it and
// renamed over it, so a failed write leaves the file as it was. A file that
// has no write permission is refused (renaming over it would succeed), and a
// symbolic link is followed, so the file it names is replaced. False with the
// reason in why.
bool SaveTextFile(const wxString& path, const std::string& bytes, std::string* why);
