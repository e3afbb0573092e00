#pragma once
// A picture's path where room is short: the file name is what tells the pictures apart, so
// a path is shortened from its left.
#include <functional>
#include <string>

namespace Scattro {

// The path itself when entra accepts it; else "…" and the longest tail from one of its
// "/" that entra accepts ("…/cartella/pompa.bmp"); a file name that does not fit even so
// keeps the last characters that fit after "…" (a character is never split).
std::string percorso_accorciato(const std::string& percorso,
                                const std::function<bool(const std::string&)>& entra);

} // namespace Scattro
