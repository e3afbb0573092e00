#pragma once
// The zip archive of an Office Open XML workbook and its parts read as a stream of XML:
// a part is inflated a block at a time as the parser needs it, so no part is ever held
// whole, and every reading is bounded by what the archive declares and by what inflates.
#include "platform/workbooks/xlsx_parte_lessemi.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <zip.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class FileAperto;
}

namespace platform::xlsx {

// Far above any real workbook: a sheet of a million cells inflates to a few tens of MiB.
inline constexpr std::uint64_t max_byte_parte = 64ull * 1024 * 1024;
inline constexpr std::uint64_t max_byte_cartella = 256ull * 1024 * 1024; // all parts read
// A workbook of a thousand sheets has a few thousand entries.
inline constexpr std::int64_t max_voci = 10000;
// A sheet nests about 6 deep (worksheet, sheetData, row, c, is, r, t).
inline constexpr int max_profondita = 100;
// One token of a part's XML: a text, a tag, a comment... A cell holds at most 32767
// characters, a few hundred KB however they are written.
inline constexpr std::uint64_t max_byte_lessema = 1024 * 1024;
// The XML nodes (tags, texts, comments...) of all the parts of one reading: the 200 rows
// of a point table with their strings and styles need some thousands; the reader takes a
// few million a second, so one reading ends, read or refused, within about a second.
inline constexpr std::uint64_t max_nodi_cartella = 4'000'000;

// A reading that stops: the file is not a workbook we can read.
struct Danno {
    std::string cosa;
};

class ArchivioZip {
public:
    // The archive on the file's checked descriptor, which it takes over.
    explicit ArchivioZip(FileAperto& file);
    ~ArchivioZip();
    ArchivioZip(const ArchivioZip&) = delete;
    ArchivioZip& operator=(const ArchivioZip&) = delete;

    struct Voce {
        QString nome;
        std::uint64_t indice = 0;
        std::uint64_t dimensione = 0; // as the archive declares it
    };
    // The part's entry; nullopt when the archive has none. A part declared larger than
    // max_byte_parte is refused here, before anything of it inflates.
    std::optional<Voce> voce(const QString& parte) const;
    // Books the declared bytes of parts about to be read: all the parts of one reading
    // may not pass max_byte_cartella.
    void riserva(std::uint64_t byte);
    // Counts one XML node of a part of this reading against max_nodi_cartella.
    void conta_nodo();

    zip_t* get() const { return zip_; }

private:
    zip_t* zip_ = nullptr;
    std::uint64_t riservati_ = 0;
    std::uint64_t nodi_ = 0;
};

// The XML of one part, token by token. A part that inflates past its declared size is
// refused at the block that passes it; one that ends short of it at its end. Elements
// nested deeper than max_profondita, a token longer than max_byte_lessema, and the
// node that passes max_nodi_cartella are refused. The XML reader is given whole tokens only, so it
// never scans one again when the next block comes: the reading stays linear in the bytes inflated.
class LettoreParte {
public:
    LettoreParte(ArchivioZip& zip, const ArchivioZip::Voce& voce);
    ~LettoreParte();
    LettoreParte(const LettoreParte&) = delete;
    LettoreParte& operator=(const LettoreParte&) = delete;

    // The next token; false at the end of the document. Raises Danno on bad XML.
    bool avanti();
    const QXmlStreamReader& x() const { return x_; }
    // Elements open around the current token (a start element counts itself).
    int profondita() const { return profondita_; }

    // At a start element: moves past its end.
    void salta();
    // At a start element: the character data inside it, child elements' included, up to
    // massimo characters (the rest is read and dropped); moves past its end.
    QString testo(qsizetype massimo);

private:
    // Inflates the next block into blocco; 0 at the part's end.
    std::size_t gonfia(char* blocco, std::size_t quanti);
    // Gives the XML reader the tokens completed by the blocks that follow.
    void riempi();

    struct Chiudi {
        void operator()(zip_file_t* f) const { zip_fclose(f); }
    };
    ArchivioZip& zip_;
    std::unique_ptr<zip_file_t, Chiudi> f_;
    QXmlStreamReader x_;
    Lessemi lessemi_{max_byte_lessema};
    QByteArray in_attesa_; // inflated, the start of a token the reader has not been given
    std::string nome_;
    std::uint64_t dichiarata_ = 0;
    std::uint64_t gonfiati_ = 0;
    bool finito_ = false;
    int profondita_ = 0;
};

} // namespace platform::xlsx
