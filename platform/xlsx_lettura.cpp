/*
 * Reads an Office Open XML workbook into a CartellaLetta: each sheet's name and cell values, and
 * the active tab. ArchivioZip hands out parts by name under a per-part size cap and an overall
 * one. leggi follows the package relationships to the workbook part and reads its sheet list,
 * first view and date base. It then loads the shared strings and styles that part points to and
 * passes them in a Contesto to leggi_foglio for each worksheet. Inner steps raise Danno, which
 * leggi_xlsx turns into Errore naming the file.
 */
#include "platform/xlsx_lettura.h"

#include "platform/errori.h"
#include "platform/excel_formule.h"
#include "platform/file_da_leggere.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>
#include <optional>

namespace platform {

namespace {

// Far above any real workbook: a sheet of a million cells inflates to a few tens of MiB.
constexpr zip_uint64_t max_byte_parte = 64ull * 1024 * 1024;
// Counted over all parts read so far; each successful leggi adds its size.
constexpr zip_uint64_t max_byte_cartella = 256ull * 1024 * 1024; // all the parts read
// Size of the stack buffer each part is inflated through.
constexpr zip_uint64_t blocco_lettura = 64 * 1024;

// A reading that stops: the file is not a workbook we can read.
struct Danno {
    // The reason, which leggi_xlsx places after the file's name.
    std::string cosa;
};

std::string mib(zip_uint64_t byte) { return std::to_string(byte / (1024 * 1024)) + " MiB"; }

struct ChiudiParte {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

class ArchivioZip {
public:
    explicit ArchivioZip(const std::string& nome) {
        // Opened here, so that only a regular file reaches the library.
        std::optional<FileInLettura> file;
        try {
            file.emplace(nome);
        } catch (const ErroreIO& e) {
            // A file that cannot be opened becomes a reading failure carrying the runtime's text.
            throw Danno{e.what()};
        }
        int errore = 0;
        zip_ = zip_fdopen(file->fd(), 0, &errore);
        if (!zip_) {
            zip_error_t e;
            // zip_fdopen gives only a code, which is turned here into the library's text.
            zip_error_init_with_code(&e, errore);
            std::string testo = zip_error_strerror(&e);
            zip_error_fini(&e);
            throw Danno{"archivio zip non valido (" + testo + ")"};
        }
        file->rilascia(); // the archive closes it
    }
    ~ArchivioZip() { zip_discard(zip_); }
    ArchivioZip(const ArchivioZip&) = delete;
    ArchivioZip& operator=(const ArchivioZip&) = delete;

