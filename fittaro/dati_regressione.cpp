/*
 * Holds the regression data set, the point arrays valori_x/y/z/w and the current kind, degree,
 * count, file name and temperature bounds. It moves points between the arrays, the point grid and
 * the data-set file. punti_da_griglia and punti_in_griglia carry points between the grid and the
 * arrays. conta_punti ends the set at the first point whose X and Y are both 0. scrivi_dati and
 * leggi_dati write and read the data-set file, taking the degree, kind and temperatures from or
 * giving them to the main window Form2, which must exist. leggi_dati recounts the points and sorts
 * them by X through ordina_punti, which uses the data set's own point arrays as scratch space.
 * EsameFileDati and e_file_dati judge whether a text has the data-set file's shape, and
 * leggi_terne reads free-format triples.
 */
#include "fittaro/dati_regressione.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/immissione_dati.h"
#include "platform/errors/errori.h"
#include "platform/files/testo_file.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/campi.h"
#include "platform/windows/griglia.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/spin_edit.h"
#include "shared/WGEN.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace REGR_pas {

Tdati_regressione dati_regressione;
Tvettore_dati valori_x, valori_y, valori_z, valori_w;
std::uint16_t tipo_corrente = 0;
std::uint16_t grado_corrente = 0;
std::uint16_t npunti_corrente = 0;
std::string nome_file;
double t_iniziale = 0, t_finale = 0;

namespace {

// The point grid: a store of texts that exists whether or not its window was shown.
platform::TStringGrid& griglia()
{
    // The grid is created on demand, so the point functions work before its window was ever shown.
    if (!immissione_dati::griglia_input)
        immissione_dati::crea_griglia_input();
    return *immissione_dati::griglia_input->StringGrid1;
}

TForm2& finestra()
{
    // Every function that needs the main window fails here with ErroreInterno while Form2 is null.
    if (!Form2)
        throw platform::ErroreInterno("la finestra principale non esiste");
    return *Form2;
}

// A number of the data-set file as the runtime reads it; a line that does not convert
// gives the runtime's value for it (0 for an empty line or "x").
double leggi_numero(platform::FileTestoLettura& f)
{
    double v = 0;
    int codice = 0;
    platform::Val(f.leggi_riga(), v, codice);
    return v;
}

// Truncated toward zero, low 8 bits (0 for a value no integer can hold).
std::uint8_t byte_basso(double v)
{
    // 300.7 truncates to 300, whose low byte is 44; -1 gives 255 through the two's-complement
    // cast. NaN fails the test below and gives 0.
    const double t = std::trunc(v);
    if (!(std::fabs(t) < 9.2e18))
        return 0;
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(t)) & 0xFFu);
}

// The scan runs from point 1 up to dati_regressione.npunti; with a count of 0 or 1 the result is
// v[1].
double massimo(const Tvettore_dati& v)
{
    double m = v[1];
    for (int i = 2; i <= dati_regressione.npunti; ++i)
        if (v[i] > m)
            m = v[i];
    return m;
}

double minimo(const Tvettore_dati& v)
{
    double m = v[1];
    for (int i = 2; i <= dati_regressione.npunti; ++i)
        if (v[i] < m)
            m = v[i];
    return m;
}

// Blank, comma and semicolon all separate fields, so a comma can never serve as a decimal point in
// leggi_terne.
bool separa(char c) { return c == ' ' || c == ',' || c == ';'; }

} // namespace

double numero_edit(const std::string& testo)
{
    double v = 0;
    if (!platform::numero_digitato(testo, v))
        return 0;
    return v;
}

// A genuine point at (0, 0) also ends the set. When no point among the max_punti is (0, 0), the
// count is max_punti. Points 1..3 filled and point 4 zero give a count of 3.
void conta_punti()
{
    std::uint16_t n = max_punti;
    for (int i = 1; i <= max_punti; ++i) {
        if (valori_x[i] == 0 && valori_y[i] == 0) {
            n = static_cast<std::uint16_t>(i - 1);
            break;
        }
    }
    npunti_corrente = n;
    dati_regressione.npunti = static_cast<std::uint8_t>(n);
}

