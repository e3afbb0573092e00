/*
 * Keeps Excel workbooks in memory. Excel owns Cartella objects, each Cartella owns Foglio objects,
 * and each Foglio maps (row, column) to a cell's contents. Cella and Intervallo are light handles
 * that write through to their sheet's map, and each access first calls verifica, so nothing works
 * after Quit. Formulas are kept as text and evaluated by formule::valuta on every read, using a
 * Valutazione made for that read that caches results and catches cycles. Open picks a reader from
 * the file's first bytes and copies the cells it returns into a new workbook, while SaveAs writes
 * xlsx.
 */
#include "platform/workbooks/excel.h"

#include "platform/errors/errori.h"
#include "platform/files/file_aperto.h"
#include "platform/workbooks/xls_lettura.h"
#include "platform/workbooks/xlsx_lettura.h"
#include "platform/workbooks/xlsx_scrittura.h"

#include <QString>

#include <algorithm>
#include <set>

namespace platform {

namespace {

constexpr std::size_t max_caratteri_cella = 32767;
// Caps a single Value read of a range, checked before the matrix is allocated.
constexpr long long max_celle_intervallo = 10'000'000;
// A chain of formula references deeper than this gives no value, which bounds the recursion of
// numero_cella.
constexpr int max_profondita_formule = 200;

// Positions count from 1, so row 0 or column 0 is refused. The upper bounds come from formule.
void verifica_posizione(int riga, int colonna) {
    if (riga < 1 || riga > formule::max_righe || colonna < 1 || colonna > formule::max_colonne)
        throw Errore("La cella (riga " + std::to_string(riga) + ", colonna " +
                     std::to_string(colonna) + ") è fuori dal foglio");
}

std::string descrivi(formule::Posizione p) {
    return formule::nome_colonna(p.colonna) + std::to_string(p.riga);
}

// Every path of a formula's evaluation shares the values worked out so far
// and the cells still being worked out (a reference back to one is a cycle).
struct Valutazione {
    std::map<std::pair<int, int>, std::optional<double>> fatti;
    std::set<std::pair<int, int>> in_corso;
};

} // namespace

// --- Cella -------------------------------------------------------------------

Cella::Cella(Foglio& foglio, int riga, int colonna)
    : Value(&foglio, riga, colonna), foglio_(&foglio), riga_(riga), colonna_(colonna) {
    verifica_posizione(riga, colonna);
}

// Chooses the content by the text: an empty text deletes the cell; a text that starts with '=' and
// has more characters is a formula, so '=A1' is a formula while '=' alone is text; a text
// numero_da_testo reads as a number becomes that number; anything else stays text.
Cella::ValoreDiCella& Cella::ValoreDiCella::operator=(const std::string& testo) {
    f_->verifica();
    // Invalid UTF-8 would make the written workbook unreadable.
    const std::string pulito =
        QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())).toStdString();
    // The length is counted in UTF-16 units of the cleaned text, not in bytes.
    if (QString::fromStdString(pulito).size() > static_cast<qsizetype>(max_caratteri_cella))
        throw Errore("Un testo di più di 32767 caratteri non entra in una cella");
    const auto chiave = std::make_pair(riga_, colonna_);
    if (pulito.empty()) {
        f_->celle.erase(chiave);
        return *this;
    }
    ContenutoCella c;
    if (pulito.front() == '=' && pulito.size() > 1)
        c.formula = pulito;
    else if (const auto x = formule::numero_da_testo(pulito))
        c.valore = Valore::di_numero(*x == 0 ? 0.0 : *x); // the sheet keeps no negative zero
    else
        c.valore = Valore::di_testo(pulito);
    f_->celle[chiave] = std::move(c);
    return *this;
}

Valore Cella::ValoreDiCella::get() const {
    f_->verifica();
    // A formula that cannot be evaluated reads as the #VALORE! error value.
    return f_->valore(riga_, colonna_).value_or(Valore::di_errore("#VALORE!"));
}

Cella Celle::Item(int riga, int colonna) const {
    return foglio_->Cells(riga, colonna);
}

// --- Riferimento, Intervallo ---------------------------------------------------

Riferimento::Riferimento(const std::string& a1) {
    const auto p = formule::riferimento(a1);
    if (!p)
        throw Errore("Il riferimento \"" + a1 + "\" non indica una cella");
    posizione = *p;
}

Riferimento::Riferimento(const Cella& cella)
    : posizione{cella.riga(), cella.colonna()}, foglio(&cella.foglio()) {}

