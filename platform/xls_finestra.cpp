/*
 * Finds which sheet of an older binary workbook was active by reading the file's compound-file
 * container directly. FileComposto checks the header, builds the sector allocation table from the
 * header's list and any extension sectors, then walks the directory for a named stream. It returns
 * that stream's bytes, following the regular chain or, for small streams, the 64-byte mini chain
 * inside the root's stream. foglio_attivo_xls scans the stream's global records for each sheet's
 * kind and the window's active tab, then maps the tab to a position among worksheets. Every
 * failure answers sheet 1.
 */
#include "platform/xls_finestra.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

namespace {

// Files larger than this are not read at all, and foglio_attivo_xls answers 1.
constexpr qint64 max_byte_file = 512ll * 1024 * 1024;
// Sector numbers at or above this value end a chain, so every walk below stops on them.
constexpr std::uint32_t fine_catena = 0xFFFFFFFE;

// The compound file that holds the workbook stream: every read checks its bounds.
class FileComposto {
public:
    explicit FileComposto(QByteArray dati) : d_(std::move(dati)) {}

    // Returns the bytes of the first stream entry whose name is one of nomi, or nullopt. settore_
    // and fat_ are set here, so this is the call that everything else depends on.
    std::optional<QByteArray> flusso(const std::vector<std::u16string>& nomi) {
        if (d_.size() < 512 || !d_.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
            return std::nullopt;
        // The sector-size shift: only 9 (512-byte sectors) and 12 (4096-byte sectors) are
        // accepted.
        const auto spostamento = u16(0x1E);
        if (!spostamento || (*spostamento != 9 && *spostamento != 12))
            return std::nullopt;
        settore_ = 1u << *spostamento;
        if (!leggi_fat())
            return std::nullopt;
        // Once d_ holds at least 512 bytes, header reads at fixed offsets below 512 cannot fail,
        // which is why their results are dereferenced unchecked. The directory is a chain of
        // 128-byte entries.
        const auto elenco = catena(*u32(0x30), fat_);
        if (!elenco)
            return std::nullopt;
        std::optional<QByteArray> radice_mini;
        // Entries are walked in order, and a partial entry at the end is ignored. The root must
        // come before a small stream it serves, or radice_mini is still empty and the search gives
        // nullopt.
        for (qsizetype e = 0; e + 128 <= elenco->size(); e += 128) {
            const QByteArray voce = elenco->mid(e, 128);
            const auto tipo = static_cast<unsigned char>(voce[0x42]);
            const std::uint32_t inizio = le32(voce, 0x74);
            const std::uint32_t dimensione = le32(voce, 0x78);
            if (tipo == 5) { // the root: it holds the mini stream
                radice_mini = catena(inizio, fat_, dimensione);
                continue;
            }
            if (tipo != 2)
                continue;
            const std::u16string nome = nome_voce(voce);
            bool cercato = false;
            for (const auto& n : nomi)
                cercato = cercato || n == nome;
            if (!cercato)
                continue;
            // Streams at or above the header's cutoff size live in regular sectors. Smaller ones
            // live in the mini stream and are read through the mini table.
            if (dimensione >= *u32(0x38))
                return catena(inizio, fat_, dimensione);
            if (!radice_mini || !leggi_minifat())
                return std::nullopt;
            return catena_mini(inizio, *radice_mini, dimensione);
        }
        return std::nullopt;
    }

private:
    // Reads little-endian without a bounds check: every caller passes an offset already known to
    // lie inside b.
    static std::uint32_t le32(const QByteArray& b, qsizetype i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 3])) << 24;
    }
    std::optional<std::uint32_t> u32(qsizetype i) const {
        if (i < 0 || i + 4 > d_.size())
            return std::nullopt;
        return le32(d_, i);
    }
    std::optional<std::uint16_t> u16(qsizetype i) const {
        if (i < 0 || i + 2 > d_.size())
            return std::nullopt;
        return static_cast<std::uint16_t>(static_cast<unsigned char>(d_[i]) |
                                          static_cast<unsigned char>(d_[i + 1]) << 8);
    }
    // The name field holds UTF-16 units. Its byte length at 0x40 counts the terminator and is
    // capped at the field's 64 bytes, and the name also stops at the first zero unit.
    static std::u16string nome_voce(const QByteArray& voce) {
        const qsizetype byte = std::min<qsizetype>(static_cast<unsigned char>(voce[0x40]) |
                                                       static_cast<unsigned char>(voce[0x41]) << 8,
                                                   64);
        std::u16string r;
        for (qsizetype i = 0; i + 1 < byte; i += 2) {
            const auto c = static_cast<char16_t>(static_cast<unsigned char>(voce[i]) |
                                                 static_cast<unsigned char>(voce[i + 1]) << 8);
            if (c == 0)
                break;
            r += c;
        }
        return r;
    }
    // Sector n starts one sector in, after the header's room: with 512-byte sectors sector 0 is at
    // 512, with 4096-byte sectors at 4096. A sector that runs past the file gives nullopt.
    std::optional<QByteArray> settore(std::uint32_t n) const {
        const qint64 da = (static_cast<qint64>(n) + 1) * settore_;
        if (da + settore_ > d_.size())
            return std::nullopt;
        return d_.mid(da, settore_);
    }
    // The first 109 table-sector numbers sit in the header. More come from a chain of extension
    // sectors whose last four bytes point to the next one, and a million hops stop a looping
    // chain. Only as many sectors as the header's count are loaded.
    bool leggi_fat() {
        std::vector<std::uint32_t> difat;
        for (int i = 0; i < 109; ++i)
            difat.push_back(*u32(0x4C + 4 * i));
        std::uint32_t successivo = *u32(0x44);
        for (std::size_t giri = 0; successivo < fine_catena && giri < 1'000'000; ++giri) {
            const auto s = settore(successivo);
            if (!s)
                return false;
            for (qsizetype i = 0; i + 4 < s->size(); i += 4)
                difat.push_back(le32(*s, i));
            successivo = le32(*s, s->size() - 4);
        }
        const std::uint32_t quanti = *u32(0x2C);
        for (std::uint32_t i = 0; i < quanti && i < difat.size(); ++i) {
            const auto s = settore(difat[i]);
            if (!s)
                return false;
            for (qsizetype j = 0; j < s->size(); j += 4)
                fat_.push_back(le32(*s, j));
        }
        return !fat_.empty();
    }
    // The mini table is read once and kept, so later calls reuse minifat_.
    bool leggi_minifat() {
        if (!minifat_.empty())
            return true;
        const auto m = catena(*u32(0x3C), fat_);
        if (!m)
            return false;
        for (qsizetype j = 0; j + 4 <= m->size(); j += 4)
            minifat_.push_back(le32(*m, j));
        return true;
    }
    // Follows a chain through fat from inizio, appending whole sectors; more hops than the table
    // has entries means a loop and gives nullopt. With dimensione the walk stops once enough bytes
    // are in, too few gives nullopt, and the result is cut to exactly dimensione.
    std::optional<QByteArray> catena(std::uint32_t inizio, const std::vector<std::uint32_t>& fat,
                                     std::optional<std::uint32_t> dimensione = std::nullopt) const {
        QByteArray r;
        for (std::uint32_t s = inizio, giri = 0; s < fine_catena; s = fat[s], ++giri) {
            if (s >= fat.size() || giri > fat.size())
                return std::nullopt;
            const auto b = settore(s);
            if (!b)
                return std::nullopt;
            r += *b;
            if (dimensione && r.size() >= static_cast<qsizetype>(*dimensione))
                break;
        }
        if (dimensione) {
            if (r.size() < static_cast<qsizetype>(*dimensione))
                return std::nullopt;
            r.truncate(*dimensione);
        }
        return r;
    }
    // The same walk over the mini table, in 64-byte units taken from the mini stream at s × 64
    // (unit 3 begins at byte 192).
    std::optional<QByteArray> catena_mini(std::uint32_t inizio, const QByteArray& mini,
                                          std::uint32_t dimensione) const {
        QByteArray r;
        for (std::uint32_t s = inizio, giri = 0;
             s < fine_catena && r.size() < static_cast<qsizetype>(dimensione);
             s = minifat_[s], ++giri) {
            if (s >= minifat_.size() || giri > minifat_.size())
                return std::nullopt;
            const qint64 da = static_cast<qint64>(s) * 64;
            if (da + 64 > mini.size())
                return std::nullopt;
            r += mini.mid(da, 64);
        }
        if (r.size() < static_cast<qsizetype>(dimensione))
            return std::nullopt;
        r.truncate(dimensione);
        return r;
    }

    QByteArray d_;
    std::uint32_t settore_ = 512;
    std::vector<std::uint32_t> fat_, minifat_;
};

} // namespace

