/*
 * Reads an Office Open XML workbook from its zip archive in a fixed order. The package
 * relationships lead to the workbook part, and that part's own relationships and sheet list lead
 * to the shared strings, styles and worksheet parts. All those parts are booked against the
 * archive's byte total before any of them inflates. The styles become one date flag per cell
 * style, each sheet is streamed keeping only the cells of the zone, and only then are the shared
 * strings read, limited to the indices those cells ask for. The kept cells are typed into values
 * with date styles and the 1904 calendar applied, and any Danno raised on the way becomes an
 * Errore naming the file.
 */
#include "platform/workbooks/xlsx_lettura.h"

#include "platform/errors/errori.h"
#include "platform/workbooks/excel_formule.h"
#include "platform/workbooks/xlsx_parte.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

using xlsx::ArchivioZip;
using xlsx::Danno;
using xlsx::LettoreParte;

// A cell of Excel holds no more characters than this; a longer text is cut.
constexpr qsizetype max_caratteri_cella = 32767;
// Far more sheets than a workbook has in practice.
constexpr std::size_t max_fogli = 1000;

// Matches the local name only, whatever its namespace prefix, so r:id and id both match "id"; an
// absent attribute and an empty one both give an empty string.
QString attributo(const QXmlStreamReader& x, QStringView nome) {
    for (const auto& a : x.attributes())
        if (a.name() == nome)
            return a.value().toString();
    return {};
}

// Texts may carry characters as _xHHHH_.
QString decodifica(const QString& s) {
    // A text with no _x cannot hold a code and is returned as it is.
    if (!s.contains(QLatin1String("_x")))
        return s;
    static const QRegularExpression codice(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString r;
    qsizetype da = 0;
    // Copies the text between matches and replaces each code by one UTF-16 unit: "a_x000D_b"
    // becomes a, a carriage return, b.
    auto it = codice.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        r += s.mid(da, m.capturedStart() - da);
        r += QChar(static_cast<char16_t>(m.captured(1).toUInt(nullptr, 16)));
        da = m.capturedEnd();
    }
    return r + s.mid(da);
}

// At the start of a rich text (<si>, <is>): the texts of its <t> elements, phonetic runs
// left out; moves past its end. Nothing is kept when tieni is false.
QString testo_ricco(LettoreParte& p, bool tieni) {
    // The depth just outside the opening element: the loop ends when that element's end brings the
    // depth back to it.
    const int fuori = p.profondita() - 1;
    QString r;
    while (p.profondita() > fuori && p.avanti()) {
        const QXmlStreamReader& x = p.x();
        if (!x.isStartElement())
            continue;
        // Phonetic runs hold their own <t> children, which this loop would otherwise add, so they
        // are skipped whole; once the limit is reached further <t> runs are skipped too, so the
        // result never passes max_caratteri_cella.
        if (x.name() == u"rPh" || (x.name() == u"t" && (!tieni || r.size() >= max_caratteri_cella)))
            p.salta();
        else if (x.name() == u"t")
            r += p.testo(max_caratteri_cella - r.size());
    }
    // Decoding runs on the joined text, so a code split across two <t> runs is still recognized.
    return decodifica(r);
}

// Resolves a relationship's target against the folder of the part that points to it.
QString risolvi(const QString& cartella, const QString& destinazione) {
    // A relative target starts from the source folder and an absolute one from the package root.
    // With cartella "xl", "worksheets/sheet1.xml" gives xl/worksheets/sheet1.xml,
    // "../docProps/app.xml" gives docProps/app.xml and "/xl/styles.xml" gives xl/styles.xml.
    QStringList pezzi;
    if (!destinazione.startsWith('/'))
        pezzi = cartella.split('/', Qt::SkipEmptyParts);
    for (const auto& p : destinazione.split('/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) {
            // A .. above the root is dropped rather than refused.
            if (!pezzi.isEmpty())
                pezzi.removeLast();
        } else if (p != QLatin1String(".")) {
            pezzi << p;
        }
    }
    return pezzi.join('/');
}