// The corners are put in order, so a range from B5 to A1 covers A1:B5, and the column-width handle
// gets the same span of columns.
Intervallo::Intervallo(Foglio& foglio, formule::Posizione da, formule::Posizione a)
    : ColumnWidth(&foglio, std::min(da.colonna, a.colonna), std::max(da.colonna, a.colonna)),
      Value(&foglio, {std::min(da.riga, a.riga), std::min(da.colonna, a.colonna)},
            {std::max(da.riga, a.riga), std::max(da.colonna, a.colonna)}),
      foglio_(&foglio), da_{std::min(da.riga, a.riga), std::min(da.colonna, a.colonna)},
      a_{std::max(da.riga, a.riga), std::max(da.colonna, a.colonna)} {
    verifica_posizione(da_.riga, da_.colonna);
    verifica_posizione(a_.riga, a_.colonna);
}

Intervallo::LarghezzaColonne& Intervallo::LarghezzaColonne::operator=(double larghezza) {
    f_->verifica();
    // The test is written as a negated range so that NaN is refused as well.
    if (!(larghezza >= 0 && larghezza <= 255))
        throw Errore("La larghezza di una colonna va da 0 a 255");
    for (int c = da_; c <= a_; ++c)
        f_->larghezze[c] = larghezza;
    return *this;
}

MatriceValori Intervallo::ValoriDiIntervallo::get() const {
    f_->verifica();
    const int righe = a_.riga - da_.riga + 1;
    const int colonne = a_.colonna - da_.colonna + 1;
    // The product is taken as long long: a whole-sheet range (over a million rows by thousands of
    // columns) would overflow int before the check.
    if (static_cast<long long>(righe) * colonne > max_celle_intervallo)
        throw Errore("L'intervallo " + descrivi(da_) + ":" + descrivi(a_) +
                     " è troppo grande per leggerlo in una volta");
    MatriceValori m(righe, colonne);
    for (int r = 1; r <= righe; ++r)
        for (int c = 1; c <= colonne; ++c)
            m(r, c) = f_->valore(da_.riga + r - 1, da_.colonna + c - 1)
                          .value_or(Valore::di_errore("#VALORE!"));
    return m;
}

// --- Foglio -------------------------------------------------------------------

Foglio::Foglio(Cartella& cartella, std::string nome)
    : Name(this, std::move(nome)), cartella_(&cartella) {}

void Foglio::verifica() const {
    cartella_->applicazione().verifica();
}

Foglio::NomeDiFoglio& Foglio::NomeDiFoglio::operator=(const std::string& nome) {
    f_->verifica();
    const QString q = QString::fromStdString(nome);
    const bool vietato = std::any_of(
        q.begin(), q.end(), [](QChar c) { return QStringLiteral(":\\/?*[]").contains(c); });
    // The length limit of 31 counts UTF-16 units.
    if (q.isEmpty() || q.size() > 31 || vietato || q.startsWith('\'') || q.endsWith('\''))
        throw Errore(
            "Il nome di foglio \"" + nome +
            "\" non è valido (da 1 a 31 caratteri, senza : \\ / ? * [ ] e senza ' ai lati)");
    // Names are compared without regard to case. The sheet being renamed is skipped, so it can
    // take another case of its own name.
    for (const auto& altro : f_->cartella().fogli)
        if (altro.get() != f_ &&
            QString::fromStdString(altro->Name.get()).compare(q, Qt::CaseInsensitive) == 0)
            throw Errore("Il nome di foglio \"" + nome + "\" è già usato da un altro foglio");
    nome_ = nome;
    return *this;
}

Cella Foglio::Cells(int riga, int colonna) {
    verifica();
    return Cella(*this, riga, colonna);
}

Intervallo Foglio::Range(const Riferimento& da, const Riferimento& a) {
    verifica();
    if ((da.foglio && da.foglio != this) || (a.foglio && a.foglio != this))
        throw Errore("Un intervallo deve stare in un solo foglio");
    return Intervallo(*this, da.posizione, a.posizione);
}

void Foglio::Activate() {
    verifica();
    auto& fogli = cartella_->fogli;
    // attivo counts from 1: the sheet at index 0 becomes active sheet 1.
    for (std::size_t i = 0; i < fogli.size(); ++i)
        if (fogli[i].get() == this)
            cartella_->attivo = static_cast<int>(i) + 1;
}

// An absent cell reads as empty and a plain cell as stored. A formula becomes a number, and
// nullopt means it had no value.
std::optional<Valore> Foglio::valore(int riga, int colonna) const {
    const auto it = celle.find({riga, colonna});
    if (it == celle.end())
        return Valore::vuoto();
    if (it->second.formula.empty())
        return it->second.valore;
    if (const auto x = valore_formula(riga, colonna))
        return Valore::di_numero(*x);
    return std::nullopt;
}

