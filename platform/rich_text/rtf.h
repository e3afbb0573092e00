#pragma once
// A small RTF writer: lines of UTF-8 text in one font, one paragraph a line, every blank
// kept (a blank that starts a line or follows a blank is written \'20, as some readers
// fold runs of literal blanks). "\", "{" and "}" are escaped; a character outside ASCII
// is written as \uN with a fallback for readers that do not know \u (its Latin-1 byte,
// or "?").
#include "platform/pictures/canvas.h"

#include <string>
#include <vector>

namespace platform::rtf {

// The whole document.
std::string documento(const std::vector<std::string>& righe, const TFont& font);
// One text escaped for the body of a document.
std::string escapa(const std::string& s);
// Writes the document, replacing the file; a file that cannot be written is an ErroreIO.
void salva(const std::string& nome, const std::vector<std::string>& righe, const TFont& font);

} // namespace platform::rtf