QString cartella_di(const QString& parte) {
    const qsizetype i = parte.lastIndexOf('/');
    // A part at the root has an empty folder.
    return i < 0 ? QString() : parte.left(i);
}

// A small part read at once, booked against the workbook's total.
std::optional<ArchivioZip::Voce> prenota(ArchivioZip& zip, const QString& parte) {
    auto v = zip.voce(parte);
    // Booking the declared size here makes even small parts count toward max_byte_cartella; voce
    // has already refused any part over max_byte_parte.
    if (v)
        zip.riserva(v->dimensione);
    return v;
}

struct Relazione {
    QString tipo;
    QString destinazione; // resolved part name
};

// The relationships file sits in a _rels folder beside the part: xl/workbook.xml gives
// xl/_rels/workbook.xml.rels, and the empty name of the package gives _rels/.rels. A missing file
// means no relationships; the result is keyed by Id, and a repeated Id keeps the last one read.
QHash<QString, Relazione> relazioni(ArchivioZip& zip, const QString& parte) {
    const QString cartella = cartella_di(parte);
    const QString nome = (cartella.isEmpty() ? QString() : cartella + '/') + "_rels/" +
                         parte.mid(cartella.isEmpty() ? 0 : cartella.size() + 1) + ".rels";
    QHash<QString, Relazione> r;
    const auto voce = prenota(zip, nome);
    if (!voce)
        return r;
    LettoreParte p(zip, *voce);
    while (p.avanti()) {
        const QXmlStreamReader& x = p.x();
        if (x.isStartElement() && x.name() == u"Relationship") {
            if (attributo(x, u"TargetMode") == QLatin1String("External"))
                continue;
            // Bounded like the archive's entries, so one relationships file cannot grow the table
            // without end.
            if (r.size() >= static_cast<qsizetype>(xlsx::max_voci))
                throw Danno{"troppe relazioni in " + nome.toStdString()};
            r.insert(attributo(x, u"Id"),
                     {attributo(x, u"Type"), risolvi(cartella, attributo(x, u"Target"))});
        }
    }
    return r;
}

bool codice_di_data(QString codice) {
    // Quoted texts, [..] sections (colours, locales) and escaped characters are no date part.
    static const QRegularExpression da_togliere(
        QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.|_.|\\*."));
    // After removal, [Red]0 leaves 0 and is a number, while [h]:mm leaves :mm and is a date; any
    // d, m, y, h or s in either case counts as a date part.
    codice.remove(da_togliere);
    for (const QChar c : codice) {
        const QChar m = c.toLower();
        if (m == 'd' || m == 'm' || m == 'y' || m == 'h' || m == 's')
            return true;
    }
    return false;
}

bool formato_di_data(int id, const QHash<int, QString>& propri) {
    // Built-in ids in these ranges are dates with no code to look at, even when a numFmt redefines
    // them; any other id is a date only when its own formatCode is.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58))
        return true;
    const auto it = propri.find(id);
    return it != propri.end() && codice_di_data(*it);
}

// For each cell style, whether it shows a date.
std::vector<bool> stili_data(ArchivioZip& zip, const ArchivioZip::Voce& voce) {
    QHash<int, QString> propri;
    std::vector<int> formati;
    // Only the xf elements inside cellXfs count: a cell's s attribute indexes this list, so the xf
    // elements of cellStyleXfs must not shift it.
    bool in_xf = false;
    LettoreParte p(zip, voce);
    while (p.avanti()) {
        const QXmlStreamReader& x = p.x();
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
    // Position i answers for the cell style s="i"; a non-numeric numFmtId reads as id 0.
    std::vector<bool> r;
    for (const int id : formati)
        r.push_back(formato_di_data(id, propri));
    return r;
}

// The shared strings whose indices are asked for, and no other: a table of any size
// costs only the texts of the cells kept.
QHash<int, QString> stringhe_condivise(ArchivioZip& zip, const ArchivioZip::Voce& voce,
                                       const std::vector<int>& chieste) {
    QHash<int, QString> r;
    // No cell asks for a shared string, so the part is not even opened.
    if (chieste.empty())
        return r;
    const int ultima = chieste.back(); // chieste is sorted
    std::size_t prossima = 0;
    int indice = -1;
    LettoreParte p(zip, voce);
    while (p.avanti()) {
        const QXmlStreamReader& x = p.x();
        if (!x.isStartElement() || x.name() != u"si")
            continue;
        ++indice;
        // Requested indices are taken in order, one step per match: with chieste {2, 5}, entries
        // 0, 1, 3 and 4 are read through but dropped, 2 and 5 are kept, and the loop breaks right
        // after 5.
        const bool tieni = prossima < chieste.size() && chieste[prossima] == indice;
        // Called even for an entry not kept, to move the reader past it.
        const QString testo = testo_ricco(p, tieni);
        if (tieni) {
            r.insert(indice, testo);
            ++prossima;
        }
        // Entries after the last one asked for are never inflated; an index beyond the table's end
        // is simply absent, and valore_cella refuses its cell.
        if (indice >= ultima)
            break;
    }
    return r;
}

double seriale_di(const QDateTime& t) {
    // Counts days from 1899-12-30 in the value's own time spec, so no zone shift enters:
    // 1900-01-01T12:00 gives 2.5.
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0), t.timeSpec());
    return static_cast<double>(base.msecsTo(t)) / 86400000.0;
}