    // The part's bytes; nullopt when the archive has no such part. The size the archive
    // declares is checked before anything is allocated, and what inflates may not pass
    // it: no part grows past max_byte_parte, nor all of them past max_byte_cartella.
    std::optional<QByteArray> leggi(const QString& parte) const {
        const QByteArray nome = parte.toUtf8();
        const std::string detto = parte.toStdString();
        // Part names are matched without regard to case.
        const zip_int64_t indice = zip_name_locate(zip_, nome.constData(), ZIP_FL_NOCASE);
        if (indice < 0)
            return std::nullopt;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(indice), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE))
            throw Danno{"parte " + detto + " illeggibile"};
        if (st.size > max_byte_parte)
            throw Danno{"parte " + detto + " troppo grande (oltre " + mib(max_byte_parte) + ")"};
        // Written as a subtraction so it cannot overflow, since letti_ never passes the cap. For
        // example, after 200 MiB have been read, a 60 MiB part is refused (60 > 56).
        if (st.size > max_byte_cartella - letti_)
            throw Danno{"parti troppo grandi (oltre " + mib(max_byte_cartella) + " in tutto)"};
        const std::unique_ptr<zip_file_t, ChiudiParte> f(
            zip_fopen_index(zip_, static_cast<zip_uint64_t>(indice), 0));
        if (!f)
            throw Danno{"parte " + detto + " illeggibile (" + zip_strerror(zip_) + ")"};
        QByteArray dati;
        // Reserved from the checked size, never from what actually arrives.
        dati.reserve(static_cast<qsizetype>(st.size));
        char blocco[blocco_lettura];
        for (;;) {
            const zip_int64_t n = zip_fread(f.get(), blocco, sizeof blocco);
            if (n < 0)
                throw Danno{"parte " + detto + " danneggiata"};
            if (n == 0)
                break;
            // Longer than its size says: refused before it grows further.
            if (static_cast<zip_uint64_t>(n) > st.size - static_cast<zip_uint64_t>(dati.size()))
                throw Danno{"parte " + detto + " danneggiata"};
            dati.append(blocco, static_cast<qsizetype>(n));
        }
        // A part shorter than its declared size is damage too.
        if (static_cast<zip_uint64_t>(dati.size()) != st.size)
            throw Danno{"parte " + detto + " danneggiata"};
        // Only a part read whole counts toward the overall cap.
        letti_ += st.size;
        return dati;
    }

private:
    zip_t* zip_ = nullptr;
    mutable zip_uint64_t letti_ = 0; // bytes inflated so far, all parts
};

// Returns the first attribute with that local name, whatever its namespace, or an empty string
// when there is none.
QString attributo(const QXmlStreamReader& x, QStringView nome) {
    for (const auto& a : x.attributes())
        if (a.name() == nome)
            return a.value().toString();
    return {};
}

// Called after each reader loop, so a malformed part stops the read instead of giving partial
// data.
void controlla(const QXmlStreamReader& x, const QString& parte) {
    if (x.hasError())
        throw Danno{"XML non valido in " + parte.toStdString() + " (" +
                    x.errorString().toStdString() + ")"};
}

// Texts may carry characters as _xHHHH_.
QString decodifica(const QString& s) {
    if (!s.contains(QLatin1String("_x")))
        return s;
    // Each four-hex-digit code becomes one UTF-16 unit, so "a_x0041_b" becomes "aAb"; text between
    // matches is copied unchanged.
    static const QRegularExpression codice(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString r;
    qsizetype da = 0;
    auto it = codice.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        r += s.mid(da, m.capturedStart() - da);
        r += QChar(static_cast<char16_t>(m.captured(1).toUInt(nullptr, 16)));
        da = m.capturedEnd();
    }
    return r + s.mid(da);
}

// The texts of the <t> elements inside the current element, phonetic runs left out.
QString testo_ricco(QXmlStreamReader& x, QStringView fine) {
    QString r;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            // Without this skip, the phonetic run's own <t> text would be added to the result.
            if (x.name() == u"rPh")
                x.skipCurrentElement();
            else if (x.name() == u"t")
                r += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (x.isEndElement() && x.name() == fine) {
            // Stops at the end tag named fine, leaving the reader just past it for the caller's
            // loop.
            break;
        }
    }
    return decodifica(r);
}

// Resolves a relationship's target against the folder of the part that points to it.
QString risolvi(const QString& cartella, const QString& destinazione) {
    // An absolute target starts from the package root. From "xl", "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml"; from "xl/worksheets", "../styles.xml" gives "xl/styles.xml". A
    // ".." at the root is dropped.
    QStringList pezzi;
    if (!destinazione.startsWith('/'))
        pezzi = cartella.split('/', Qt::SkipEmptyParts);
    for (const auto& p : destinazione.split('/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) {
            if (!pezzi.isEmpty())
                pezzi.removeLast();
        } else if (p != QLatin1String(".")) {
            pezzi << p;
        }
    }
    return pezzi.join('/');
}

// Empty for a part at the root and for the package itself, whose name is empty.
QString cartella_di(const QString& parte) {
    const qsizetype i = parte.lastIndexOf('/');
    return i < 0 ? QString() : parte.left(i);
}

struct Relazione {
    QString tipo;
    QString destinazione; // resolved part name
};

