#pragma once
#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The compound file that holds an old binary workbook: a header, a table of sector
// chains (the FAT, whose sectors the DIFAT lists), a directory of streams and a table of
// small sectors inside the root's stream. Every walk is bounded by the file: a chain
// visits each sector at most once and never leaves the file, so a damaged chain ends
// as a fault instead of a loop, and no table grows past what the file holds.
class FileComposto {
public:
    explicit FileComposto(QByteArray dati);

    // Empty when the header, the tables, the directory and the chains of the root's and
    // of the workbook's streams hold together; otherwise what is damaged, in Italian.
    const std::string& danno() const { return danno_; }

    // The bytes of the first stream with one of these names; nullopt when there is none,
    // when it is shorter than it says or when the file is damaged.
    std::optional<QByteArray> flusso(const std::vector<std::u16string>& nomi) const;

    // The names the workbook stream goes by (BIFF8, then BIFF5).
    static const std::vector<std::u16string>& nomi_libro();

private:
    struct Voce {
        std::u16string nome;
        int tipo = 0; // 2 a stream, 5 the root
        std::uint32_t inizio = 0;
        std::uint32_t dimensione = 0;
    };
    struct Catena {
        std::vector<std::uint32_t> settori;
        std::string guasto; // empty when the chain is sound
    };

    void leggi();
    bool leggi_fat();
    bool leggi_elenco();
    bool controlla_flusso(const Voce& v, const std::string& cosa);
    Catena percorso(std::uint32_t inizio, const std::vector<std::uint32_t>& tabella,
                    std::size_t settori, const std::string& cosa) const;
    // The sectors' bytes in order; sector 0 begins at primo in da.
    QByteArray unisci(const std::vector<std::uint32_t>& settori, const QByteArray& da,
                      std::uint32_t grandezza, std::uint32_t primo) const;
    bool piccolo(const Voce& v) const { return v.tipo != 5 && v.dimensione < soglia_; }
    const Voce* cerca(const std::vector<std::u16string>& nomi) const;
    std::uint32_t u32(qsizetype i) const;
    bool guasto(std::string cosa);

    QByteArray d_;
    std::uint32_t settore_ = 512;
    std::uint32_t soglia_ = 4096;     // streams below it live in small sectors
    std::size_t settori_ = 0;         // whole sectors after the header
    std::vector<std::uint32_t> fat_, minifat_;
    std::vector<Voce> voci_;
    QByteArray mini_;                 // the root's stream: the small sectors
    std::string danno_;
};

} // namespace platform
