/*
 * Parses a compound file held in memory. The constructor checks the header, gathers the FAT from
 * the header's and the DIFAT's entries, and reads the directory's stream and root entries. It then
 * loads the root's stream as the small-sector area and reads the small-sector table. Each step
 * records its first problem in danno_ through guasto and stops, so later steps run only on tables
 * already read. percorso walks a chain through a given table with a visited set, and unisci joins
 * the chain's sectors; flusso uses both to return a named stream, taking small or regular sectors
 * by comparing the stream's size with the header's threshold.
 */
#include "platform/workbooks/file_composto.h"

#include <algorithm>

namespace platform {

namespace {

// Every walk loops while the sector is below this value, so any entry at or above it ends a chain.
constexpr std::uint32_t fine_catena = 0xFFFFFFFE; // and 0xFFFFFFFF, a free sector
constexpr std::uint32_t piccolo_settore = 64;
constexpr int difat_in_testata = 109;

// Reads four bytes at i as a little-endian value; the caller keeps i + 4 within b.
std::uint32_t le32(const QByteArray& b, qsizetype i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[i + 3])) << 24;
}

unsigned le16(const QByteArray& b, qsizetype i) {
    return static_cast<unsigned char>(b[i]) | static_cast<unsigned>(static_cast<unsigned char>(b[i + 1])) << 8;
}

// The name's length in bytes is at 0x40 of the entry, capped at 64, the name field's size. The
// name stops at its first zero code unit, so a length of 0 or 1 gives an empty name.
std::u16string nome_voce(const QByteArray& elenco, qsizetype voce) {
    const qsizetype byte = std::min<qsizetype>(le16(elenco, voce + 0x40), 64);
    std::u16string r;
    for (qsizetype i = 0; i + 1 < byte; i += 2) {
        const auto c = static_cast<char16_t>(le16(elenco, voce + i));
        if (c == 0)
            break;
        r += c;
    }
    return r;
}

// Keeps ASCII characters and writes '?' for any other, so a name can go into an error text:
// u"Wörkbook" becomes "W?rkbook".
std::string testo(const std::u16string& s) {
    std::string r;
    for (const char16_t c : s)
        r += c < 0x80 ? static_cast<char>(c) : '?';
    return r;
}

} // namespace

// All parsing happens here; callers read danno() afterwards.
FileComposto::FileComposto(QByteArray dati) : d_(std::move(dati)) { leggi(); }

const std::vector<std::u16string>& FileComposto::nomi_libro() {
    static const std::vector<std::u16string> nomi{u"Workbook", u"Book"};
    return nomi;
}

// Only the first fault is kept, so the message names the cause rather than its consequences. The
// return value is false, so callers can write return guasto(...).
bool FileComposto::guasto(std::string cosa) {
    if (danno_.empty())
        danno_ = std::move(cosa);
    return false;
}

// A read outside the data gives 0xFFFFFFFF, which is at or above fine_catena and so reads as the
// end of a chain.
std::uint32_t FileComposto::u32(qsizetype i) const {
    return i >= 0 && i + 4 <= d_.size() ? le32(d_, i) : 0xFFFFFFFF;
}