// The reading stops at the first row whose X and Y are both 0. That row's Z is still stored, and
// the arrays past it keep their earlier values.
std::uint16_t punti_da_griglia()
{
    platform::TStringGrid& g = griglia();
    std::uint16_t n = max_punti;
    for (int riga = 1; riga <= max_punti; ++riga) {
        valori_x[riga] = immissione_dati::valore_cella(g.Cells(1, riga));
        valori_y[riga] = immissione_dati::valore_cella(g.Cells(2, riga));
        valori_z[riga] = immissione_dati::valore_cella(g.Cells(3, riga));
        if (valori_x[riga] == 0 && valori_y[riga] == 0) {
            n = static_cast<std::uint16_t>(riga - 1);
            break;
        }
    }
    npunti_corrente = n;
    dati_regressione.npunti = static_cast<std::uint8_t>(n);
    return n;
}

// All max_punti rows are written, including the zero rows past the count.
void punti_in_griglia()
{
    platform::TStringGrid& g = griglia();
    const auto testo = [](double v) { return platform::reale_fedele(v, 12, 5); };
    for (int riga = 1; riga <= max_punti; ++riga) {
        g.Cells(1, riga, testo(valori_x[riga]));
        g.Cells(2, riga, testo(valori_y[riga]));
        g.Cells(3, riga, testo(valori_z[riga]));
    }
}

void scambia_punti(std::uint16_t i, std::uint16_t j)
{
    Tdati_regressione& d = dati_regressione;
    std::swap(d.ascisse[i], d.ascisse[j]);
    std::swap(d.ordinate[i], d.ordinate[j]);
    std::swap(d.quote[i], d.quote[j]);
}

// Sorts points 1..npunti_corrente by ascending X with an exchange sort, swapping each later point
// with an earlier one whose X is greater. The sort overwrites the data set's ascisse, ordinate and
// quote for those points, then rewrites the grid.
void ordina_punti()
{
    Tdati_regressione& d = dati_regressione;
    const int n = npunti_corrente;
    for (int i = 1; i <= n; ++i) {
        d.ascisse[i] = valori_x[i];
        d.ordinate[i] = valori_y[i];
        d.quote[i] = valori_z[i];
    }
    for (int a = 1; a <= n; ++a)
        for (int c = a + 1; c <= n; ++c)
            if (d.ascisse[a] > d.ascisse[c])
                scambia_punti(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(c));
    for (int i = 1; i <= n; ++i) {
        valori_x[i] = d.ascisse[i];
        valori_y[i] = d.ordinate[i];
        valori_z[i] = d.quote[i];
    }
    punti_in_griglia();
}

double massimo_x() { return massimo(valori_x); }
double minimo_x() { return minimo(valori_x); }
double massimo_y() { return massimo(valori_y); }
double minimo_y() { return minimo(valori_y); }

// Every comma becomes a point: "1,5" becomes "1.5".
Tstringa virgola_punto(Tstringa s)
{
    for (char& c : s)
        if (c == ',')
            c = '.';
    return s;
}

void scrivi_dati(const std::string& nome, int coefficienti)
{
    TForm2& f = finestra();
    Tdati_regressione& d = dati_regressione;
    // The count is refreshed from the arrays first, so the header and the blocks agree with what
    // the arrays hold.
    conta_punti();
    grado_corrente = static_cast<std::uint16_t>(f.SpinEdit1->Value());
    tipo_corrente = static_cast<std::uint16_t>(f.RadioGroup1->ItemIndex() + 1);
    d.tipo = static_cast<std::uint8_t>(tipo_corrente);
    d.grado = static_cast<std::uint8_t>(grado_corrente);
    d.npunti = static_cast<std::uint8_t>(npunti_corrente);
    t_iniziale = numero_edit(f.Edit1->Text());
    t_finale = numero_edit(f.Edit2->Text());
    // The set's own points; after them what an empty row reads as, so that nothing an
    // earlier set left in the arrays past the count goes to the file.
    for (int i = 1; i <= max_punti; ++i) {
        const bool punto = i <= npunti_corrente;
        d.ascisse[i] = punto ? valori_x[i] : 0;
        d.ordinate[i] = punto ? valori_y[i] : 0;
        d.quote[i] = punto ? valori_z[i] : 0;
    }

    platform::FileTestoScrittura file(nome);
    file.scrivi_riga(platform::intero(d.tipo, 1));
    file.scrivi_riga(platform::intero(d.grado, 1));
    file.scrivi_riga(platform::intero(d.npunti, 2));
    for (int k = 1; k <= 8; ++k)
        file.scrivi_riga(platform::reale(k <= coefficienti ? d.coeff[k] : 0.0, 18, 11));
    file.scrivi_riga(platform::reale(t_iniziale, 18, 11));
    file.scrivi_riga(platform::reale(t_finale, 18, 11));
    for (const Tvettore_dati* blocco : {&d.ascisse, &d.ordinate, &d.quote})
        for (int i = 1; i <= righe_blocco; ++i)
            file.scrivi_riga(i <= punti_nel_file ? platform::reale((*blocco)[i], 18, 11) : "x");
    file.chiudi();
}