double numero_di(const QString& v, const std::string& dove) {
    bool ok = false;
    // Surrounding spaces are allowed; anything else that is not a number makes the cell damaged
    // rather than a text.
    const double x = v.trimmed().toDouble(&ok);
    if (!ok)
        throw Danno{"numero non valido nella cella " + dove};
    return x;
}

// A cell kept, as the sheet gives it; a shared string is resolved once the sheet is read.
struct CellaLetta {
    int riga = 0, colonna = 0;
    QString tipo, v, in_linea;
    // -1 when the cell has no s attribute; valore_cella then never treats it as a date.
    int stile = -1;
    int condivisa = -1; // index of its shared string, for type "s"
};

std::string dove_di(const CellaLetta& c) {
    return formule::nome_colonna(c.colonna) + std::to_string(c.riga);
}

// Shared by every cell of the reading; it holds references, so the strings and date flags must
// outlive componi.
struct Contesto {
    const QHash<int, QString>& stringhe;
    const std::vector<bool>& date;
    double scarto_date; // 1462 days for workbooks dated from 1904
};

std::optional<Valore> valore_cella(const CellaLetta& c, const Contesto& ctx) {
    const QString& tipo = c.tipo;
    const QString& v = c.v;
    // Dispatch on the t attribute; n, no type or any other type falls through to the numeric path
    // at the end.
    if (tipo == u"s") {
        const auto it = ctx.stringhe.find(c.condivisa);
        if (it == ctx.stringhe.end())
            throw Danno{"testo condiviso mancante per la cella " + dove_di(c)};
        return Valore::di_testo(it->toStdString());
    }
    if (tipo == u"inlineStr")
        return Valore::di_testo(c.in_linea.toStdString());
    if (tipo == u"str")
        return Valore::di_testo(decodifica(v).toStdString());
    if (tipo == u"b")
        return Valore::di_booleano(v.trimmed() == u"1" || v.trimmed() == u"true");
    if (tipo == u"e")
        return Valore::di_errore(v.trimmed().toStdString());
    if (tipo == u"d") {
        // An ISO date-time becomes a serial; text that fails to parse is kept as it stands rather
        // than refused.
        const QDateTime t = QDateTime::fromString(v.trimmed(), Qt::ISODateWithMs);
        if (!t.isValid())
            return Valore::di_testo(v.toStdString());
        return Valore::di_data(seriale_di(t));
    }
    if (v.isEmpty())
        return std::nullopt; // a formula without a cached value, or a styled empty cell
    const double x = numero_di(v, dove_di(c));
    // No style, or a style index outside the date table, gives a plain number; in a 1904 workbook
    // the serial is moved onto the 1900 count, so 0 becomes 1462.
    if (c.stile >= 0 && static_cast<std::size_t>(c.stile) < ctx.date.size() &&
        ctx.date[static_cast<std::size_t>(c.stile)])
        return Valore::di_data(x + ctx.scarto_date);
    return Valore::di_numero(x);
}

