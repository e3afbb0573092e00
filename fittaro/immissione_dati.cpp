#include "fittaro/immissione_dati.h"

#include "fittaro/dati_regressione.h"
#include "fittaro/lettore_excel.h"
#include "platform/files/testo_file.h"
#include "platform/numbers/numeri.h"
#include "platform/windows/messaggi.h"
#include "platform/windows/schermo.h"
#include "shared/WGEN.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace immissione_dati {

Tgriglia_input* griglia_input = nullptr;

namespace {

// The window when nobody else owns it.
std::unique_ptr<Tgriglia_input> senza_genitore;

constexpr std::uint16_t tipo_superficie = 7;
constexpr std::size_t max_caratteri = 130;
constexpr int larghezza_colonna = 100; // the form's column width

platform::TFont font_sans(int punti)
{
    platform::TFont f;
    f.Name = "MS Sans Serif";
    f.Size = punti;
    return f;
}

std::string minuscole(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool finisce_con(const std::string& s, const std::string& coda)
{
    return s.size() >= coda.size() && s.compare(s.size() - coda.size(), coda.size(), coda) == 0;
}

// What an empty row holds: empty texts in the grid, 0 in the arrays.
void svuota_riga(platform::TStringGrid& griglia, int riga)
{
    for (int c = 1; c <= 3; ++c)
        griglia.Cells(c, riga, "");
}

void azzera_punto(int i)
{
    REGR_pas::valori_x[i] = 0;
    REGR_pas::valori_y[i] = 0;
    REGR_pas::valori_z[i] = 0;
}

// A point file is read no further than this: its 200 points take far less.
constexpr std::uint64_t max_byte_punti = 4 * 1024 * 1024;
std::string senza_bianchi(const std::string& s)
{
    const auto da = s.find_first_not_of(" \t");
    if (da == std::string::npos)
        return {};
    return s.substr(da, s.find_last_not_of(" \t") - da + 1);
}

// The line without what stands in double quotes, quotes included.
std::string fuori_virgolette(const std::string& riga) {
    std::string fuori;
    bool dentro = false;
    for (const char c : riga) {
        if (c == '"')
            dentro = !dentro;
        else if (!dentro)
            fuori += c;
    }
    return fuori;
}

// The fields of a point-file line. ";", tab and blanks separate fields; "," does too where
// the line writes its decimals with ".", or holds no other separator between two numbers
// ("1,5" alone is no point), otherwise "," is the decimal mark. A field in double quotes is
// one field, its quotes dropped and a "," in it the decimal mark: 10,"49,2" is 10 and 49.2.
std::vector<std::string> campi_di(const std::string& riga)
{
    const std::string t = senza_bianchi(fuori_virgolette(riga));
    const bool virgola_separa = t.find_first_of(";\t") == std::string::npos &&
                                (t.find('.') != std::string::npos || t.find(' ') == std::string::npos);
    std::vector<std::string> campi;
    std::string pendente;
    const auto chiudi = [&] {
        if (!pendente.empty())
            campi.push_back(std::move(pendente));
        pendente.clear();
    };
    bool dentro = false; // between double quotes
    for (const char c : riga) {
        if (c == '"')
            dentro = !dentro;
        else if (!dentro && (separatore(c) || (c == ',' && virgola_separa)))
            chiudi();
        else
            pendente += c == ',' ? '.' : c;
    }
    chiudi();
    return campi;
}

void avvisa_se_troncato(const std::string& nome, const FilePunti& file) {
    if (file.troncato)
        platform::ShowMessage("il file " + nome + " supera " + platform::testo_byte(max_byte_punti) +
                              ": è stato letto solo fin lì");
}

bool tutti_numeri(const std::vector<std::string>& campi)
{
    return std::all_of(campi.begin(), campi.end(), [](const std::string& c) { return numero_cella(c).has_value(); });
}

} // namespace

std::optional<FilePunti> leggi_file_punti(const std::string& nome)
{
    platform::FileAperto aperto = platform::FileAperto::per_leggere(nome);
    if (aperto.codice() == 2) {
        platform::ShowMessage(" IL FILE:" + nome + " NON ESISTE!");
        return std::nullopt;
    }
    if (aperto.cartella()) {
        platform::ShowMessage(" IL FILE:" + nome + " NON E' UN FILE, MA UNA CARTELLA!");
        return std::nullopt;
    }
    FilePunti r;
    platform::FileTestoLettura f(std::move(aperto), max_byte_punti);
    int numero = 0; // line of the file
    REGR_pas::EsameFileDati esame;
    try {
        while (!f.fine()) {
            const std::string testo = f.leggi_riga();
            ++numero;
            esame.riga(testo);
            std::vector<std::string> campi = campi_di(testo);
            // Headings before the first point: lines without a number.
            if (r.righe.empty() && r.oltre == 0 && std::none_of(campi.begin(), campi.end(), [](const std::string& c) {
                    return numero_cella(c).has_value();
                }))
                continue;
            if (r.righe.size() < static_cast<std::size_t>(REGR_pas::max_punti)) {
                if (!tutti_numeri(campi)) {
                    if (r.illeggibili++ == 0) {
                        r.prima_illeggibile = numero;
                        r.testo_illeggibile = WGEN::primi_caratteri(testo, 60);
                    }
                }
                r.righe.push_back({numero, std::move(campi)});
            } else if (!campi.empty()) {
                ++r.oltre;
            }
        }
        f.chiudi();
    } catch (const platform::ErroreFileLungo&) {
        r.troncato = true;
    }
    // The main window's rule for its data sets; a file read only in part is not known to be one.
    r.insieme_di_dati = !r.troncato && esame.file_dati();
    return r;
}

void avvisa_senza_punti(const std::string& nome) {
    platform::ShowMessage("il file " + nome + " non contiene punti da leggere");
}

bool punti_in_griglia(const std::string& nome, const FilePunti& file, std::int16_t prima,
                      std::int16_t ultima) {
    // A file with no point to take changes nothing.
    if (std::min<int>(ultima, static_cast<int>(file.righe.size())) < std::max<int>(prima, 1)) {
        avvisa_senza_punti(nome);
        avvisa_se_troncato(nome, file);
        return false;
    }
    if (!griglia_input)
        crea_griglia_input();
    platform::TStringGrid& griglia = *griglia_input->StringGrid1;
    int presa = 0;        // grid row: count of lines taken
    int ultima_presa = 0; // data line of the last line taken
    for (std::size_t k = 0; k < file.righe.size(); ++k) {
        const int riga = static_cast<int>(k) + 1; // data line: headings not counted
        if (riga < prima || riga > ultima)
            continue;
        ++presa;
        ultima_presa = riga;
        // The line is the whole point: a field it does not have is empty.
        svuota_riga(griglia, presa);
        azzera_punto(riga);
        int campo = 0;
        for (const std::string& testo : file.righe[k].campi) {
            if (campo < 3)
                ++campo; // a fourth field and those after it overwrite Z
            Tvettore_dati& destinazione = campo == 1   ? REGR_pas::valori_x
                                          : campo == 2 ? REGR_pas::valori_y
                                                       : REGR_pas::valori_z;
            destinazione[riga] = valore_cella(testo);
            griglia.Cells(campo, presa, testo);
        }
    }
    // The file's points replace those before them: nothing of an earlier set stays below.
    for (int r = presa + 1; r <= righe_griglia; ++r)
        svuota_riga(griglia, r);
    for (int i = ultima_presa + 1; i <= REGR_pas::max_punti; ++i)
        azzera_punto(i);
    if (file.illeggibili > 0)
        platform::ShowMessage("il file " + nome + ": la riga " + std::to_string(file.prima_illeggibile) +
                              " non si legge come un punto (\"" + file.testo_illeggibile + "\")" +
                              (file.illeggibili > 1
                                   ? ", e con essa altre " + std::to_string(file.illeggibili - 1) + " righe"
                                   : std::string()));
    if (file.oltre > 0 && ultima >= REGR_pas::max_punti)
        platform::ShowMessage("il file " + nome + " ha più di " + std::to_string(REGR_pas::max_punti) +
                              " righe di punti: sono state lette solo le prime " +
                              std::to_string(REGR_pas::max_punti));
    avvisa_se_troncato(nome, file);
    return true;
}

Tgriglia_input::Tgriglia_input(QWidget* parent)
    : platform::TForm(parent),
      StringGrid1(new platform::TStringGrid(this)),
      BitBtn1(new platform::TBitBtn(this)),
      Label1(new platform::TLabel(this)),
      BitBtn2(new platform::TBitBtn(this)),
      Label2(new platform::TLabel(this)),
      SpinEdit1(new platform::TSpinEdit(this)),
      Label3(new platform::TLabel(this))
{
    StringGrid1->Options(platform::goFixedVertLine | platform::goFixedHorzLine | platform::goVertLine |
                         platform::goHorzLine | platform::goRangeSelect | platform::goEditing);
    StringGrid1->DefaultColWidth(larghezza_colonna);
    StringGrid1->Font(font_sans(12)); // 16 pixels
    StringGrid1->RowCount(righe_griglia + 1);
    StringGrid1->ColCount(3);
    StringGrid1->FixedCols(1);
    StringGrid1->FixedRows(1);

    BitBtn1->Caption("&USCITA");
    for (auto* b : {BitBtn1, BitBtn2})
        b->Font(font_sans(14)); // 19 pixels
    for (auto* l : {Label1, Label2, Label3})
        l->Font(font_sans(14));
    SpinEdit1->Font(font_sans(14));
    SpinEdit1->MinValue(1);
    SpinEdit1->MaxValue(riga_inizio_massima);
    // The start row is 2 at the first showing and then stays as the user sets it: the
    // window becomes active again after each file dialog.
    SpinEdit1->Value(2);

    // The grid, then the controls on its right from the top; Esc leaves as "&USCITA".
    platform::OrdineTab({StringGrid1, BitBtn2, SpinEdit1, BitBtn1});
    PulsanteEsc(BitBtn1);

    OnActivate = [this] { inizia(); };
    BitBtn1->OnClick = [this] { vai_fine(); };
    BitBtn2->OnClick = [this] { leggipunticsv(); };
}

void Tgriglia_input::inizia()
{
    const int sw = platform::Screen.Width();
    const int sh = platform::Screen.Height();
    auto parte = platform::frazione;

    Top(0);
    Left(0);
    Caption("immissione dati");
    Height(sh);
    Width(sw);
    WGEN::larghezza_grafico = static_cast<std::uint16_t>(Width());
    WGEN::altezza_grafico = static_cast<std::uint16_t>(Height());

    StringGrid1->RowCount(righe_griglia + 1);
    StringGrid1->ColCount(REGR_pas::tipo_corrente == tipo_superficie ? 4 : 3);
    StringGrid1->FixedCols(1);
    StringGrid1->FixedRows(1);
    StringGrid1->Cells(0, 0, "punto");
    StringGrid1->Cells(1, 0, "X");
    StringGrid1->Cells(2, 0, "Y");
    StringGrid1->Cells(3, 0, REGR_pas::tipo_corrente == tipo_superficie ? "Z" : "");
    for (int r = 1; r <= righe_griglia; ++r)
        StringGrid1->Cells(0, r, platform::intero(r, 3));

    StringGrid1->SetBounds(2, 2, parte(sw, 0.4), parte(sh, 0.85));
    larghezze_colonne();
    const int destra = StringGrid1->Left() + StringGrid1->Width() + 5;
    const int fondo_griglia = StringGrid1->Top() + StringGrid1->Height();

    Label1->SetBounds(destra, 2, parte(sw, 0.5), parte(sh, 0.85));
    Label1->Caption("la prima coppia o terna con valore zero =fine dei dati");

    BitBtn1->Height(parte(sh, 0.07));
    BitBtn1->SetBounds(destra, fondo_griglia - BitBtn1->Height(), parte(sw, 0.25), BitBtn1->Height());

    BitBtn2->Height(parte(sh, 0.07));
    BitBtn2->SetBounds(destra, StringGrid1->Top() + BitBtn2->Height(), parte(sw, 0.55), BitBtn2->Height());
    BitBtn2->Caption("lettura punti da file txt oppure csv oppure direttamente da Excel");

    Label2->SetBounds(destra, BitBtn2->Top() + BitBtn2->Height() + 5, parte(sw, 0.55), parte(sh, 0.07));
    Label2->Caption("per file csv oppure txt il separatore =spazio oppure  punto e virgola");
    Label2->FontSize(14);

    Label3->SetBounds(destra, Label2->Top() + Label2->Height() + parte(sw, 0.15), parte(sw, 0.35),
                      parte(sh, 0.07));
    Label3->Caption("riga di inizio dei dati del file EXCEL");
    Label3->FontSize(14);

    SpinEdit1->SetBounds(Label3->Left(), Label3->Top() + Label3->Height() + 5, parte(sw, 0.05),
                         parte(sh, 0.07));
    SpinEdit1->FontSize(14);
}

void Tgriglia_input::larghezze_colonne()
{
    // The row numbers' column as wide as its header "punto"; beside it X, Y (and Z) whole
    // without scrolling sideways, at the form's 100 pixels where the grid has the room.
    platform::TStringGrid& g = *StringGrid1;
    const int numeri = QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("punto")) + 16;
    const int spazio = g.Width() - 2 * g.frameWidth() -
                       g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g) - numeri;
    const int dati = std::clamp(spazio / (g.ColCount() - 1), 1, larghezza_colonna);
    g.ColWidths(0, numeri);
    for (int c = 1; c < g.ColCount(); ++c)
        g.ColWidths(c, dati);
}

