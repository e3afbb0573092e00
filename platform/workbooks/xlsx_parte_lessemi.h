#pragma once
// Where the tokens of a part's XML begin and end, followed byte by byte as the part inflates,
// so that the XML reader is given whole tokens only and one token can never grow past a
// bound unseen.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::xlsx {

// Tokens are a text, a tag (its name and attribute values with it), a comment, a processing
// instruction, a CDATA section or a declaration.
class Lessemi {
public:
    explicit Lessemi(std::uint64_t massimo) : massimo_(massimo) {}

    // Follows the bytes that come after those seen so far. Returns the last place in them
    // where one token ends and the next begins, if any. Stops at the byte that makes a
    // token longer than massimo: oltre() then tells.
    std::optional<std::size_t> scorri(std::string_view byte);
    bool oltre() const { return lunghezza_ > massimo_; }

private:
    enum class Stato {
        testo,
        apertura,
        esclamativo,
        commento,
        istruzione,
        cdata,
        tag,
        valore,
        dichiarazione
    };
    // The byte c of a token that began before it; true when c ends the token.
    bool chiude(char c);

    std::uint64_t massimo_;
    std::uint64_t lunghezza_ = 0; // bytes of the token under way
    Stato stato_ = Stato::testo;
    int coda_ = 0;          // closing characters seen in a row ("--", "]]", "?")
    std::string_view apre_; // after "<!": "--" for a comment, "[CDATA[" for a section
    std::size_t visti_ = 0; // bytes of apre_ matched so far
    char virgolette_ = 0;   // the quote of an attribute value or a declaration's literal
    int parentesi_ = 0;     // '[' open in a declaration
};

} // namespace platform::xlsx
