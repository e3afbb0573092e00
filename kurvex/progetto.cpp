/*
 * Saves the job to a text file and reads it back, one value per line: the picture path, the curve
 * choice, three degrees, three fit kinds, the low and high calibration pixel and value of x, y, z
 * and w, three point counts, then two lines per point. Reading goes through Tlettura_progetto,
 * whose rifiuta throws at the first line that is missing or out of range, so a Tprogetto is whole
 * before applica_progetto changes any global. Writing follows the same order line for line, so a
 * saved job reads back as it was.
 */
#include "kurvex/progetto.h"

#include "kurvex/Finestra.h"
#include "kurvex/Scattro.h"
#include "kurvex/grafici.h"
#include "kurvex/piani.h"
#include "kurvex/varianti.h"
#include "platform/errors/errori.h"
#include "platform/files/testo_file.h"
#include "platform/numbers/numeri.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace Finestra {

namespace {

// No project comes near this: 27 lines and 1200 points of a few characters each.
constexpr std::uint64_t max_byte_progetto = 1024 * 1024;
// One path, one choice, three degrees, three fit kinds, eight pixel lines, eight limit lines and
// three counts: 27 lines before any point.
constexpr std::size_t righe_fisse = 27;
constexpr int caratteri_numero = 80;

// Used only in refusal messages; nomi_grandezze runs x, y, z, w, so the vertical quantity of plane
// i is nomi_grandezze[i + 1].
const char* const nomi_piani[] = {"x,y", "x,z", "x,w"};
const char* const nomi_grandezze[] = {"x", "y", "z", "w"};

// A job as a file holds it, before it takes effect.
struct Tprogetto {
    std::string immagine;
    std::uint16_t scelta = 0;
    std::array<std::uint16_t, 3> gradi{};
    std::array<std::uint16_t, 3> interpolazioni{};
    // Index 0 is x and 1 to 3 are the vertical quantities of planes x-y, x-z and x-w, which is why
    // applica_progetto reads them at i + 1.
    std::array<std::pair<double, double>, 4> pixel{}; // x, y, z, w
    std::array<std::pair<double, double>, 4> limiti{};
    std::array<std::vector<std::pair<double, double>>, 3> punti; // x-y, x-z, x-w
};

// Trailing blanks and tabs are dropped before the text is tried as a number; a line that is no
// number gives no value, and numero_richiesto turns that into a refusal.
std::optional<double> numero_riga(const std::string& riga) {
    std::string s = WGEN::tronca_stringa(riga, caratteri_numero);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    double v = 0;
    if (!platform::prova_numero(s, v))
        return std::nullopt;
    return v;
}

// The line as it is quoted in a refusal, passed through tronca_stringa with 40, so a long line
// does not flood the message.
std::string citata(const std::string& riga) {
    return "\"" + WGEN::tronca_stringa(riga, 40) + "\"";
}

// The number of the line just read, or the file refused naming it.
double numero_richiesto(Tlettura_progetto& f, const std::string& riga, const std::string& cosa,
                        const std::string& atteso) {
    // rifiuta always throws, so *x is read only when the line held a finite number; an infinite
    // value or a not-a-number is refused here.
    const auto x = numero_riga(riga);
    if (!x || !std::isfinite(*x))
        f.rifiuta("alla riga " + std::to_string(f.numero()) + " " + cosa + " " + citata(riga) +
                  " non è " + atteso);
    return *x;
}

std::string intervallo(int minimo, int massimo) {
    return "un numero intero da " + std::to_string(minimo) + " a " + std::to_string(massimo);
}

std::uint16_t intero_nei_limiti(Tlettura_progetto& f, const std::string& riga, double x,
                                int minimo, int massimo, const std::string& cosa) {
    // Truncation comes before the range test, so "3.9" gives 3 and "-0.5" gives 0. The negated
    // test also refuses a not-a-number.
    const double t = std::trunc(x);
    if (!(t >= minimo && t <= massimo))
        f.rifiuta("alla riga " + std::to_string(f.numero()) + " " + cosa + " " + citata(riga) +
                  " non è " + intervallo(minimo, massimo));
    return static_cast<std::uint16_t>(t);
}

// k counts from 0 and the message counts from 1: k = 2 in plane 1 reads "la z del punto 3 del
// piano x,z".
std::string del_punto(const std::string& grandezza, std::size_t k, int piano) {
    return "la " + grandezza + " del punto " + std::to_string(k + 1) + " del piano " +
           nomi_piani[piano];
}

// "il valore minimo di x", "il pixel massimo di z".
std::string della_grandezza(const char* cosa, bool massimo, int grandezza) {
    return std::string("il ") + cosa + (massimo ? " massimo di " : " minimo di ") +
           nomi_grandezze[grandezza];
}

Tprogetto leggi_file_progetto(const std::string& nome) {
    Tlettura_progetto f = apri_progetto(nome);
    // Sets the line count that a file which ends too early is told it needs. The count is raised
    // once the point counts are known.
    f.richieste(righe_fisse);
    Tprogetto p;
    p.immagine = f.riga();
    leggi_intero(f, p.scelta, 0, 65535, "la scelta delle curve");
    // Every degree the parameters dialog can store (its 16 bits); one above 14 is kept as
    // the dialog keeps it, and the fits refuse it.
    for (int i = 0; i < 3; ++i)
        leggi_intero(f, p.gradi[i], 0, std::numeric_limits<std::uint16_t>::max(),
                     std::string("il grado del piano ") + nomi_piani[i]);
    // 0 is what a job holds before its first picture: the polynomial of a reset then.
    for (int i = 0; i < 3; ++i) {
        leggi_intero(f, p.interpolazioni[i], 0, Scattro::interpolazione_pot,
                     std::string("l'interpolazione del piano ") + nomi_piani[i]);
        if (p.interpolazioni[i] == 0)
            p.interpolazioni[i] = Scattro::interpolazione_pol;
    }
    for (int i = 0; i < 4; ++i)
        leggi_coppia(f, p.pixel[i].first, p.pixel[i].second, della_grandezza("pixel", false, i),
                     della_grandezza("pixel", true, i));
    for (int i = 0; i < 4; ++i)
        leggi_coppia(f, p.limiti[i].first, p.limiti[i].second, della_grandezza("valore", false, i),
                     della_grandezza("valore", true, i));
    std::array<std::uint16_t, 3> conti{};
    for (int i = 0; i < 3; ++i)
        leggi_intero(f, conti[i], 0, Scattro::max_punti_piano,
                     std::string("i punti del piano ") + nomi_piani[i]);
    // Each point takes two lines. Counts of 5, 0 and 2 ask for 27 + 2 × 7 = 41 lines, and the most
    // possible, 3 × 200, ask for 1227.
    const std::size_t richieste = righe_fisse + 2u * (conti[0] + conti[1] + conti[2]);
    f.richieste(richieste);
    // A file that ends too early is refused here, with both line counts named, before any point is
    // read.
    if (f.conta_righe() < richieste)
        f.rifiuta("finisce alla riga " + std::to_string(f.conta_righe()) +
                  ", i suoi punti ne chiedono " + std::to_string(richieste));
    for (int i = 0; i < 3; ++i) {
        p.punti[i].resize(conti[i]);
        for (std::size_t k = 0; k < conti[i]; ++k)
            leggi_coppia(f, p.punti[i][k].first, p.punti[i][k].second, del_punto("x", k, i),
                         del_punto(nomi_grandezze[i + 1], k, i));
    }
    return p;
}

// The picture first: one that cannot be loaded refuses the project with the loader's
// message, before anything of the job changes.
void applica_progetto(const Tprogetto& p) {
    namespace S = Scattro;
    if (!p.immagine.empty())
        S::carica_immagine(p.immagine);
    // Points are cleared only once the picture has loaded. An empty path loads nothing, and
    // nome_immagine becomes empty.
    S::azzera_punti();
    S::nome_immagine = p.immagine;
    S::scelta_curve = p.scelta;
    // Called after scelta_curve is set, so the names follow the choice just read.
    S::nomi_assi_della_scelta();
    S::pixel_minimo_x = p.pixel[0].first;
    S::pixel_massimo_x = p.pixel[0].second;
    S::valore_minimo_x = p.limiti[0].first;
    S::valore_massimo_x = p.limiti[0].second;
    for (std::uint16_t n = S::piano_xy; n <= S::piano_xw; ++n) {
        const S::Piano q = S::piano(n);
        const int i = n - S::piano_xy;
        q.grado = p.gradi[i];
        q.interpolazione = p.interpolazioni[i];
        q.pixel_minimo = p.pixel[i + 1].first;
        q.pixel_massimo = p.pixel[i + 1].second;
        q.valore_minimo = p.limiti[i + 1].first;
        q.valore_massimo = p.limiti[i + 1].second;
        // Each count was read within 0..max_punti_piano, so the 1-based indexes k + 1 stay within
        // the points that conta() reads.
        q.punti = static_cast<std::uint16_t>(p.punti[i].size());
        for (std::size_t k = 0; k < p.punti[i].size(); ++k) {
            q.ascisse[static_cast<int>(k) + 1] = p.punti[i][k].first;
            q.valori[static_cast<int>(k) + 1] = p.punti[i][k].second;
        }
    }
}

bool finisce_con_txt(const std::string& nome) {
    // The test is case-sensitive, so "lavoro.TXT" is saved as "lavoro.TXT.txt".
    return nome.size() >= 4 && nome.compare(nome.size() - 4, 4, ".txt") == 0;
}

} // namespace