void Tgriglia_input::vai_fine()
{
    for (int r = 1; r <= righe_griglia; ++r) {
        if (StringGrid1->Cells(1, r).empty())
            continue;
        REGR_pas::valori_x[r] = valore_cella(StringGrid1->Cells(1, r));
        REGR_pas::valori_y[r] = valore_cella(StringGrid1->Cells(2, r));
        REGR_pas::valori_z[r] = valore_cella(StringGrid1->Cells(3, r));
    }
    Close();
}

void Tgriglia_input::leggipunticsv()
{
    OpenDialog1.Title = "legge i punti dal disco";
    OpenDialog1.Filter = "csv(*.csv)|*.csv|excel(*.xls *.xlsx)|*.xls;*.xlsx|testo(*.txt)|*.txt";
    if (!OpenDialog1.Execute())
        return;
    const std::string nome = OpenDialog1.FileName;
    const std::string coda = minuscole(nome);
    if (finisce_con(coda, "txt") || finisce_con(coda, "csv")) {
        const auto letto = leggi_file_punti(nome);
        if (!letto)
            return;
        if (letto->insieme_di_dati) {
            platform::ShowMessage(
                "il file " + nome +
                " è un insieme di dati salvato: si legge con \"Leggi i dati dal disco\"");
            return;
        }
        if (!punti_in_griglia(nome, *letto, 1, righe_griglia))
            return;
    } else if (finisce_con(coda, "xls") || finisce_con(coda, "xlsx")) {
        if (!lettore_excel::leggipuntixls(nome))
            return;
    } else
        return;
    // The report and the graph name the file that the points came from.
    REGR_pas::nome_file = nome;
}

