/*
 * Scans inflated XML bytes with a small state machine to find where tokens end, so that a block
 * can be cut after its last complete text, tag, comment, CDATA section, processing instruction or
 * declaration. scorri keeps its state and the current token's length across calls, and chiude
 * decides, one character at a time in markup, whether that character closes the token.
 */
#include "platform/workbooks/xlsx_parte_lessemi.h"

#include <cstring>

namespace platform::xlsx {

std::optional<std::size_t> Lessemi::scorri(std::string_view byte) {
    std::optional<std::size_t> taglio;
    std::size_t i = 0;
    while (i < byte.size()) {
        if (stato_ == Stato::testo) {
            // A text runs to the next '<'.
            const void* p = std::memchr(byte.data() + i, '<', byte.size() - i);
            const std::size_t fine =
                p ? static_cast<std::size_t>(static_cast<const char*>(p) - byte.data())
                  : byte.size();
            // A text grows by the run before the next '<'; it is cut just before that '<', which
            // opens markup of length 1.
            lunghezza_ += fine - i;
            if (oltre() || fine == byte.size())
                return taglio;
            taglio = fine;
            lunghezza_ = 1;
            stato_ = Stato::apertura;
            i = fine + 1;
            continue;
        }
        // Over massimo_ the scan stops at once, returning the last cut found so far.
        if (++lunghezza_ > massimo_)
            return taglio;
        if (chiude(byte[i])) {
            // Markup ends with its closing character included.
            taglio = i + 1;
            lunghezza_ = 0;
            stato_ = Stato::testo;
        }
        ++i;
    }
    return taglio;
}

bool Lessemi::chiude(char c) {
    // For comments and CDATA: counts consecutive closing characters, and '>' ends the token only
    // after two of them, as in --> and ]]>.
    const auto termina = [&](char fine) {
        if (c == fine) {
            ++coda_;
            return false;
        }
        const bool chiuso = c == '>' && coda_ >= 2;
        coda_ = 0;
        return chiuso;
    };
    switch (stato_) {
    case Stato::apertura:
        if (c == '!') {
            stato_ = Stato::esclamativo;
            visti_ = 0;
            return false;
        }
        if (c == '?') {
            stato_ = Stato::istruzione;
            coda_ = 0;
            return false;
        }
        // Anything else opens a tag, and the same character is taken again as the tag's first.
        stato_ = Stato::tag;
        return chiude(c);
    case Stato::esclamativo:
        // The first character picks what to expect: [ for CDATA, anything else for a comment;
        // <!DOCTYPE fails at D and becomes a declaration.
        if (visti_ == 0)
            apre_ = c == '[' ? std::string_view("[CDATA[") : std::string_view("--");
        if (c == apre_[visti_]) {
            if (++visti_ == apre_.size()) {
                stato_ = apre_.size() == 2 ? Stato::commento : Stato::cdata;
                coda_ = 0;
            }
            return false;
        }
        stato_ = Stato::dichiarazione;
        virgolette_ = 0;
        parentesi_ = 0;
        return chiude(c);
    case Stato::commento:
        return termina('-');
    case Stato::cdata:
        return termina(']');
    case Stato::istruzione:
        // A '>' ends a processing instruction only right after a '?'.
        if (c == '>' && coda_ != 0)
            return true;
        coda_ = c == '?';
        return false;
    case Stato::tag:
        // Inside a quoted attribute value a '>' does not end the tag.
        if (c == '"' || c == '\'') {
            virgolette_ = c;
            stato_ = Stato::valore;
        }
        return c == '>';
    case Stato::valore:
        if (c == virgolette_)
            stato_ = Stato::tag;
        return false;
    case Stato::dichiarazione:
        // A DOCTYPE ends at the '>' outside its literals and its internal subset.
        if (virgolette_ != 0) {
            if (c == virgolette_)
                virgolette_ = 0;
        } else if (c == '"' || c == '\'') {
            virgolette_ = c;
        } else if (c == '[') {
            ++parentesi_;
        } else if (c == ']' && parentesi_ > 0) {
            --parentesi_;
        } else if (c == '>' && parentesi_ == 0) {
            return true;
        }
        return false;
    case Stato::testo:
        break;
    }
    return false;
}

} // namespace platform::xlsx