// At the start of a <c>: its value and inline text, when the cell is kept; moves past
// its end.
void leggi_cella(LettoreParte& p, bool tieni, CellaLetta& cella) {
    // Same depth rule as testo_ricco: the loop stops at the end of the <c> element.
    const int fuori = p.profondita() - 1;
    while (p.profondita() > fuori && p.avanti()) {
        const QXmlStreamReader& x = p.x();
        if (!x.isStartElement())
            continue;
        // Only v and is are read, and only for a kept cell; f and any other child, and all
        // children of a cell outside the zone, are skipped whole.
        if (tieni && x.name() == u"v")
            cella.v = p.testo(max_caratteri_cella);
        else if (tieni && x.name() == u"is")
            cella.in_linea = testo_ricco(p, true);
        else
            p.salta();
    }
}

// The cells of a sheet inside the zone. Rows come in order, so the reading stops at the
// first row below the zone.
void leggi_foglio(ArchivioZip& zip, const ArchivioZip::Voce& voce, const ZonaLettura& zona,
                  std::vector<CellaLetta>& celle) {
    const std::string parte = voce.nome.toStdString();
    LettoreParte p(zip, voce);
    // The running position: a row without r follows the last one, and a cell without r is the next
    // column of the current row, so <row r="3"> followed by two bare <c> gives A3 and B3.
    int riga = 0, colonna = 0;
    while (p.avanti()) {
        const QXmlStreamReader& x = p.x();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"row") {
            const QString r = attributo(x, u"r");
            if (r.isEmpty()) {
                ++riga;
            } else {
                bool ok = false;
                riga = r.toInt(&ok);
                // Row numbers are checked against the sheet's limit before they are compared with
                // the zone.
                if (!ok || riga < 1 || riga > formule::max_righe)
                    throw Danno{"numero di riga non valido in " + parte};
            }
            colonna = 0;
            // Rows are taken as ascending, so the first row past the zone's last row ends the
            // whole sheet and the rest of the part is never inflated.
            if (riga > zona.riga_a)
                return;
        } else if (x.name() == u"c") {
            const QString r = attributo(x, u"r");
            formule::Posizione pos{riga, colonna + 1};
            if (!r.isEmpty()) {
                const auto q = formule::riferimento(r.toStdString());
                // An explicit reference wins over the running position, row included; an absolute
                // form such as $A$1 is refused.
                if (!q || r.contains('$'))
                    throw Danno{"riferimento di cella non valido \"" + r.toStdString() + "\""};
                pos = *q;
            }
            if (pos.riga < 1 || pos.colonna > formule::max_colonne)
                throw Danno{"cella fuori posto in " + parte};
            // The running position moves for cells not kept too, so the bare cells after them are
            // still placed right.
            riga = pos.riga;
            colonna = pos.colonna;
            const bool tieni = zona.tiene(pos.riga, pos.colonna);
            CellaLetta cella;
            if (tieni) {
                cella.riga = pos.riga;
                cella.colonna = pos.colonna;
                cella.tipo = attributo(x, u"t");
                const QString s = attributo(x, u"s");
                cella.stile = s.isEmpty() ? -1 : s.toInt();
            }
            // Called kept or not, to consume the cell's children.
            leggi_cella(p, tieni, cella);
            if (!tieni)
                continue;
            if (cella.tipo == u"s") {
                bool ok = false;
                // A shared-string cell must hold a non-negative integer index; the text itself is
                // resolved only after all sheets are read.
                cella.condivisa = cella.v.trimmed().toInt(&ok);
                if (!ok || cella.condivisa < 0)
                    throw Danno{"testo condiviso mancante per la cella " + dove_di(cella)};
            }
            celle.push_back(std::move(cella));
        }
    }
}

bool di_tipo(const Relazione& r, QLatin1String fine) {
    return r.tipo.endsWith(fine);
}

