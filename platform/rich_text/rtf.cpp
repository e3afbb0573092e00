#include "platform/rich_text/rtf.h"

#include "platform/files/file_aperto.h"

namespace platform::rtf {

namespace {

// The next code point of s from i on; a malformed sequence gives U+FFFD and one byte.
char32_t prossimo(const std::string& s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    }
    if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(n) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= n; ++k) {
        const unsigned char d = b(i + static_cast<std::size_t>(k));
        if ((d & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr char32_t minimo[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimo[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(n) + 1;
    return cp;
}

// \uN takes a signed 16-bit number, followed by the one fallback character (\uc1).
void unicode(std::string& r, unsigned unita, char32_t cp) {
    const int n = unita > 32767 ? static_cast<int>(unita) - 65536 : static_cast<int>(unita);
    r += "\\u" + std::to_string(n);
    if (cp >= 0xA0 && cp <= 0xFF) {
        static const char cifre[] = "0123456789abcdef";
        r += "\\'";
        r += cifre[cp >> 4];
        r += cifre[cp & 0xF];
    } else {
        r += '?';
    }
}

} // namespace

std::string escapa(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    bool dopo_testo = false; // the last character written is text other than a blank
    while (i < s.size()) {
        const char32_t cp = prossimo(s, i);
        const bool era_testo = dopo_testo;
        dopo_testo = cp != ' ' && cp != '\n';
        if (cp == ' ') {
            // Readers may fold a run of literal blanks into one, and a blank at the start of
            // a line may be taken as a delimiter; \'20 is a blank that every reader keeps.
            r += era_testo ? " " : "\\'20";
        } else if (cp == '\\' || cp == '{' || cp == '}') {
            r += '\\';
            r += static_cast<char>(cp);
        } else if (cp == '\t') {
            r += "\\tab ";
        } else if (cp == '\n') {
            r += "\\par\n";
        } else if (cp < 0x20 || cp == 0x7F) {
            // other control characters have no place in a line of text
        } else if (cp < 0x80) {
            r += static_cast<char>(cp);
        } else if (cp <= 0xFFFF) {
            unicode(r, static_cast<unsigned>(cp), cp);
        } else {
            const char32_t v = cp - 0x10000;
            unicode(r, static_cast<unsigned>(0xD800 + (v >> 10)), cp);
            unicode(r, static_cast<unsigned>(0xDC00 + (v & 0x3FF)), cp);
        }
    }
    return r;
}

std::string documento(const std::vector<std::string>& righe, const TFont& font) {
    const TColor c = font.Color;
    std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    r += "{\\fonttbl{\\f0\\fnil\\fcharset0 " + escapa(font.Name) + ";}}\n";
    r += "{\\colortbl ;\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" +
         std::to_string((c >> 8) & 0xFF) + "\\blue" + std::to_string(c & 0xFF) + ";}\n";
    const int meta_punti = 2 * (font.Size > 0 ? font.Size : 8);
    r += "\\viewkind4\\pard\\plain\\f0\\fs" + std::to_string(meta_punti) + "\\cf1";
    if (font.Bold)
        r += "\\b";
    if (font.Italic)
        r += "\\i";
    // The blank after the last control word ends it; the text starts after it.
    r += ' ';
    for (const auto& riga : righe)
        r += escapa(riga) + "\\par\n";
    r += "}\n";
    return r;
}

void salva(const std::string& nome, const std::vector<std::string>& righe, const TFont& font) {
    // Through the one door of a save: a pipe or a folder of that name is refused, not waited on.
    salva_contenuto(nome, documento(righe, font));
}

} // namespace platform::rtf