Tlettura_progetto::Tlettura_progetto(std::string nome, std::vector<std::string> righe)
    : nome_(std::move(nome)), righe_(std::move(righe)) {}

const std::string& Tlettura_progetto::riga() {
    // The message cites richieste_, the total asked for so far: 27 until the counts are read, then
    // the total that includes the point lines.
    if (prossima_ >= righe_.size())
        rifiuta("finisce alla riga " + std::to_string(righe_.size()) +
                ", un progetto ne ha almeno " + std::to_string(richieste_));
    return righe_[prossima_++];
}

void Tlettura_progetto::rifiuta(const std::string& motivo) const {
    throw platform::Errore("il file " + nome_ + " non è un progetto valido: " + motivo +
                           "; il lavoro in corso resta com'era");
}

Tlettura_progetto apri_progetto(const std::string& nome) {
    const auto fallito = [&](const std::string& perche) {
        return platform::Errore("non riesco a leggere il progetto " + nome + ": " + perche);
    };
    platform::FileAperto aperto = platform::FileAperto::per_leggere(nome);
    // The opener's code 2 is reported as a missing file, and a path that is not an ordinary file
    // is refused before any reading.
    if (aperto.codice() == 2)
        throw fallito("il file non esiste");
    if (aperto.non_ordinario())
        throw fallito("non è un file");
    // A reader with no lines, kept so that its rifiuta refuses the file with the same wording as
    // the later checks.
    const Tlettura_progetto vuota(nome, {});

    std::vector<std::string> righe;
    try {
        platform::FileTestoLettura f(std::move(aperto), max_byte_progetto);
        while (!f.fine()) {
            righe.push_back(f.leggi_riga());
            // A line that holds a NUL character refuses the whole file, naming that line counted
            // from 1.
            if (righe.back().find('\0') != std::string::npos)
                vuota.rifiuta("la riga " + std::to_string(righe.size()) +
                              " contiene un carattere nullo");
        }
        f.chiudi();
    } catch (const platform::ErroreFileLungo&) {
        // A file past max_byte_progetto is refused as not a project. Other read errors become the
        // "non riesco a leggere" message.
        vuota.rifiuta("supera " + platform::testo_byte(max_byte_progetto));
    } catch (const platform::ErroreIO& x) {
        throw fallito(x.what());
    }
    return Tlettura_progetto(nome, std::move(righe));
}