// A part's relationships by Id, read from the .rels beside it: "xl/workbook.xml" reads
// "xl/_rels/workbook.xml.rels", and the empty name reads "_rels/.rels". A missing .rels gives an
// empty map. External targets are left out, and a repeated Id keeps the last one.
QHash<QString, Relazione> relazioni(const ArchivioZip& zip, const QString& parte) {
    const QString cartella = cartella_di(parte);
    const QString nome = (cartella.isEmpty() ? QString() : cartella + '/') + "_rels/" +
                         parte.mid(cartella.isEmpty() ? 0 : cartella.size() + 1) + ".rels";
    QHash<QString, Relazione> r;
    const auto dati = zip.leggi(nome);
    if (!dati)
        return r;
    QXmlStreamReader x(*dati);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"Relationship") {
            if (attributo(x, u"TargetMode") == QLatin1String("External"))
                continue;
            r.insert(attributo(x, u"Id"),
                     {attributo(x, u"Type"), risolvi(cartella, attributo(x, u"Target"))});
        }
    }
    controlla(x, nome);
    return r;
}

// Once the parts that cannot be a date are removed, any d, m, y, h or s left, in either case,
// marks a date: "dd/mm/yyyy" is one, "[Red]0.00" is not.
bool codice_di_data(QString codice) {
    // Quoted texts, [..] sections (colours, locales) and escaped characters are no date part.
    static const QRegularExpression da_togliere(
        QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.|_.|\\*."));
    codice.remove(da_togliere);
    for (const QChar c : codice) {
        const QChar m = c.toLower();
        if (m == 'd' || m == 'm' || m == 'y' || m == 'h' || m == 's')
            return true;
    }
    return false;
}

// Built-in ids in these ranges show dates; any other id is a date only when the workbook defines
// it with a date code.
bool formato_di_data(int id, const QHash<int, QString>& propri) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58))
        return true;
    const auto it = propri.find(id);
    return it != propri.end() && codice_di_data(*it);
}

// For each cell style, whether it shows a date.
std::vector<bool> stili_data(const ArchivioZip& zip, const QString& parte) {
    std::vector<bool> r;
    const auto dati = zip.leggi(parte);
    if (!dati)
        return r;
    QHash<int, QString> propri;
    std::vector<int> formati;
    // xf elements count only inside cellXfs, so styles are numbered in their order there, the
    // order a cell's s attribute indexes.
    bool in_xf = false;
    QXmlStreamReader x(*dati);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt")
                propri.insert(attributo(x, u"numFmtId").toInt(), attributo(x, u"formatCode"));
            else if (x.name() == u"cellXfs")
                in_xf = true;
            else if (in_xf && x.name() == u"xf")
                formati.push_back(attributo(x, u"numFmtId").toInt());
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            in_xf = false;
        }
    }
    controlla(x, parte);
    for (const int id : formati)
        r.push_back(formato_di_data(id, propri));
    return r;
}

// One text per si element, in order, so a cell's index picks it out directly.
std::vector<QString> stringhe_condivise(const ArchivioZip& zip, const QString& parte) {
    std::vector<QString> r;
    const auto dati = zip.leggi(parte);
    if (!dati)
        return r;
    QXmlStreamReader x(*dati);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            r.push_back(testo_ricco(x, u"si"));
    }
    controlla(x, parte);
    return r;
}

// Counts days from 1899-12-30 in t's own time spec, so noon on 1900-01-01 gives 2.5.
double seriale_di(const QDateTime& t) {
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), t.timeSpec());
    return static_cast<double>(base.msecsTo(t)) / 86400000.0;
}

// Per-workbook tables shared by every sheet, held by reference to vectors owned by leggi, which
// outlive the sheet reads.
struct Contesto {
    const std::vector<QString>& stringhe;
    const std::vector<bool>& date;
    double scarto_date; // 1462 days for workbooks dated from 1904
};

// Surrounding spaces are allowed; anything else that is not a number stops the read and names the
// cell.
double numero_di(const QString& v, const std::string& dove) {
    bool ok = false;
    const double x = v.trimmed().toDouble(&ok);
    if (!ok)
        throw Danno{"numero non valido nella cella " + dove};
    return x;
}