// The workbook part, found through the package's relationships.
ArchivioZip::Voce parte_libro(ArchivioZip& zip) {
    // Fallback name when the package relationships name no officeDocument part; when several do,
    // the last one the hash yields wins.
    QString nome = QStringLiteral("xl/workbook.xml");
    for (const auto& r : relazioni(zip, QString()))
        if (di_tipo(r, QLatin1String("/officeDocument")))
            nome = r.destinazione;
    const auto voce = prenota(zip, nome);
    if (!voce)
        throw Danno{"l'archivio non contiene una cartella di lavoro"};
    return *voce;
}

struct Libro {
    struct Foglio {
        QString nome, id;
    };
    std::vector<Foglio> fogli;
    int attivo = 0;
    bool dal_1904 = false;
};

// The sheets the workbook lists, which of them is active, and its calendar.
Libro leggi_libro(ArchivioZip& zip, const ArchivioZip::Voce& voce) {
    Libro libro;
    // Only the first workbookView gives the active sheet.
    bool prima_vista = true;
    LettoreParte p(zip, voce);
    while (p.avanti()) {
        const QXmlStreamReader& x = p.x();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"sheet") {
            if (libro.fogli.size() == max_fogli)
                throw Danno{"la cartella di lavoro ha più di " + std::to_string(max_fogli) +
                            " fogli"};
            QString id;
            // The sheet's relationship Id is its namespaced id attribute; attributo matches by
            // local name and could not tell it from a plain id.
            for (const auto& a : x.attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                    id = a.value().toString();
            libro.fogli.push_back({attributo(x, u"name"), id});
        } else if (x.name() == u"workbookView" && prima_vista) {
            // A missing or non-numeric activeTab reads as 0, and an out-of-range one is reset to 0
            // below.
            libro.attivo = attributo(x, u"activeTab").toInt();
            prima_vista = false;
        } else if (x.name() == u"workbookPr") {
            const QString d = attributo(x, u"date1904");
            libro.dal_1904 = d == u"1" || d == u"true";
        }
    }
    if (libro.fogli.empty())
        throw Danno{"la cartella di lavoro non ha fogli"};
    if (libro.attivo < 0 || libro.attivo >= static_cast<int>(libro.fogli.size()))
        libro.attivo = 0;
    return libro;
}

struct PartiDaLeggere {
    std::optional<ArchivioZip::Voce> stringhe, stili;
    std::vector<std::optional<ArchivioZip::Voce>> fogli; // one for each sheet; none when skipped
};

// The parts still to read, every one of them booked before any of it inflates.
PartiDaLeggere prenota_parti(ArchivioZip& zip, const QHash<QString, Relazione>& rel,
                             const Libro& libro, const ZonaLettura& zona) {
    // The strings and styles parts are looked up without booking, since their sizes go into the
    // single reservation below.
    PartiDaLeggere parti;
    for (const auto& r : rel) {
        if (di_tipo(r, QLatin1String("/sharedStrings")))
            parti.stringhe = zip.voce(r.destinazione);
        else if (di_tipo(r, QLatin1String("/styles")))
            parti.stili = zip.voce(r.destinazione);
    }
    parti.fogli.resize(libro.fogli.size());
    std::uint64_t da_leggere = (parti.stringhe ? parti.stringhe->dimensione : 0) +
                               (parti.stili ? parti.stili->dimensione : 0);
    for (std::size_t i = 0; i < libro.fogli.size(); ++i) {
        // Skipped sheets, and relationships that are not worksheets such as a chartsheet, leave
        // their slot empty; the sheet still appears in the result, with no cells.
        if (zona.solo_attivo && static_cast<int>(i) != libro.attivo)
            continue;
        // Only sheets that would be read must have a relationship; a missing one is refused.
        const auto it = rel.find(libro.fogli[i].id);
        if (it == rel.end())
            throw Danno{"manca il foglio \"" + libro.fogli[i].nome.toStdString() + "\""};
        if (!di_tipo(*it, QLatin1String("/worksheet")))
            continue;
        auto& foglio = parti.fogli[i];
        foglio = zip.voce(it->destinazione);
        if (!foglio)
            throw Danno{"manca la parte " + it->destinazione.toStdString()};
        // Below the per-part bound, the sum cannot wrap.
        da_leggere += foglio->dimensione;
        // Once the sum passes the total, adding more sheets is pointless: riserva below refuses it
        // anyway, since the bound minus what is already booked is smaller still.
        if (da_leggere > xlsx::max_byte_cartella)
            break;
    }
    // One booking for all of them, so an oversized set is refused before any part inflates.
    zip.riserva(da_leggere);
    return parti;
}

