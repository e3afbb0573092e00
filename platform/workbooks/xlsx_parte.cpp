/*
 * Builds the archive and part reader on libzip. ArchivioZip owns the zip handle, looks entries up
 * by name and keeps the byte and node totals of one reading. Each LettoreParte opens one entry,
 * inflates it a block at a time, cuts each block after its last complete XML token and feeds only
 * whole tokens to a QXmlStreamReader. avanti pulls tokens, refilling when the reader runs short,
 * and tracks the element depth that salta and testo use to stop at an element's end.
 */
#include "platform/workbooks/xlsx_parte.h"

#include "platform/errors/errori.h"
#include "platform/files/file_aperto.h"

#include <QByteArray>

namespace platform::xlsx {

namespace {

constexpr std::uint64_t blocco_lettura = 64 * 1024;

} // namespace

ArchivioZip::ArchivioZip(FileAperto& file) {
    // From the start: the caller may have read the first bytes already.
    try {
        file.posiziona(0);
    } catch (const ErroreIO&) {
        throw Danno{"archivio illeggibile"};
    }
    int errore = 0;
    // Ownership passes only on success: rilascia is called after the check, so a failed open
    // leaves the descriptor with the file object.
    zip_ = zip_fdopen(file.fd(), 0, &errore);
    if (!zip_) {
        zip_error_t e;
        zip_error_init_with_code(&e, errore);
        std::string testo = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw Danno{"archivio zip non valido (" + testo + ")"};
    }
    file.rilascia(); // the archive closes it
    // A constructor that throws runs no destructor, so the handle is discarded here by hand.
    if (zip_get_num_entries(zip_, 0) > max_voci) {
        zip_discard(zip_);
        throw Danno{"l'archivio ha più di " + std::to_string(max_voci) + " voci"};
    }
}

ArchivioZip::~ArchivioZip() {
    // Discards rather than closes: the archive is only read and nothing is written back.
    zip_discard(zip_);
}

std::optional<ArchivioZip::Voce> ArchivioZip::voce(const QString& parte) const {
    const QByteArray nome = parte.toUtf8();
    // Names match without regard to case.
    const zip_int64_t indice = zip_name_locate(zip_, nome.constData(), ZIP_FL_NOCASE);
    if (indice < 0)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    // An entry whose size libzip cannot state is refused, since every later bound starts from the
    // declared size.
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(indice), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE))
        throw Danno{"parte " + parte.toStdString() + " illeggibile"};
    if (st.size > max_byte_parte)
        throw Danno{"parte " + parte.toStdString() + " troppo grande (oltre " +
                    testo_byte(max_byte_parte) + ")"};
    return Voce{parte, static_cast<std::uint64_t>(indice), st.size};
}

void ArchivioZip::riserva(std::uint64_t byte) {
    // Compared against what is left rather than summed first, so a huge byte count cannot wrap
    // riservati_.
    if (byte > max_byte_cartella - riservati_)
        throw Danno{"parti troppo grandi (oltre " + testo_byte(max_byte_cartella) + " in tutto)"};
    riservati_ += byte;
}

void ArchivioZip::conta_nodo() {
    // One count for the whole archive, across every part read.
    if (++nodi_ > max_nodi_cartella)
        throw Danno{"più di " + std::to_string(max_nodi_cartella) + " nodi XML da leggere"};
}

LettoreParte::LettoreParte(ArchivioZip& zip, const ArchivioZip::Voce& voce)
    : zip_(zip), f_(zip_fopen_index(zip.get(), voce.indice, 0)), nome_(voce.nome.toStdString()),
      dichiarata_(voce.dimensione) {
    // A part that cannot be opened is refused with libzip's message.
    if (!f_)
        throw Danno{"parte " + nome_ + " illeggibile (" + zip_strerror(zip.get()) + ")"};
}

LettoreParte::~LettoreParte() = default;

std::size_t LettoreParte::gonfia(char* blocco, std::size_t quanti) {
    const zip_int64_t n = zip_fread(f_.get(), blocco, quanti);
    if (n < 0)
        throw Danno{"parte " + nome_ + " danneggiata"};
    if (n == 0) {
        finito_ = true;
        // Exactly the declared length must come out: a part that ends short is damaged too.
        if (gonfiati_ != dichiarata_)
            throw Danno{"parte " + nome_ + " danneggiata: non è lunga quanto dichiara"};
        return 0;
    }
    // Longer than its size says: refused before it grows further.
    if (static_cast<std::uint64_t>(n) > dichiarata_ - gonfiati_)
        throw Danno{"parte " + nome_ + " danneggiata: si gonfia oltre i " +
                    std::to_string(dichiarata_) + " byte che dichiara"};
    // Each block was checked against what remains of the declared size, so gonfiati_ never passes
    // dichiarata_ and cannot overflow.
    gonfiati_ += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
}

void LettoreParte::riempi() {
    char blocco[blocco_lettura];
    while (const std::size_t n = gonfia(blocco, sizeof blocco)) {
        const auto taglio = lessemi_.scorri({blocco, n});
        if (lessemi_.oltre())
            throw Danno{"testo, tag o commento XML lungo oltre " + testo_byte(max_byte_lessema) + " in " +
                        nome_};
        // No token ends in this block: all of it waits, and the next block is inflated.
        if (!taglio) {
            in_attesa_.append(blocco, static_cast<qsizetype>(n));
            continue;
        }
        in_attesa_.append(blocco, static_cast<qsizetype>(*taglio));
        // The reader gets the waiting bytes plus this block up to its last token's end; the tail
        // starts the next token and waits.
        x_.addData(in_attesa_);
        in_attesa_ = QByteArray(blocco + *taglio, static_cast<qsizetype>(n - *taglio));
        return;
    }
    // At the end whatever is left: the reader says what is wrong with it.
    x_.addData(in_attesa_);
    in_attesa_.clear();
}

bool LettoreParte::avanti() {
    for (;;) {
        const auto t = x_.readNext();
        // The reader needs more bytes: refill and retry. After the part's end the same error falls
        // to the check below as bad XML.
        if (x_.error() == QXmlStreamReader::PrematureEndOfDocumentError && !finito_) {
            riempi();
            continue;
        }
        if (x_.hasError()) {
            // A damaged archive breaks the XML before its check at the end: that comes first.
            char blocco[blocco_lettura];
            while (!finito_ && gonfia(blocco, sizeof blocco) != 0) {
            }
            throw Danno{"XML non valido in " + nome_ + " (" + x_.errorString().toStdString() + ")"};
        }
        if (t == QXmlStreamReader::EndDocument)
            return false;
        zip_.conta_nodo();
        // Depth counts open elements, so after the end of an element entered at depth n it is back
        // to n - 1.
        if (t == QXmlStreamReader::StartElement && ++profondita_ > max_profondita)
            throw Danno{"elementi annidati oltre " + std::to_string(max_profondita) +
                        " livelli in " + nome_};
        if (t == QXmlStreamReader::EndElement)
            --profondita_;
        return true;
    }
}

void LettoreParte::salta() {
    // Depth just outside the element: reading stops at its end.
    const int fuori = profondita_ - 1;
    while (profondita_ > fuori && avanti()) {
    }
}

QString LettoreParte::testo(qsizetype massimo) {
    const int fuori = profondita_ - 1;
    QString r;
    while (profondita_ > fuori && avanti()) {
        // Text past massimo is still read, so the reader moves on, but it is dropped.
        if ((x_.isCharacters() || x_.isEntityReference()) && r.size() < massimo)
            r += x_.text().left(massimo - r.size());
    }
    return r;
}

} // namespace platform::xlsx