// Chooses the value by the cell's t attribute. Without a known t the text is a number, made a date
// when its style shows one. An empty value gives nullopt, so the cell is not stored.
std::optional<Valore> valore_cella(const QString& tipo, const QString& v, const QString& in_linea,
                                   int stile, const Contesto& ctx, const std::string& dove) {
    if (tipo == u"s") {
        bool ok = false;
        const int i = v.trimmed().toInt(&ok);
        // An index outside the shared strings read is damage, not an empty text.
        if (!ok || i < 0 || static_cast<std::size_t>(i) >= ctx.stringhe.size())
            throw Danno{"testo condiviso mancante per la cella " + dove};
        return Valore::di_testo(ctx.stringhe[static_cast<std::size_t>(i)].toStdString());
    }
    if (tipo == u"inlineStr")
        return Valore::di_testo(in_linea.toStdString());
    if (tipo == u"str")
        return Valore::di_testo(decodifica(v).toStdString());
    if (tipo == u"b")
        return Valore::di_booleano(v.trimmed() == u"1" || v.trimmed() == u"true");
    if (tipo == u"e")
        return Valore::di_errore(v.trimmed().toStdString());
    // An ISO date that does not parse is kept as text.
    if (tipo == u"d") {
        const QDateTime t = QDateTime::fromString(v.trimmed(), Qt::ISODateWithMs);
        if (!t.isValid())
            return Valore::di_testo(v.toStdString());
        return Valore::di_data(seriale_di(t));
    }
    if (v.isEmpty())
        return std::nullopt; // a formula without a cached value, or a styled empty cell
    const double x = numero_di(v, dove);
    // A style outside the table counts as no date. With the 1904 base, 0 becomes 1462, the serial
    // of 1904-01-01 on the 1900 base.
    if (stile >= 0 && static_cast<std::size_t>(stile) < ctx.date.size() &&
        ctx.date[static_cast<std::size_t>(stile)])
        return Valore::di_data(x + ctx.scarto_date);
    return Valore::di_numero(x);
}

// Fills foglio.celle from one worksheet part; a later cell at the same place replaces the earlier
// one.
void leggi_foglio(const ArchivioZip& zip, const QString& parte, const Contesto& ctx,
                  FoglioLetto& foglio) {
    const auto dati = zip.leggi(parte);
    if (!dati)
        throw Danno{"manca la parte " + parte.toStdString()};
    QXmlStreamReader x(*dati);
    int riga = 0, colonna = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        // A row without r follows the previous row. colonna restarts at 0 because a cell without r
        // goes just right of the previous cell in its row.
        if (x.name() == u"row") {
            const QString r = attributo(x, u"r");
            if (r.isEmpty()) {
                ++riga;
            } else {
                bool ok = false;
                riga = r.toInt(&ok);
                if (!ok || riga < 1 || riga > formule::max_righe)
                    throw Danno{"numero di riga non valido in " + parte.toStdString()};
            }
            colonna = 0;
        } else if (x.name() == u"c") {
            const QString r = attributo(x, u"r");
            formule::Posizione p{riga, colonna + 1};
            if (!r.isEmpty()) {
                const auto q = formule::riferimento(r.toStdString());
                // Absolute references with '$' are refused in a cell's own r.
                if (!q || r.contains('$'))
                    throw Danno{"riferimento di cella non valido \"" + r.toStdString() + "\""};
                p = *q;
            }
            // This check also covers cells placed without r, such as one following a cell in the
            // last column.
            if (p.riga < 1 || p.colonna > formule::max_colonne)
                throw Danno{"cella fuori posto in " + parte.toStdString()};
            riga = p.riga;
            colonna = p.colonna;
            const QString tipo = attributo(x, u"t");
            const QString s = attributo(x, u"s");
            const int stile = s.isEmpty() ? -1 : s.toInt();
            QString v, in_linea;
            // Only v and is are kept, and f and everything else are skipped whole, so a formula
            // cell gives just its cached value.
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement()) {
                    if (x.name() == u"v")
                        v = x.readElementText(QXmlStreamReader::IncludeChildElements);
                    else if (x.name() == u"is")
                        in_linea = testo_ricco(x, u"is");
                    else
                        x.skipCurrentElement();
                } else if (x.isEndElement() && x.name() == u"c") {
                    break;
                }
            }
            controlla(x, parte);
            const std::string dove = formule::nome_colonna(p.colonna) + std::to_string(p.riga);
            if (auto valore = valore_cella(tipo, v, in_linea, stile, ctx, dove))
                foglio.celle[{p.riga, p.colonna}] = std::move(*valore);
        }
    }
    controlla(x, parte);
}

