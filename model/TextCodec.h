#pragma once

#include <string>

#include <wx/string.h>

// The one place where code page 932 bytes meet the toolkit's Unicode strings.
// A byte or character that cannot be converted becomes a replacement mark;
// the rest of the text is kept.

wxString ToWx(const std::string& cp932);
std::string FromWx(const wxString& text);