// Returns the 1-based position, among the n sheets the reader listed, of the sheet whose tab was
// active, or 1 when it cannot be told.
int foglio_attivo_xls(const std::string& nome_file, int n) {
    QFile f(QString::fromStdString(nome_file));
    if (!f.open(QIODevice::ReadOnly) || f.size() > max_byte_file)
        return 1;
    FileComposto composto(f.readAll());
    const auto libro = composto.flusso({u"Workbook", u"Book"});
    if (!libro)
        return 1;

    // Records of the globals: the sheet list (with each sheet's kind) and the window.
    std::vector<int> tipi;
    std::optional<int> scheda;
    // Each record is a two-byte kind, a two-byte length and its data. A record that runs past the
    // stream ends the scan.
    for (qsizetype i = 0; i + 4 <= libro->size();) {
        const auto b = [&](qsizetype k) { return static_cast<unsigned char>((*libro)[k]); };
        const int tipo = b(i) | b(i + 1) << 8;
        const int lunghezza = b(i + 2) | b(i + 3) << 8;
        const qsizetype dati = i + 4;
        if (dati + lunghezza > libro->size())
            break;
        // Each sheet-list record adds its sheet's kind from data byte 5. Only the first window
        // record gives the active tab, from data bytes 10 and 11.
        if (tipo == 0x0085 && lunghezza >= 6)
            tipi.push_back(b(dati + 5));
        else if (tipo == 0x003D && lunghezza >= 12 && !scheda)
            scheda = b(dati + 10) | b(dati + 11) << 8;
        else if (tipo == 0x000A) // end of the globals
            break;
        i = dati + lunghezza;
    }
    if (!scheda)
        return 1;
    int foglio = *scheda;
    // The reader lists worksheets only: count those before the active tab.
    if (static_cast<int>(tipi.size()) != n && *scheda < static_cast<int>(tipi.size())) {
        foglio = 0;
        for (int k = 0; k < *scheda; ++k)
            foglio += tipi[static_cast<std::size_t>(k)] == 0;
    }
    // An out-of-range position falls back to sheet 1.
    return (foglio >= 0 && foglio < n) ? foglio + 1 : 1;
}

} // namespace platform