void scrivi_intero(platform::FileTestoScrittura& f, std::uint16_t v) {
    f.scrivi_riga(platform::intero(v, 3));
}

// Each value goes on its own line, the layout that leggi_coppia reads back with two calls of riga.
void scrivi_coppia(platform::FileTestoScrittura& f, double primo, double secondo) {
    f.scrivi_riga(platform::reale_fedele_fisso(primo, 6, 3));
    f.scrivi_riga(platform::reale_fedele_fisso(secondo, 6, 3));
}

void leggi_intero(Tlettura_progetto& f, std::uint16_t& v, int minimo, int massimo,
                  const std::string& cosa) {
    const std::string& riga = f.riga();
    const double x = numero_richiesto(f, riga, cosa, intervallo(minimo, massimo));
    v = intero_nei_limiti(f, riga, x, minimo, massimo, cosa);
}

void leggi_coppia(Tlettura_progetto& f, double& primo, double& secondo,
                  const std::string& cosa_primo, const std::string& cosa_secondo) {
    // Two separate statements, so the first value always comes from the earlier of the two lines.
    primo = numero_richiesto(f, f.riga(), cosa_primo, "un numero");
    secondo = numero_richiesto(f, f.riga(), cosa_secondo, "un numero");
}

std::string salva_progetto(const std::string& nome) {
    namespace S = Scattro;
    std::string file = nome;
    // An empty name asks for the file through the save dialog. Cancelling returns an empty string,
    // which BitBtn5Click takes as nothing saved.
    if (file.empty()) {
        if (!BtnRightDlg)
            throw platform::ErroreInterno("il dialogo dei parametri non esiste");
        platform::TSaveDialog& dialogo = BtnRightDlg->SaveDialog1;
        dialogo.Filter = "*.txt|*.txt";
        if (!dialogo.Execute())
            return {};
        file = dialogo.FileName;
    }
    if (!finisce_con_txt(file))
        file += ".txt";

    // The new file takes the place of the old one only once it is whole.
    platform::FileTestoScrittura f(file);
    f.scrivi_riga(S::nome_immagine);
    scrivi_intero(f, S::scelta_curve);
    const S::Piano piani[] = {S::piano(S::piano_xy), S::piano(S::piano_xz), S::piano(S::piano_xw)};
    for (const S::Piano& q : piani)
        scrivi_intero(f, q.grado);
    for (const S::Piano& q : piani)
        scrivi_intero(f, q.interpolazione);
    scrivi_coppia(f, S::pixel_minimo_x, S::pixel_massimo_x);
    for (const S::Piano& q : piani)
        scrivi_coppia(f, q.pixel_minimo, q.pixel_massimo);
    scrivi_coppia(f, S::valore_minimo_x, S::valore_massimo_x);
    for (const S::Piano& q : piani)
        scrivi_coppia(f, q.valore_minimo, q.valore_massimo);
    for (const S::Piano& q : piani)
        scrivi_intero(f, static_cast<std::uint16_t>(q.conta()));
    for (const S::Piano& q : piani)
        for (int i = 1; i <= q.conta(); ++i)
            scrivi_coppia(f, q.ascisse[i], q.valori[i]);
    f.chiudi();
    // Reached only after chiudi returns, so a write that throws leaves the points marked as
    // unsaved.
    S::punti_non_salvati = false;
    return file;
}

