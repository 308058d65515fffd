#pragma once

#include <string>

#include <wx/string.h>

// The one place where code page 932 bytes meet the toolkit's Unicode strings.
// A byte or character that cannot be converted becomes a replacement mark;
// the rest of the text is kept.

wxString ToWx(const std::string& cp932);
std::string FromWx(const wxString& text);

// A path in the file system's own bytes (what a file chooser gives), for the
// toolkit and for the model, which keeps paths in code page 932 like every
// text. Bytes the file system's encoding cannot read are taken as code page
// 932.
wxString PathToWx(const std::string& fsPath);
std::string PathToModel(const std::string& fsPath);
// The file system's bytes a path the model keeps names.
std::string PathFromModel(const std::string& modelPath);
// Whether the model, and so a document, can name the file at fsPath: a name
// with characters code page 932 lacks (an accented letter, an emoji) comes
// back as another.
bool PathFitsModel(const std::string& fsPath);

// A path as a message names it: as the file chooser shows it, every
// character kept, also one code page 932 lacks. The text stays code page
// 932 bytes, which carry such a path marked, in hexadecimal; MessageToWx
// shows it.
std::string PathForMessage(const std::string& fsPath);
// The text of a message or question as its box shows it.
wxString MessageToWx(const std::string& text);
