/*
 * Drives the main window of the regression program. It lays out the controls as fractions of the
 * screen, resets the data set, and handles the buttons. Saving checks the grid, counts its points,
 * fits them, and writes the data file and then the workbook. Loading checks the file's shape,
 * reads it, fills the grid, counts again from the grid and recalculates. The handlers share the
 * input grid, the engine's globals (tipo_corrente, npunti_corrente, ultimo_calcolo) and Form2,
 * whose absence is an internal error.
 */
#include "fittaro/finestra_principale.h"

#include "fittaro/REGR_pas.h"
#include "fittaro/esame_griglia.h"
#include "fittaro/esporta_excel.h"
#include "fittaro/immissione_dati.h"
#include "fittaro/punti_salvati.h"
#include "platform/browser/browser_web.h"
#include "platform/errors/errori.h"
#include "platform/files/file_da_leggere.h"
#include "platform/numbers/date_italiane.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/campi.h"
#include "platform/windows/griglia.h"
#include "platform/windows/gruppo_radio.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/pulsanti.h"
#include "platform/windows/schermo.h"
#include "platform/windows/spin_edit.h"
#include "shared/WGEN.h"
#include "shared/browser_unit.h"

#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace REGR_pas {

// Set by INIZIAFORM. vai_exempi joins it to the example names with no separator in between.
std::string cartella_programma;
const std::string sito_produttore = SITO_PRODUTTORE;

// 1-based with Sunday first. Each name is padded to nine characters, so the clock text keeps its
// width.
const Tarray<const char*, 1, 7> nomi_giorni = [] {
    Tarray<const char*, 1, 7> t;
    t[1] = "Domenica ";
    t[2] = "Lunedi   ";
    t[3] = "Martedi  ";
    t[4] = "Mercoledi";
    t[5] = "Giovedi  ";
    t[6] = "Venerdi  ";
    t[7] = "Sabato   ";
    return t;
}();

// The first five are fitted by calcola_regressione, the sixth by calcola_superficie.
const char* const file_esempi[6] = {"potenzaold.txt",        "nr150b6.txt",
                                    "polinomiofratto.txt",   "esponenziale.txt",
                                    "temperatura_tempo.txt", "funzxy.txt"};

namespace {

// No data set written by the program comes near this size (about 17 KB).
constexpr std::uintmax_t max_byte_file_dati = 1024 * 1024;

// Creates the input grid the first time it is needed.
platform::TStringGrid& griglia() {
    if (!immissione_dati::griglia_input)
        immissione_dati::crea_griglia_input();
    return *immissione_dati::griglia_input->StringGrid1;
}

TForm2& finestra() {
    if (!Form2)
        throw platform::ErroreInterno("la finestra principale non esiste");
    return *Form2;
}

const char* const messaggio_senza_calcolo =
    "i punti non si possono calcolare: dati e file EXCEL salvati senza coefficienti";

// The fit of the points about to be saved, as "&Calcola" makes it but without its windows;
// none when it refuses the points (its message says why) or fails.
std::optional<Tcalcolo_excel> calcolo_da_salvare() {
    TForm2& f = finestra();
    // The kind that the file will carry.
    tipo_corrente = static_cast<std::uint16_t>(f.RadioGroup1->ItemIndex() + 1);
    dati_regressione.tipo = static_cast<std::uint8_t>(tipo_corrente);
    try {
        // The surface takes only the degree; every other kind also passes the two edit texts.
        const bool fatto =
            tipo_corrente == tipo_superficie
                ? esegui_superficie(f.SpinEdit1->Value())
                : esegui_regressione(f.SpinEdit1->Value(), f.Edit1->Text(), f.Edit2->Text());
        if (!fatto)
            return std::nullopt;
    } catch (const platform::ErroreInterno&) {
        // Internal errors go on up. Any other platform error is shown and means no calculation, so
        // the save goes on without coefficients.
        throw;
    } catch (const platform::Errore& e) {
        platform::ShowMessage(e.what());
        return std::nullopt;
    }
    // The record that the run has just left in ultimo_calcolo.
    return ultimo_calcolo;
}

// Coefficient slots of the data set that hold the fit: A and B, the polynomial's g + 1
// terms, or m with the two temperatures; the surface's terms have no place in the file.
int coefficienti_nel_file(const Tcalcolo_excel& c) {
    switch (c.tipo) {
    case tipo_potenza:
    case tipo_esponenziale:
    case tipo_saturazione:
        return 2;
    case tipo_polinomio:
    case tipo_polinomio_fratto:
        // Degree 3 takes four slots, one for each of its terms.
        return c.grado + 1;
    case tipo_temperatura_tempo:
        return 3;
    default:
        return 0;
    }
}

// The calculation that follows a load: kinds 1 to 6 and 8, or the surface.
void calcola_tipo_corrente() {
    // Kinds below the surface, and saturation, go to the regression; the surface goes to its own
    // calculation; any other kind calculates nothing.
    if (tipo_corrente < tipo_superficie || tipo_corrente == tipo_saturazione)
        calcola_regressione();
    if (tipo_corrente == tipo_superficie)
        calcola_superficie();
}

} // namespace