void leggi_progetto(const std::string& nome) {
    std::string file = nome;
    // When the dialog exists, a given name is put into it and the file read is whatever FileName
    // then holds. Without the dialog, only a named file can be read.
    if (BtnRightDlg) {
        platform::TOpenDialog& dialogo = BtnRightDlg->OpenDialog1;
        if (file.empty()) {
            dialogo.Filter = "*.txt|*.txt";
            if (!dialogo.Execute())
                return;
        } else {
            dialogo.FileName = file;
        }
        file = dialogo.FileName;
    } else if (file.empty()) {
        throw platform::ErroreInterno("il dialogo dei parametri non esiste");
    }
    // Parsing finishes before anything is applied, so a refused file leaves the job unchanged.
    applica_progetto(leggi_file_progetto(file));
}

void TBtnRightDlg::leggofile() {
    OpenDialog1.Title = "leggi il progetto";
    // Runs the open dialog under its title. When the dialog is accepted and the main window
    // exists, the caption asks for a click at the lower left.
    if (OpenDialog1.Execute() && Scattro::Form1)
        Scattro::Form1->Caption("CLICCA IN BASSO A SINISTRA");
}

} // namespace Finestra

namespace Scattro {

void TForm1::fine() {
    // The answer about unsaved points comes first, and declining leaves the job untouched.
    if (!scarta_punti_non_salvati())
        return;
    Finestra::leggi_progetto("");
    // Reached both when the open dialog is cancelled and when a project is applied. A refusal
    // throws past it.
    Finestra::aggiorna_bottoni_grafico();
}

void TForm1::BitBtn5Click() {
    const std::string salvato = Finestra::salva_progetto("");
    // An empty result means the save dialog was cancelled, so the status line is left as it was.
    if (!salvato.empty())
        scrivi_stato("salvato il progetto: " + salvato);
}

} // namespace Scattro
