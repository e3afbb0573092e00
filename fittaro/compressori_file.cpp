/*
 * Reads and writes the ".cpr" compressor file and refills the two compressor tables from the data
 * set. scrivicpr checks the table counts, stamps kind 8 and degree 2 into dati_regressione, then
 * writes the header counts, both coefficient sets and points 1..n of the four arrays. leggicpr
 * first has REGR_pas::rifiuto_file_dati screen the file, then has leggi_contenuto parse all of it
 * into a Contenuto. Only a complete parse is copied into dati_regressione, the two coefficient
 * sets and the arrays, and riempigriglie then shows it. file_compressore is set only after a write
 * or read succeeds, and nome_cartella_excel places the workbook beside it.
 */
#include "fittaro/compressori_file.h"

#include "fittaro/compressori.h"
#include "fittaro/dati_regressione.h"
#include "fittaro/finestra_principale.h"
#include "platform/files/testo_file.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/messaggi.h"

#include <utility>
#include <vector>

namespace compressori {

std::string file_compressore;

namespace {

using REGR_pas::dati_regressione;

// Lines 1 and 2 of every file written.
constexpr int tipo_nel_file = 8;
constexpr int grado_nel_file = 2;

// Only trailing blanks and tabs are removed; leading ones are left for platform::Val.
std::string senza_spazi_finali(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

// The unchecked conversion: a line that does not convert gives the value of the digits
// read before the first character that does not fit ("abc" gives 0, "12,5" gives 12).
double reale_di(const std::string& riga) {
    double v = 0;
    int codice = 0;
    platform::Val(senza_spazi_finali(riga), v, codice);
    return v;
}

// The integer counterpart of reale_di, used for the five header counts; the caller range-checks
// what it returns.
int conteggio_di(const std::string& riga) {
    int v = 0;
    int codice = 0;
    platform::Val(senza_spazi_finali(riga), v, codice);
    return v;
}

// Why these counts do not fit the tables; empty when they do.
std::string conteggi_fuori(int n, int righe, int colonne) {
    const auto t = [](int v) { return std::to_string(v); };
    if (n > max_punti_tabella)
        return t(n) + " punti, le tabelle ne contengono al più " + t(max_punti_tabella);
    if (righe > righe_tabella)
        return t(righe) + " righe, le tabelle ne hanno al più " + t(righe_tabella);
    if (colonne > colonne_tabella)
        return t(colonne) + " colonne, le tabelle ne hanno al più " + t(colonne_tabella);
    // Zero rows with zero columns passes as an empty table; only one of the two being zero is
    // refused.
    if ((righe == 0) != (colonne == 0))
        return t(righe) + " righe e " + t(colonne) + " colonne non formano una tabella";
    // More points than rows times columns is accepted: 12 points for 3 by 3 tables pass.
    if (righe * colonne > n)
        return "tabelle di " + t(righe) + " righe per " + t(colonne) + " colonne richiedono " +
               t(righe * colonne) + " punti, ce ne sono " + t(n);
    return {};
}

// What a file holds, before any of it reaches the data set.
struct Contenuto {
    int tipo = 0, grado = 0, punti = 0, righe = 0, colonne = 0;
    Tvettore_sistema frigorifera, assorbita;
    std::vector<double> x, y, z, w; // points 1..punti, index 0 unused
};

// Reads the file line by line; an empty text when it is sound, else the reason.
std::string leggi_contenuto(platform::FileAperto file, const std::string& nome, Contenuto& c) {
    platform::FileTestoLettura f(std::move(file));
    int letta = 0;
    // Until the counts are known, the shortfall message can only ask for the header lines.
    int servono = righe_testata_cpr;
    std::string riga;
    const auto prossima = [&]() -> bool {
        if (f.fine())
            return false;
        riga = f.leggi_riga();
        ++letta;
        return true;
    };
    const auto corto = [&] {
        return "il file " + nome + " è troppo corto: ha " + std::to_string(letta) +
               " righe, ne servono " + std::to_string(servono) + "!";
    };
    // All five counts are read before any is checked, so a short header is reported as too short
    // rather than as a bad value.
    int conteggi[5] = {}; // kind, degree, points, rows, columns
    for (int& v : conteggi) {
        if (!prossima())
            return corto();
        v = conteggio_di(riga);
    }
    for (const int v : conteggi)
        if (v < 0 || v > 255)
            return "il file " + nome + ": il valore " + std::to_string(v) +
                   " delle prime righe non è un conteggio!";
    c.tipo = conteggi[0];
    c.grado = conteggi[1];
    c.punti = conteggi[2];
    c.righe = conteggi[3];
    c.colonne = conteggi[4];
    if (const std::string fuori = conteggi_fuori(c.punti, c.righe, c.colonne); !fuori.empty())
        return "il file " + nome + ": " + fuori + "!";
    // The shortfall message now counts the whole file: for N=45 that is 35 + 180 = 215 lines.
    // Lines after the last point are never read.
    servono = righe_testata_cpr + 4 * c.punti;

    for (Tvettore_sistema* coeff : {&c.frigorifera, &c.assorbita}) {
        for (int k = 1; k <= 15; ++k) {
            if (!prossima())
                return corto();
            (*coeff)[k] = reale_di(riga);
        }
    }
    for (std::vector<double>* blocco : {&c.x, &c.y, &c.z, &c.w}) {
        // Index 0 is left unused so that point i sits at index i, as in the arrays.
        blocco->assign(static_cast<std::size_t>(c.punti) + 1, 0.0);
        for (int i = 1; i <= c.punti; ++i) {
            if (!prossima())
                return corto();
            (*blocco)[static_cast<std::size_t>(i)] = reale_di(riga);
        }
    }
    f.chiudi();
    return {};
}

} // namespace

Tstringa formatta(double v) {
    return platform::reale_fedele(v, 10, 5);
}

bool scrivicpr(const std::string& nome, std::uint16_t n) {
    const int righe = dati_regressione.righe;
    const int colonne = dati_regressione.colonne;
    // The table size is the one in dati_regressione, left there by the last "&Calcola" or read. A
    // refused write changes neither the data set nor the file.
    if (const std::string fuori = conteggi_fuori(n, righe, colonne); !fuori.empty()) {
        platform::ShowMessage("dati dei compressori non validi (" + fuori + "): il file " + nome +
                              " non è stato scritto!");
        return false;
    }
    // The kind and the degree are stamped only once the counts have passed the check.
    dati_regressione.tipo = tipo_nel_file;
    dati_regressione.grado = grado_nel_file;
    dati_regressione.npunti = static_cast<std::uint8_t>(n);
    platform::FileTestoScrittura f(nome);
    f.scrivi_riga(platform::intero(dati_regressione.tipo, 1));
    f.scrivi_riga(platform::intero(dati_regressione.grado, 1));
    f.scrivi_riga(platform::intero(n, 2));
    f.scrivi_riga(platform::intero(righe, 2));
    f.scrivi_riga(platform::intero(colonne, 2));
    for (const Tvettore_sistema* coeff : {&coeff_frigorifera, &coeff_assorbita})
        for (int k = 1; k <= 15; ++k)
            f.scrivi_riga(platform::reale((*coeff)[k], 18, 12));
    // Each array whole, one after the other: the reader takes them in this order.
    for (const Tvettore_dati* v :
         {&REGR_pas::valori_x, &REGR_pas::valori_y, &REGR_pas::valori_z, &REGR_pas::valori_w})
        for (int i = 1; i <= n; ++i)
            f.scrivi_riga(platform::reale((*v)[i], 18, 12));
    f.chiudi();
    // Reached only when the file has been closed, so a write that throws leaves the previous name
    // in place.
    file_compressore = nome;
    return true;
}

bool leggicpr(const std::string& nome) {
    platform::FileAperto file = platform::FileAperto::per_leggere(nome);
    if (const std::string rifiuto = REGR_pas::rifiuto_file_dati(file, nome); !rifiuto.empty()) {
        platform::ShowMessage(rifiuto);
        return false;
    }
    Contenuto c;
    if (const std::string rifiuto = leggi_contenuto(std::move(file), nome, c); !rifiuto.empty()) {
        platform::ShowMessage(rifiuto);
        return false;
    }
    // Nothing reaches the data set until the whole file has parsed.
    dati_regressione.tipo = static_cast<std::uint8_t>(c.tipo);
    dati_regressione.grado = static_cast<std::uint8_t>(c.grado);
    dati_regressione.npunti = static_cast<std::uint8_t>(c.punti);
    dati_regressione.righe = static_cast<std::uint16_t>(c.righe);
    dati_regressione.colonne = static_cast<std::uint16_t>(c.colonne);
    coeff_frigorifera = c.frigorifera;
    coeff_assorbita = c.assorbita;
    // Only points 1..punti are copied; higher indices keep what the arrays already held.
    for (int i = 1; i <= c.punti; ++i) {
        const auto p = static_cast<std::size_t>(i);
        REGR_pas::valori_x[i] = c.x[p];
        REGR_pas::valori_y[i] = c.y[p];
        REGR_pas::valori_z[i] = c.z[p];
        REGR_pas::valori_w[i] = c.w[p];
    }
    file_compressore = nome;
    riempigriglie();
    return true;
}

void riempigriglie() {
    Tgriglia_input2& f = finestra_compressori();
    const int C = dati_regressione.colonne;
    const int R = dati_regressione.righe;
    for (platform::TStringGrid* g : {f.StringGrid1, f.StringGrid2}) {
        for (int c = 1; c <= C; ++c)
            g->Cells(c, 0, formatta(REGR_pas::valori_x[c]));
        for (int r = 1; r <= R; ++r)
            g->Cells(0, r, formatta(REGR_pas::valori_y[C * (r - 1) + 1]));
    }
    int k = 0;
    for (int r = 1; r <= R; ++r) {
        for (int c = 1; c <= C; ++c) {
            ++k;
            f.StringGrid1->Cells(c, r, formatta(REGR_pas::valori_z[k]));
            f.StringGrid2->Cells(c, r, formatta(REGR_pas::valori_w[k]));
        }
    }
}

} // namespace compressori