Tgriglia_input& crea_griglia_input(QWidget* parent)
{
    libera_griglia_input();
    if (parent) {
        griglia_input = new Tgriglia_input(parent); // owned by its parent
    } else {
        senza_genitore = std::make_unique<Tgriglia_input>();
        griglia_input = senza_genitore.get();
    }
    return *griglia_input;
}

void libera_griglia_input()
{
    senza_genitore.reset();
    griglia_input = nullptr;
}

void leggifiletesto(const std::string& nome, std::int16_t prima, std::int16_t ultima)
{
    if (const auto letto = leggi_file_punti(nome))
        punti_in_griglia(nome, *letto, prima, ultima);
}

bool separatore(char c) { return c == ';' || c == ' ' || c == '\t'; }

std::optional<double> numero_cella(const Tstringa& s)
{
    double v = 0;
    // No more bytes than characters allowed: nothing to cut.
    const bool letto = s.size() <= max_caratteri
                           ? platform::numero_digitato(s, v)
                           : platform::numero_digitato(WGEN::primi_caratteri(s, static_cast<int>(max_caratteri)), v);
    if (!letto)
        return std::nullopt;
    return v;
}

double valore_cella(const Tstringa& s) { return numero_cella(s).value_or(0); }

} // namespace immissione_dati
