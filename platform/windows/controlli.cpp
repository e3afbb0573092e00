/*
 * Gives new controls their default font, and the string lists their index check and change notice.
 */
#include "platform/windows/controlli.h"

#include "platform/errors/errori.h"

namespace platform {

TFont font_controllo()
{
    TFont f;
    f.Name = "MS Sans Serif";
    f.Size = 8;
    return f;
}

void TStrings::controlla_indice(int i) const
{
    // An empty list rejects every index.
    if (i < 0 || i >= Count())
        throw ErroreInterno("indice di lista fuori dai limiti (" + std::to_string(i) + ")");
}

std::string TStringList::Strings(int i) const
{
    controlla_indice(i);
    return v_[static_cast<std::size_t>(i)];
}

void TStringList::Add(const std::string& s)
{
    v_.push_back(s);
    // The owner is told after the change, so it reads the new contents; an empty callback means no
    // owner.
    if (cambiata_)
        cambiata_();
}

void TStringList::Clear()
{
    v_.clear();
    if (cambiata_)
        cambiata_();
}

} // namespace platform