void FileComposto::leggi() {
    // A file shorter than one 512-byte header, or without this signature, is refused.
    if (d_.size() < 512 || !d_.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) {
        guasto("manca l'intestazione del file composto");
        return;
    }
    // The sector size as a power of two: 9 gives 512-byte sectors and 12 gives 4096; no other
    // value is accepted.
    const unsigned spostamento = le16(d_, 0x1E);
    if (spostamento != 9 && spostamento != 12) {
        guasto("settori di grandezza non valida");
        return;
    }
    settore_ = 1u << spostamento;
    // A last sector cut short reads as if the file went on with zeros.
    if (const qsizetype resto = d_.size() % settore_; resto != 0)
        d_.append(settore_ - resto, '\0');
    // The header takes the first sector, so sector s starts at (s + 1) * settore_; a 2048-byte
    // file with 512-byte sectors has 3.
    settori_ = static_cast<std::size_t>(d_.size() / settore_) - 1;
    // Streams shorter than this header value live in small sectors, as piccolo() decides.
    soglia_ = u32(0x38);
    if (!leggi_fat() || !leggi_elenco())
        return;

    // Without a root entry mini_ stays empty, and any small stream then fails its check.
    const auto radice = std::find_if(voci_.begin(), voci_.end(), [](const Voce& v) { return v.tipo == 5; });
    if (radice != voci_.end()) {
        if (!controlla_flusso(*radice, "del flusso radice"))
            return;
        // No fault text is needed, because controlla_flusso has just found this chain sound.
        const Catena c = percorso(radice->inizio, fat_, settori_, {});
        mini_ = unisci(c.settori, d_, settore_, settore_);
        // Cutting the root's stream to its declared size also bounds the small sectors that
        // percorso may use.
        mini_.truncate(std::min<qsizetype>(mini_.size(), radice->dimensione));
    }
    // An entry at or above fine_catena means the file has no small-sector table.
    if (u32(0x3C) < fine_catena) {
        const Catena c = percorso(u32(0x3C), fat_, settori_, "la catena della tabella dei settori piccoli");
        if (!c.guasto.empty()) {
            guasto(c.guasto);
            return;
        }
        const QByteArray tabella = unisci(c.settori, d_, settore_, settore_);
        minifat_.reserve(static_cast<std::size_t>(tabella.size() / 4));
        // A trailing partial entry is dropped.
        for (qsizetype j = 0; j + 4 <= tabella.size(); j += 4)
            minifat_.push_back(le32(tabella, j));
    }
    // A missing workbook stream is not a fault here; flusso then returns nullopt.
    if (const Voce* libro = cerca(nomi_libro()))
        controlla_flusso(*libro, "del flusso " + testo(libro->nome));
}

// The FAT's sectors are the 109 of the header, then those of the DIFAT chain.
bool FileComposto::leggi_fat() {
    // A count of zero, or one above the file's sectors, fails at once, which also bounds the
    // reserves below.
    const std::uint32_t quanti = u32(0x2C);
    if (quanti == 0)
        return guasto("la tabella dei settori è vuota");
    if (quanti > settori_)
        return guasto("la tabella dei settori dichiara " + std::to_string(quanti) +
                      " settori, il file ne ha " + std::to_string(settori_));
    std::vector<std::uint32_t> elenco;
    elenco.reserve(quanti);
    for (int i = 0; i < difat_in_testata && elenco.size() < quanti; ++i)
        elenco.push_back(u32(0x4C + 4 * i));
    const std::uint32_t per_settore = settore_ / 4 - 1; // the last entry links to the next
    std::vector<bool> visti(settori_);
    // The walk follows the DIFAT chain to its end even after quanti entries are listed; visti
    // stops a chain that loops.
    for (std::uint32_t s = u32(0x44); s < fine_catena;) {
        if (s >= settori_)
            return guasto("la catena della DIFAT esce dal file");
        if (visti[s])
            return guasto("la catena della DIFAT torna su se stessa");
        visti[s] = true;
        const qsizetype da = (static_cast<qsizetype>(s) + 1) * settore_;
        for (std::uint32_t k = 0; k < per_settore && elenco.size() < quanti; ++k)
            elenco.push_back(le32(d_, da + 4 * k));
        s = le32(d_, da + 4 * per_settore);
    }
    if (elenco.size() < quanti)
        return guasto("la DIFAT finisce prima della tabella dei settori");
    // Each FAT sector gives settore_ / 4 entries, for example 128 with 512-byte sectors.
    fat_.reserve(static_cast<std::size_t>(quanti) * (settore_ / 4));
    for (const std::uint32_t s : elenco) {
        if (s >= settori_)
            return guasto("un settore della tabella dei settori è fuori dal file");
        const qsizetype da = (static_cast<qsizetype>(s) + 1) * settore_;
        for (std::uint32_t j = 0; j < settore_; j += 4)
            fat_.push_back(le32(d_, da + j));
    }
    return true;
}