std::string testo_orologio(const QDateTime& istante) {
    // Wednesday: 3 % 7 + 1 = 4, so "Mercoledi"; Sunday: 7 % 7 + 1 = 1.
    const int giorno = istante.date().dayOfWeek() % 7 + 1; // Monday 1 .. Sunday 7 -> Sunday 1
    return std::string(nomi_giorni[giorno]) + "  " + platform::data_italiana(istante.date()).toStdString() +
           "  Ore:" + platform::ora_italiana(istante.time()).toStdString();
}

// Clears points 1..200, the coefficients, grid columns 1..3 and both edits. The kind and degree
// are left as they are; valori_iniziali sets those.
void azzera_dati() {
    for (int i = 1; i <= max_punti; ++i) {
        valori_x[i] = 0;
        valori_y[i] = 0;
        valori_z[i] = 0;
    }
    coeff_polinomio.riempi(0);
    platform::TStringGrid& g = griglia();
    for (int riga = 1; riga <= max_punti; ++riga)
        for (int c = 1; c <= 3; ++c)
            g.Cells(c, riga, "");
    TForm2& f = finestra();
    f.Edit1->Text("");
    f.Edit2->Text("");
}

void valori_iniziali() {
    azzera_dati();
    dati_regressione.tipo = static_cast<std::uint8_t>(tipo_polinomio);
    dati_regressione.grado = 2;
    grado_corrente = 2;
    tipo_corrente = tipo_polinomio;
    TForm2& f = finestra();
    // Index is kind - 1, the opposite of the + 1 in calcolo_da_salvare.
    f.RadioGroup1->ItemIndex(tipo_polinomio - 1);
    f.SpinEdit1->Value(2);
}

std::string rifiuto_file_dati(platform::FileAperto& file, const std::string& nome,
                              bool (*forma)(std::string_view)) {
    // An empty result means go on; any other text is the message that refuses the file.
    if (file.codice() != 0)
        return {}; // missing or not a regular file: the reader's own message
    std::string dati;
    try {
        dati = platform::contenuto_file(file, max_byte_file_dati);
        // Rewinds the file, so the reader that takes it next starts at the beginning.
        file.posiziona(0);
    } catch (const platform::ErroreIO&) {
        return {}; // the reader meets the failure again and names it
    }
    const std::string rifiuto = " IL FILE:" + nome + " NON E' UN FILE DI DATI!";
    // Content longer than the limit is refused without looking at it.
    if (dati.size() > max_byte_file_dati)
        return rifiuto;
    // Ctrl-Z ends the text: what follows it is never read.
    const std::string_view testo(dati.data(), std::min(dati.size(), dati.find('\x1A')));
    const bool testo_del_tipo =
        testo.find('\0') == std::string_view::npos && (forma == nullptr || forma(testo));
    return testo_del_tipo ? std::string() : rifiuto;
}

void avvia_kurvex(const std::string& cartella) {
    std::string c = cartella;
    // Strips trailing slashes but keeps a lone "/".
    while (c.size() > 1 && c.back() == '/')
        c.pop_back();
    // The digitiser runs in its own folder, where its help page and pictures are, also when
    // the name beside this program is a link to it.
    const QFileInfo programma(QString::fromStdString(c + "/kurvex"));
    const QString vero = programma.canonicalFilePath();
    // Missing target: the canonical path is empty, and nothing is started or shown.
    if (vero.isEmpty())
        return;
    // Started detached, with the resolved program's folder as its working directory.
    QProcess::startDetached(vero, {}, QFileInfo(vero).absolutePath());
}

void apri_pagina_web(const std::string& indirizzo) {
    platform::ApriNelBrowser(indirizzo);
}

