/*
 * Picks the picture reader from the file name's extension and holds the steps both readers share.
 * apri turns the opened file's code into an error, and controlla_dimensioni refuses oversized
 * pictures from their header sizes. The other functions build the Italian message of each failure,
 * with the file name in double quotes; they return the error and do not throw it.
 */
#include "platform/pictures/lettura_figura.h"

#include <QFileInfo>
#include <QString>

namespace platform {

QImage carica_figura(const std::string& nome)
{
    // suffix is the text after the last dot, lowered: "Foto.JPG" goes to carica_jpeg and
    // "a.tar.bmp" to carica_bmp. A name with no dot gives an empty suffix and reaches the throw.
    const QString estensione = QFileInfo(QString::fromStdString(nome)).suffix().toLower();
    if (estensione == "bmp")
        return carica_bmp(nome);
    if (estensione == "jpg" || estensione == "jpeg")
        return carica_jpeg(nome);
    throw Errore("Tipo di immagine non riconosciuto: \"" + nome +
                 "\" (si possono caricare file .bmp, .jpg e .jpeg)");
}

} // namespace platform

namespace platform::lettura {

namespace {
std::string virgolette(const std::string& s) {
    return "\"" + s + "\"";
}
} // namespace

void apri(FileAperto& file, const std::string& nome) {
    // Code 2 gets its own does-not-exist message, any other nonzero code is reported as
    // unreadable, and 0 lets the read go on.
    if (file.codice() == 2)
        throw Errore("Il file immagine " + virgolette(nome) + " non esiste");
    if (file.codice() != 0)
        throw illeggibile(nome);
}

void controlla_dimensioni(const std::string& nome, std::uint64_t larghezza, std::uint64_t altezza) {
    // Both sides come from 32-bit header fields: the product cannot overflow.
    if (larghezza * altezza > massimo_pixel)
        throw troppo_grande(nome, larghezza, altezza);
    // The pixel count is checked first, so it wins when both limits are passed. 70000 × 2000 is
    // 140 million pixels and gets troppo_grande; 70000 × 100 is only 7 million and is refused here
    // for its side.
    if (larghezza > massimo_lato || altezza > massimo_lato)
        throw lato_troppo_lungo(nome, larghezza, altezza, massimo_lato);
}

Errore illeggibile(const std::string& nome) {
    return Errore("Il file immagine " + virgolette(nome) + " non può essere letto");
}

Errore non_valida(const std::string& nome, const std::string& tipo) {
    return Errore("Il file " + virgolette(nome) + " non è un'immagine " + tipo + " valida");
}

Errore troncata(const std::string& nome, const std::string& tipo) {
    return Errore("L'immagine " + tipo + " " + virgolette(nome) +
                  " è troncata: il file finisce prima della fine dell'immagine");
}

Errore troppo_grande(const std::string& nome, std::uint64_t larghezza, std::uint64_t altezza) {
    // Ties the message's fixed text to the constant: changing massimo_pixel stops the build until
    // the words are changed too.
    static_assert(massimo_pixel == 10000u * 10000u, "the message names the bound");
    return Errore("L'immagine " + virgolette(nome) + " di " + std::to_string(larghezza) + " × " +
                  std::to_string(altezza) +
                  " pixel è troppo grande per essere caricata (al massimo 100 milioni di pixel, "
                  "come 10000 × 10000)");
}

Errore lato_troppo_lungo(const std::string& nome, std::uint64_t larghezza, std::uint64_t altezza,
                         std::uint64_t lato) {
    return Errore("L'immagine " + virgolette(nome) + " di " + std::to_string(larghezza) + " × " +
                  std::to_string(altezza) + " pixel ha un lato più lungo di " +
                  std::to_string(lato) + " pixel e non viene caricata");
}

} // namespace platform::lettura