// The cells of the zone, sheet by sheet, and the shared strings they ask for.
struct CelleLette {
    std::vector<std::vector<CellaLetta>> fogli;
    QHash<int, QString> stringhe;
};

CelleLette leggi_celle(ArchivioZip& zip, const PartiDaLeggere& parti,
                       const ZonaLettura& zona) {
    CelleLette r;
    // One cell list per listed sheet, empty for those not read, so indices stay aligned with
    // libro.fogli.
    r.fogli.resize(parti.fogli.size());
    std::vector<int> chieste;
    for (std::size_t i = 0; i < parti.fogli.size(); ++i) {
        if (!parti.fogli[i])
            continue;
        leggi_foglio(zip, *parti.fogli[i], zona, r.fogli[i]);
        for (const auto& c : r.fogli[i])
            if (c.tipo == u"s")
                chieste.push_back(c.condivisa);
    }
    // Sorted and without duplicates, as stringhe_condivise needs: it advances through chieste one
    // match at a time, so a repeated index would stall it and lose every later one.
    std::sort(chieste.begin(), chieste.end());
    chieste.erase(std::unique(chieste.begin(), chieste.end()), chieste.end());
    // Without a shared strings part the table stays empty, and any s cell is refused in
    // valore_cella.
    if (parti.stringhe)
        r.stringhe = stringhe_condivise(zip, *parti.stringhe, chieste);
    return r;
}

CartellaLetta componi(const Libro& libro, const CelleLette& celle, const Contesto& ctx) {
    CartellaLetta risultato;
    for (std::size_t i = 0; i < libro.fogli.size(); ++i) {
        FoglioLetto foglio;
        foglio.nome = libro.fogli[i].nome.toStdString();
        // A cell without a value adds nothing; a cell given twice keeps the later one.
        for (const auto& c : celle.fogli[i])
            if (auto valore = valore_cella(c, ctx))
                foglio.celle[{c.riga, c.colonna}] = std::move(*valore);
        risultato.fogli.push_back(std::move(foglio));
    }
    // From the 0-based activeTab to a 1-based number: the first sheet gives 1.
    risultato.attivo = libro.attivo + 1;
    return risultato;
}

CartellaLetta leggi(FileAperto& file, const ZonaLettura& zona) {
    // The archive takes over the file's descriptor and must live through the whole reading, since
    // each part reader keeps a reference to it.
    ArchivioZip zip(file);
    const ArchivioZip::Voce voce_libro = parte_libro(zip);
    const auto rel = relazioni(zip, voce_libro.nome);
    const Libro libro = leggi_libro(zip, voce_libro);
    const PartiDaLeggere parti = prenota_parti(zip, rel, libro, zona);
    const std::vector<bool> date =
        parti.stili ? stili_data(zip, *parti.stili) : std::vector<bool>{};
    // Cells before texts: the sheets decide which shared strings are worth keeping.
    const CelleLette celle = leggi_celle(zip, parti, zona);
    return componi(libro, celle, {celle.stringhe, date, libro.dal_1904 ? 1462.0 : 0.0});
}

} // namespace

CartellaLetta leggi_xlsx(FileAperto& file, const std::string& nome_file, const ZonaLettura& zona) {
    // Only Danno is rewritten into an Errore naming the file; other exceptions pass through as
    // they are.
    try {
        return leggi(file, zona);
    } catch (const Danno& d) {
        throw Errore("Il file \"" + nome_file +
                     "\" non è una cartella di lavoro leggibile: " + d.cosa);
    }
}

} // namespace platform