bool FileComposto::leggi_elenco() {
    const Catena c = percorso(u32(0x30), fat_, settori_, "la catena della directory");
    if (!c.guasto.empty())
        return guasto(c.guasto);
    const QByteArray elenco = unisci(c.settori, d_, settore_, settore_);
    for (qsizetype e = 0; e + 128 <= elenco.size(); e += 128) {
        // Each directory entry is 128 bytes, with its kind at 0x42 and its first sector and size
        // at 0x74 and 0x78. Only streams (2) and the root (5) are kept.
        const int tipo = static_cast<unsigned char>(elenco[e + 0x42]);
        if (tipo == 2 || tipo == 5)
            voci_.push_back({nome_voce(elenco, e), tipo, le32(elenco, e + 0x74), le32(elenco, e + 0x78)});
    }
    return true;
}

// A stream fits in the file, or in the small sectors, and its chain is sound.
bool FileComposto::controlla_flusso(const Voce& v, const std::string& cosa) {
    const bool p = piccolo(v);
    // The declared size must fit the space of its kind. With 3 regular sectors of 512 bytes, a
    // stream may declare at most 1536.
    const std::uint64_t spazio = p ? static_cast<std::uint64_t>(mini_.size())
                                   : static_cast<std::uint64_t>(settori_) * settore_;
    if (v.dimensione > spazio)
        return guasto("la lunghezza " + cosa + " supera il file");
    // The small sectors that count are the whole 64-byte blocks in mini_: a 1000-byte mini_ gives
    // 15.
    const Catena c = p ? percorso(v.inizio, minifat_, static_cast<std::size_t>(mini_.size() / piccolo_settore),
                                  "la catena " + cosa)
                       : percorso(v.inizio, fat_, settori_, "la catena " + cosa);
    return c.guasto.empty() || guasto(c.guasto);
}

// At most one step per sector: a chain that comes back to a sector is damaged.
FileComposto::Catena FileComposto::percorso(std::uint32_t inizio, const std::vector<std::uint32_t>& tabella,
                                            std::size_t settori, const std::string& cosa) const {
    Catena c;
    // An entry past either the sector count or the table's end counts as leaving the file, so
    // tabella[s] is read only for s below validi.
    const std::size_t validi = std::min(settori, tabella.size());
    std::vector<bool> visti(validi);
    for (std::uint32_t s = inizio; s < fine_catena; s = tabella[s]) {
        if (s >= validi) {
            c.guasto = cosa + " esce dal file";
            break;
        }
        if (visti[s]) {
            c.guasto = cosa + " torna su se stessa";
            break;
        }
        visti[s] = true;
        c.settori.push_back(s);
    }
    return c;
}

QByteArray FileComposto::unisci(const std::vector<std::uint32_t>& settori, const QByteArray& da,
                                std::uint32_t grandezza, std::uint32_t primo) const {
    QByteArray r;
    r.reserve(static_cast<qsizetype>(settori.size()) * grandezza);
    for (const std::uint32_t s : settori)
        r.append(da.constData() + primo + static_cast<qsizetype>(s) * grandezza, grandezza);
    return r;
}

const FileComposto::Voce* FileComposto::cerca(const std::vector<std::u16string>& nomi) const {
    // Only stream entries match, and the first in directory order wins.
    for (const Voce& v : voci_)
        if (v.tipo == 2 && std::find(nomi.begin(), nomi.end(), v.nome) != nomi.end())
            return &v;
    return nullptr;
}

std::optional<QByteArray> FileComposto::flusso(const std::vector<std::u16string>& nomi) const {
    if (!danno_.empty())
        return std::nullopt;
    const Voce* v = cerca(nomi);
    if (!v)
        return std::nullopt;
    QByteArray r;
    if (piccolo(*v)) {
        const Catena c = percorso(v->inizio, minifat_, static_cast<std::size_t>(mini_.size() / piccolo_settore), {});
        r = unisci(c.settori, mini_, piccolo_settore, 0);
    } else {
        r = unisci(percorso(v->inizio, fat_, settori_, {}).settori, d_, settore_, settore_);
    }
    // A chain too short for the declared size gives nullopt; a longer one is cut to the size.
    if (r.size() < static_cast<qsizetype>(v->dimensione))
        return std::nullopt;
    r.truncate(v->dimensione);
    return r;
}

} // namespace platform