bool di_tipo(const Relazione& r, QLatin1String fine) {
    return r.tipo.endsWith(fine);
}

CartellaLetta leggi(const std::string& nome_file) {
    ArchivioZip zip(nome_file);

    // Used when the package relationships name no workbook; when several do, the last
    // officeDocument relationship wins.
    QString parte_libro = QStringLiteral("xl/workbook.xml");
    for (const auto& r : relazioni(zip, QString()))
        if (di_tipo(r, QLatin1String("/officeDocument")))
            parte_libro = r.destinazione;
    const auto libro = zip.leggi(parte_libro);
    if (!libro)
        throw Danno{"l'archivio non contiene una cartella di lavoro"};
    const auto rel = relazioni(zip, parte_libro);

    struct Voce {
        QString nome, id;
    };
    std::vector<Voce> voci;
    int attivo = 0;
    bool prima_vista = true, dal_1904 = false;
    QXmlStreamReader x(*libro);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        // The relationship id is the attribute named id that carries a namespace, so a plain id
        // attribute is not taken.
        if (x.name() == u"sheet") {
            QString id;
            for (const auto& a : x.attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                    id = a.value().toString();
            voci.push_back({attributo(x, u"name"), id});
        } else if (x.name() == u"workbookView" && prima_vista) {
            attivo = attributo(x, u"activeTab").toInt();
            prima_vista = false;
        } else if (x.name() == u"workbookPr") {
            const QString d = attributo(x, u"date1904");
            dal_1904 = d == u"1" || d == u"true";
        }
    }
    controlla(x, parte_libro);
    if (voci.empty())
        throw Danno{"la cartella di lavoro non ha fogli"};

    std::vector<QString> stringhe;
    std::vector<bool> date;
    // Both tables come from the workbook's relationships. Without them every s cell fails and no
    // style counts as a date.
    for (const auto& r : rel) {
        if (di_tipo(r, QLatin1String("/sharedStrings")))
            stringhe = stringhe_condivise(zip, r.destinazione);
        else if (di_tipo(r, QLatin1String("/styles")))
            date = stili_data(zip, r.destinazione);
    }
    const Contesto ctx{stringhe, date, dal_1904 ? 1462.0 : 0.0};

    CartellaLetta risultato;
    for (const auto& v : voci) {
        FoglioLetto foglio;
        foglio.nome = v.nome.toStdString();
        const auto it = rel.find(v.id);
        if (it == rel.end())
            throw Danno{"manca il foglio \"" + foglio.nome + "\""};
        // A sheet of another kind is kept as an empty sheet, so positions, and with them
        // activeTab, still match.
        if (di_tipo(*it, QLatin1String("/worksheet")))
            leggi_foglio(zip, it->destinazione, ctx, foglio);
        risultato.fogli.push_back(std::move(foglio));
    }
    // activeTab is 0-based; out of range gives the first sheet.
    risultato.attivo = (attivo >= 0 && attivo < static_cast<int>(voci.size())) ? attivo + 1 : 1;
    return risultato;
}

} // namespace

// Each Danno raised while reading becomes Errore, with the file's name before the reason.
CartellaLetta leggi_xlsx(const std::string& nome_file) {
    try {
        return leggi(nome_file);
    } catch (const Danno& d) {
        throw Errore("Il file \"" + nome_file +
                     "\" non è una cartella di lavoro leggibile: " + d.cosa);
    }
}

} // namespace platform