void leggi_dati(const std::string& nome)
{
    leggi_dati(platform::FileAperto::per_leggere(nome), nome);
}

void leggi_dati(platform::FileAperto aperto, const std::string& nome)
{
    TForm2& f = finestra();
    Tdati_regressione& d = dati_regressione;
    platform::FileTestoLettura file(std::move(aperto));

    // Each header value keeps only its low byte, through byte_basso.
    d.tipo = byte_basso(leggi_numero(file));
    d.grado = byte_basso(leggi_numero(file));
    d.npunti = byte_basso(leggi_numero(file));

    f.SpinEdit1->Value(d.grado);
    // A kind this program does not know selects no item and stays as read.
    if (d.tipo >= 1 && d.tipo <= 8)
        f.RadioGroup1->ItemIndex(d.tipo - 1);
    else
        f.RadioGroup1->ItemIndex(-1);
    npunti_corrente = d.npunti;

    // Slots 9 and 10 receive the two temperatures that scrivi_dati writes after its 8
    // coefficients.
    for (int k = 1; k <= 10; ++k)
        d.coeff[k] = leggi_numero(file);
    for (Tvettore_dati* blocco : {&d.ascisse, &d.ordinate, &d.quote}) {
        for (int i = 1; i <= righe_blocco; ++i) {
            const double v = leggi_numero(file);
            // Lines past punti_nel_file are still read, so that the next block starts at the right
            // line, but their values are dropped.
            if (i <= punti_nel_file)
                (*blocco)[i] = v;
        }
    }
    file.chiudi();
    // The titles name the file only once its points are read.
    nome_file = nome;

    tipo_corrente = d.tipo;
    grado_corrente = d.grado;
    for (int i = 1; i <= max_punti; ++i) {
        valori_x[i] = d.ascisse[i];
        valori_y[i] = d.ordinate[i];
        valori_z[i] = d.quote[i];
    }
    // The header's count is replaced by the count of the points before the first (0, 0).
    conta_punti();
    punti_in_griglia();
    // Sorting uses npunti_corrente, which conta_punti has just set, and shows the grid again once
    // the points are in order.
    ordina_punti();

    t_iniziale = d.coeff[9];
    t_finale = d.coeff[10];
    f.Edit1->Text(platform::reale_fedele(t_iniziale, 10, 3));
    f.Edit2->Text(platform::reale_fedele(t_finale, 10, 3));
}

namespace {

// Blanks and tabs are trimmed at both ends, and a CR at the end. What is left must be all digits
// with a value from 0 to massimo: " 12\r" passes, while "-1", "+5", "1.5" and a blank line fail.
bool intero_fino_a(std::string_view r, int massimo) {
    const std::size_t inizio = r.find_first_not_of(" \t");
    const std::size_t fine = r.find_last_not_of(" \t\r");
    if (inizio == r.npos)
        return false;
    r = r.substr(inizio, fine + 1 - inizio);
    int v = -1;
    const auto [dopo, errore] = std::from_chars(r.data(), r.data() + r.size(), v);
    return errore == std::errc() && dopo == r.data() + r.size() && v >= 0 && v <= massimo;
}

} // namespace