namespace {

// Empty counts as 0, booleans and dates as their stored number, text only when it parses as a
// number; an error gives no value.
std::optional<double> come_numero(const Valore& v) {
    switch (v.tipo) {
    case Valore::Tipo::Vuoto:
        return 0.0;
    case Valore::Tipo::Numero:
    case Valore::Tipo::Booleano:
    case Valore::Tipo::Data:
        return v.numero;
    case Valore::Tipo::Testo:
        return formule::numero_da_testo(v.testo);
    case Valore::Tipo::Errore:
        break;
    }
    return std::nullopt;
}

std::optional<double> numero_cella(const Foglio& f, formule::Posizione p, Valutazione& stato,
                                   int profondita) {
    const auto chiave = std::make_pair(p.riga, p.colonna);
    const auto it = f.celle.find(chiave);
    // A referenced cell that holds nothing counts as 0.
    if (it == f.celle.end())
        return 0.0;
    if (it->second.formula.empty())
        return come_numero(it->second.valore);
    if (const auto fatto = stato.fatti.find(chiave); fatto != stato.fatti.end())
        return fatto->second;
    // A cell already in in_corso is a reference back into its own evaluation. For example, with A1
    // '=B1' and B1 '=A1', evaluating A1 inserts A1, then B1, then meets A1 again and gets nullopt.
    // Going past the depth limit gives nullopt too.
    if (profondita > max_profondita_formule || !stato.in_corso.insert(chiave).second)
        return std::nullopt;
    const auto x = formule::valuta(it->second.formula, [&](formule::Posizione q) {
        return numero_cella(f, q, stato, profondita + 1);
    });
    stato.in_corso.erase(chiave);
    // Failures are cached too, so each formula is evaluated at most once per read, however many
    // cells refer to it.
    stato.fatti[chiave] = x;
    return x;
}

} // namespace

std::optional<double> Foglio::valore_formula(int riga, int colonna) const {
    const auto it = celle.find({riga, colonna});
    if (it == celle.end() || it->second.formula.empty())
        return std::nullopt;
    // A new Valutazione for every read: nothing is cached between reads, so each read sees the
    // latest cell contents.
    Valutazione stato;
    return numero_cella(*this, {riga, colonna}, stato, 0);
}

// --- Fogli, Cartella -------------------------------------------------------------

Foglio& Fogli::Add() {
    cartella_->applicazione().verifica();
    auto& fogli = cartella_->fogli;
    // The new sheet goes in front of the active one and becomes active. With attivo 2 it is
    // inserted at index 1, and Activate sets attivo back to 2.
    const auto posto = fogli.begin() + (cartella_->attivo - 1);
    auto nuovo = std::make_unique<Foglio>(*cartella_, cartella_->nuovo_nome());
    Foglio& f = *nuovo;
    fogli.insert(posto, std::move(nuovo));
    f.Activate();
    return f;
}

int Fogli::Count() const {
    cartella_->applicazione().verifica();
    return static_cast<int>(cartella_->fogli.size());
}

Foglio& Fogli::operator()(int indice) const {
    return cartella_->WorkSheets(indice);
}

Cartella::Cartella(Excel& applicazione, int n) : applicazione_(&applicazione) {
    for (int i = 0; i < n; ++i)
        fogli.push_back(std::make_unique<Foglio>(*this, nuovo_nome()));
}