void TForm2::INIZIAFORM() {
    cartella_programma = platform::cartella_programma();
    // The window covers the whole screen, and the graph takes the window's size.
    const int SW = platform::Screen.Width();
    const int SH = platform::Screen.Height();
    Top(0);
    Left(0);
    Height(SH);
    Width(SW);
    WGEN::larghezza_grafico = static_cast<std::uint16_t>(Width());
    WGEN::altezza_grafico = static_cast<std::uint16_t>(Height());
    // Needs Form2 to exist, since valori_iniziali reaches the radio group, spin edit and edits
    // through it.
    valori_iniziali();
    bool fatto = true;
    appidle(fatto);
    prossimo_secondo();
    Edit1->Text("");
    Edit2->Text("");
    disponi_controlli();
}

void TForm2::disponi_controlli() {
    using platform::frazione;
    const int SW = platform::Screen.Width();
    const int SH = platform::Screen.Height();
    const auto destra = [](const auto* c) { return c->Left() + c->Width(); };
    const auto fondo = [](const auto* c) { return c->Top() + c->Height(); };

    // Left column: each button sits 5 pixels under the one above, all w wide (22% of the screen
    // width). BitBtn2 sits directly under BitBtn5 with no gap.
    Panel1->SetBounds(2, frazione(SH, 0.25), frazione(SW, 0.45), frazione(SH, 0.05));
    BitBtn4->SetBounds(2, fondo(Panel1) + 5, frazione(SW, 0.22), frazione(SH, 0.05));
    BitBtn4->Caption("&Salva i dati su disco");
    const int w = BitBtn4->Width();
    BitBtn3->SetBounds(2, fondo(BitBtn4) + 5, w, frazione(SH, 0.05));
    BitBtn3->Caption("&Leggi i dati dal disco");
    BitBtn8->SetBounds(destra(BitBtn3) + 5, BitBtn3->Top(), w, BitBtn3->Height());
    BitBtn8->Caption("Leggi i &Punti dal disco");
    BitBtn8->Visible(false);
    SpeedButton4->SetBounds(2, fondo(BitBtn3) + 5, w, frazione(SH, 0.07));
    SpeedButton4->Caption("&Immissione dati");
    SpeedButton3->SetBounds(2, fondo(SpeedButton4) + 5, w, frazione(SH, 0.07));
    SpeedButton3->Caption("&Esempi");
    BitBtn5->SetBounds(2, fondo(SpeedButton3) + 5, w, frazione(SH, 0.07));
    BitBtn5->Caption("&Cancella i dati");
    BitBtn2->SetBounds(2, fondo(BitBtn5), w, frazione(SH, 0.09));
    BitBtn2->Caption("&Calcola");
    BitBtn1->SetBounds(destra(BitBtn2) + 5, BitBtn2->Top(), BitBtn2->Width(), BitBtn2->Height());
    BitBtn1->Caption("&Uscita");

    // Right block: the radio group starts 10% of the screen width past the panel. The labels are
    // stacked under it, and each has its edit or spin edit to its right.
    RadioGroup1->SetBounds(destra(Panel1) + frazione(SW, 0.1), Panel1->Top(), frazione(SW, 0.35),
                           frazione(SH, 0.35));
    Label1->SetBounds(RadioGroup1->Left(), fondo(RadioGroup1) + 5, frazione(SW, 0.15),
                      frazione(SH, 0.05));
    Label3->SetBounds(Label1->Left(), fondo(Label1) + 5, Label1->Width(), Label1->Height());
    Label2->SetBounds(Label1->Left(), fondo(Label3) + 5, Label1->Width(), Label1->Height());
    SpinEdit1->SetBounds(destra(Label2) + 5, Label2->Top(), Label1->Width(), Label1->Height());
    Edit1->SetBounds(destra(Label1) + 5, Label1->Top(), Label1->Width(), Label1->Height());
    Edit2->SetBounds(destra(Label3) + 5, Label3->Top(), Edit1->Width(), Edit1->Height());

    BitBtn10->SetBounds(destra(BitBtn4) + 5, BitBtn4->Top(), w, BitBtn4->Height());
    BitBtn10->Caption("documentazione");
    BitBtn11->SetBounds(BitBtn10->Left(), fondo(BitBtn10) + 5, w, BitBtn4->Height());
    BitBtn11->Caption("cattura punti dal grafico");
    // BitBtn11's top plus BitBtn10's height matches fondo(BitBtn11), because the two heights are
    // equal, so this keeps the same 5-pixel step.
    BitBtn12->SetBounds(BitBtn11->Left(), BitBtn11->Top() + BitBtn10->Height() + 5, w,
                        BitBtn4->Height());
    BitBtn12->Caption("sito caloweb");
    for (platform::TBitBtn* b : {BitBtn10, BitBtn11, BitBtn12}) {
        platform::TFont f = b->Font();
        f.Name = "verdana";
        f.Size = 12;
        b->Font(f);
        b->Visible(true);
    }
}