// The first two lines are kept and judged together with the third: a kind from 0 to 8, a degree
// from 0 to 9 and a count from 0 to max_punti. After line righe_file_dati, any line that is not
// blank marks the text as too long.
void EsameFileDati::riga(std::string_view testo) {
    ++righe_;
    if (righe_ <= 2)
        prime_[righe_ - 1] = testo;
    else if (righe_ == 3)
        intestazione_ = intero_fino_a(prime_[0], 8) && intero_fino_a(prime_[1], 9) &&
                        intero_fino_a(testo, max_punti);
    else if (righe_ > righe_file_dati && testo.find_first_not_of(" \t\r") != testo.npos)
        oltre_ = true;
}

// The text needs at least righe_file_dati lines, a valid header and nothing but blank lines after
// its last expected line.
bool EsameFileDati::file_dati() const {
    return righe_ >= righe_file_dati && intestazione_ && !oltre_;
}

// A final LF yields no extra empty line, because the loop stops once the text is used up. A CR
// before LF stays in the line, and the checks ignore it.
bool e_file_dati(std::string_view testo)
{
    // Lines as the text reader splits them: at LF, a CR before it dropped, Ctrl-Z the end.
    testo = testo.substr(0, testo.find('\x1A'));
    EsameFileDati esame;
    while (!testo.empty()) {
        const std::size_t fine = testo.find('\n');
        esame.riga(testo.substr(0, fine));
        testo = fine == std::string_view::npos ? std::string_view() : testo.substr(fine + 1);
    }
    return esame.file_dati();
}

// Positions count from 1. The result is the first separator at or after inizio within lunghezza,
// or lunghezza+1 when there is none. For "1.5 2 3" with inizio 1 and lunghezza 7, the result is 4,
// so the field before it is "1.5".
void cerca_separatore(std::uint16_t inizio, std::uint16_t lunghezza, const Tstringa& testo,
                      std::uint16_t& posizione)
{
    if (lunghezza < inizio) {
        posizione = inizio;
        return;
    }
    for (std::size_t p = inizio; p <= lunghezza && p <= testo.size(); ++p) {
        if (p >= 1 && separa(testo[p - 1])) {
            posizione = static_cast<std::uint16_t>(p);
            return;
        }
    }
    posizione = static_cast<std::uint16_t>(lunghezza + 1);
}

void valore_testo(const Tstringa& testo, double& valore, int& codice)
{
    platform::Val(testo, valore, codice);
}

// Accepted lines fill the arrays from index 1, up to max_punti. No count is set here, and the
// arrays past the last accepted line keep what they held.
void leggi_terne(const std::string& nome)
{
    WGEN::azzera_testi();
    platform::FileTestoLettura file(nome);
    int accettate = 0;
    while (!file.fine() && accettate < max_punti) {
        Tstringa riga = file.leggi_riga();
        if (riga.size() > 130)
            riga.resize(130);
        int codice = 0;
        double v[3] = {0, 0, 0}; // fields a line does not have stay 0
        // A field follows a separator when at least one character does.
        std::uint16_t lunghezza = static_cast<std::uint16_t>(riga.size());
        std::uint16_t p = 0;
        cerca_separatore(1, lunghezza, riga, p);
        valore_testo(riga.substr(0, p - 1u), v[0], codice);
        // riga.substr(p) drops everything up to and including the separator. For "1 2 3" the
        // remainders are "2 3" and then "3", and the last field ends at lunghezza+1.
        for (int campo = 1; campo <= 2 && lunghezza - p >= 1; ++campo) {
            riga = riga.substr(p);
            lunghezza = static_cast<std::uint16_t>(riga.size());
            cerca_separatore(1, lunghezza, riga, p);
            valore_testo(riga.substr(0, p - 1u), v[campo], codice);
        }
        if (codice != 0)
            continue;
        ++accettate;
        valori_x[accettate] = v[0];
        valori_y[accettate] = v[1];
        valori_z[accettate] = v[2];
        // Each accepted triple is echoed to the text window with its position.
        WGEN::aggiungi_testo("progr:" + platform::intero(accettate, 4) + " X=" +
                             platform::reale(v[0], 10, 4) + " Y=" + platform::reale(v[1], 10, 4) +
                             " z=" + platform::reale(v[2], 10, 4));
    }
    file.chiudi();
}

} // namespace REGR_pas