std::string Cartella::nuovo_nome() const {
    // Takes the first FoglioN not used in any case; with Foglio1 and Foglio3 present it returns
    // Foglio2.
    for (int k = 1;; ++k) {
        const QString nome = QStringLiteral("Foglio%1").arg(k);
        const bool usato = std::any_of(fogli.begin(), fogli.end(), [&](const auto& f) {
            return QString::fromStdString(f->Name.get()).compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (!usato)
            return nome.toStdString();
    }
}

Foglio& Cartella::WorkSheets(int indice) {
    applicazione_->verifica();
    // indice counts from 1, as the sheets are numbered.
    if (indice < 1 || indice > static_cast<int>(fogli.size()))
        throw Errore("Il foglio " + std::to_string(indice) + " non esiste");
    return *fogli[static_cast<std::size_t>(indice - 1)];
}

Foglio& Cartella::ActiveSheet() {
    return WorkSheets(attivo);
}

void Cartella::SaveAs(const std::string& nome) {
    applicazione_->verifica();
    scrivi_xlsx(*this, nome);
    // nome_file changes only after scrivi_xlsx returns, so a failed write keeps the earlier name.
    nome_file = nome;
}

// --- Cartelle, Excel ---------------------------------------------------------------

Cartella& Cartelle::Add(std::int16_t) {
    excel_->verifica();
    // The argument is not used. Each new workbook has one sheet and becomes the active one.
    excel_->cartelle_.push_back(std::make_unique<Cartella>(*excel_, 1));
    excel_->attiva_ = static_cast<int>(excel_->cartelle_.size());
    return *excel_->cartelle_.back();
}

namespace {

enum class Formato { Xlsx, Xls, Altro };

Formato formato_di(FileAperto& f, const std::string& nome) {
    QByteArray inizio;
    try {
        // Only 8 bytes are read. Xlsx needs just its 4-byte prefix to match, while xls must match
        // all 8 bytes.
        inizio = QByteArray::fromStdString(f.leggi(8));
    } catch (const ErroreIO& e) {
        throw Errore("Impossibile aprire il file \"" + nome + "\": " + e.what());
    }
    if (inizio.startsWith(QByteArray("PK\x03\x04", 4)))
        return Formato::Xlsx;
    if (inizio == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return Formato::Xls;
    return Formato::Altro;
}

} // namespace

Cartella& Cartelle::Open(const std::string& nome) {
    return Open(nome, ZonaLettura{});
}

Cartella& Cartelle::Open(const std::string& nome, const ZonaLettura& zona) {
    excel_->verifica();
    // The one open of the file: the readers work on this descriptor.
    FileAperto file = FileAperto::per_leggere(nome);
    // Code 2 gets its own not-found message. Any other nonzero code is reported only after the
    // folder and special-file checks.
    if (file.codice() == 2)
        throw Errore("Impossibile trovare il file \"" + nome + "\"");
    if (file.cartella())
        throw Errore("\"" + nome + "\" è una cartella, non un file");
    // A FIFO or a device would block the reading or never end it.
    if (file.non_ordinario())
        throw Errore("\"" + nome + "\" non è un file regolare");
    if (file.codice() != 0)
        throw Errore("Impossibile aprire il file \"" + nome +
                     "\": " + ErroreIO::messaggio(file.codice()));
    CartellaLetta letta;
    switch (formato_di(file, nome)) {
    case Formato::Xlsx:
        letta = leggi_xlsx(file, nome, zona);
        break;
    case Formato::Xls:
        letta = leggi_xls(file, nome, zona);
        break;
    case Formato::Altro:
        throw Errore("Il file \"" + nome + "\" non è una cartella di lavoro di Excel");
    }
    if (letta.fogli.empty())
        throw Errore("La cartella di lavoro \"" + nome + "\" non ha fogli di lavoro");

    // Built with no sheets, then filled from the reader's result. Only values are copied into the
    // cells.
    auto cartella = std::make_unique<Cartella>(*excel_, 0);
    for (auto& f : letta.fogli) {
        auto foglio = std::make_unique<Foglio>(*cartella, f.nome);
        for (auto& [posizione, valore] : f.celle)
            foglio->celle[posizione].valore = std::move(valore);
        cartella->fogli.push_back(std::move(foglio));
    }
    // The reader's active index is clamped to the sheets read, so an index out of range falls to
    // the first or last sheet.
    cartella->attivo = std::clamp(letta.attivo, 1, static_cast<int>(cartella->fogli.size()));
    cartella->nome_file = nome;
    excel_->cartelle_.push_back(std::move(cartella));
    excel_->attiva_ = static_cast<int>(excel_->cartelle_.size());
    return *excel_->cartelle_.back();
}

int Cartelle::Count() const {
    excel_->verifica();
    return static_cast<int>(excel_->cartelle_.size());
}

Cartella& Cartelle::operator()(int indice) const {
    return excel_->Workbooks(indice);
}

Excel::~Excel() {
    Quit();
}

void Excel::verifica() const {
    if (chiusa_)
        throw Errore("Excel è già stato chiuso");
}

Cartella& Excel::Workbooks(int indice) {
    verifica();
    if (indice < 1 || indice > static_cast<int>(cartelle_.size()))
        throw Errore("La cartella di lavoro " + std::to_string(indice) + " non esiste");
    return *cartelle_[static_cast<std::size_t>(indice - 1)];
}

Cartella& Excel::ActiveWorkBook() {
    verifica();
    // attiva_ stays 0 until a workbook is added or opened.
    if (attiva_ == 0)
        throw Errore("Nessuna cartella di lavoro è aperta");
    return Workbooks(attiva_);
}

Foglio& Excel::ActiveSheet() {
    return ActiveWorkBook().ActiveSheet();
}

Intervallo Excel::Selection() {
    Foglio& f = ActiveSheet();
    return Intervallo(f, f.selezione_da, f.selezione_a);
}

Cella Excel::Cells(int riga, int colonna) {
    return ActiveSheet().Cells(riga, colonna);
}

Celle Excel::Cells() {
    return ActiveSheet().Cells();
}

Intervallo Excel::Range(const Riferimento& da, const Riferimento& a) {
    return ActiveSheet().Range(da, a);
}

void Excel::Quit() {
    // Only marks the application closed: the workbooks stay in memory, but every later call that
    // goes through verifica throws.
    chiusa_ = true;
}

} // namespace platform