void TForm2::salva_sudisco() {
    // A cell that is no number would be saved as 0: refused as "&Calcola" refuses it,
    // before a name is asked for.
    const EsameGriglia esame = esamina_griglia(tipo_corrente == tipo_superficie);
    // Checked before the dialog opens, so a grid that would be refused never asks for a name.
    if (!esame.rifiuto.empty()) {
        platform::ShowMessage(esame.rifiuto);
        return;
    }
    SaveDialog1.Filter = "dati (*.txt)|*.txt";
    SaveDialog1.Title = "scrive  i dati su disco";
    if (!SaveDialog1.Execute())
        return;
    const std::string nome = SaveDialog1.FileName;
    // The warning comes after a name is chosen and before the save.
    if (!esame.avviso.empty())
        platform::ShowMessage(esame.avviso);
    // The grid is the user's copy: points typed since the last copy are saved too, with
    // the fit of those points.
    npunti_corrente = punti_da_griglia();
    // The fit runs on the points just counted from the grid, so the file, its coefficients and the
    // workbook describe the same points.
    const std::optional<Tcalcolo_excel> calcolo = calcolo_da_salvare();
    scrivi_dati(nome, calcolo ? coefficienti_nel_file(*calcolo) : 0);
    nome_file = nome;
    // Drops the last four characters: "prova.txt" gives "prova_OUTPUT.xls". A name shorter than
    // four characters gives "_OUTPUT.xls".
    esporta_excel(nome.substr(0, nome.size() < 4 ? 0 : nome.size() - 4) + "_OUTPUT.xls",
                  npunti_corrente, calcolo);
    ricorda_punti_salvati();
    // Shown after both files are written.
    if (!calcolo)
        platform::ShowMessage(messaggio_senza_calcolo);
}

void TForm2::leggi_filetxt() {
    OpenDialog1.Title = "legge i dati dal disco";
    OpenDialog1.Filter = "dati (*.txt)|*.txt";
    if (!OpenDialog1.Execute())
        return;
    const std::string nome = OpenDialog1.FileName;
    platform::FileAperto file = platform::FileAperto::per_leggere(nome);
    // Refused files never reach the reader, so the data set stays as it was.
    if (const std::string rifiuto = rifiuto_file_dati(file, nome, e_file_dati); !rifiuto.empty()) {
        platform::ShowMessage(rifiuto);
        return;
    }
    leggi_dati(std::move(file), nome);
    // The count is taken again from the grid, so it follows the grid's count rule, not the count
    // stored in the file.
    punti_in_griglia();
    ricorda_punti_salvati();
    npunti_corrente = punti_da_griglia();
    calcola_tipo_corrente();
}

void TForm2::leggi_txt() {
    OpenDialog1.Title = "legge i dati dal disco";
    // No filter is set here, so the dialog keeps the one that an earlier call left.
    if (!OpenDialog1.Execute())
        return;
    leggi_terne(OpenDialog1.FileName);
}

void TForm2::vai_exempi() {
    // Each example is loaded over a cleared grid with polynomial degree 2, so nothing carries over
    // from the one before.
    valori_iniziali();
    for (int i = 0; i < 5; ++i) {
        leggi_dati(cartella_programma + file_esempi[i]);
        calcola_regressione();
        valori_iniziali();
    }
    leggi_dati(cartella_programma + file_esempi[5]);
    calcola_superficie();
}

void TForm2::SpeedButton4Click() {
    // Makes sure the grid exists before it is shown.
    griglia();
    immissione_dati::griglia_input->ShowModal();
}

void TForm2::leggiipunti() {
    OpenDialog1.Title = "legge i punti dal disco";
    OpenDialog1.Filter = "dati (*.csv)|*.csv";
    if (!OpenDialog1.Execute())
        return;
    immissione_dati::leggifiletesto(OpenDialog1.FileName, 11, 16);
}

void TForm2::r410() {
    // Looks for the digitiser beside this program.
    avvia_kurvex(platform::cartella_programma());
}

void TForm2::BitBtn10Click() {
    browser_unit::mostra_guida("fittaro.html");
}

void TForm2::BitBtn12Click() {
    // Opens the configured site in the default browser.
    apri_pagina_web(sito_produttore);
}

} // namespace REGR_pas
