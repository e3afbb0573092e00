#include "fittaro/lettore_excel.h"

#include "fittaro/immissione_dati.h"
#include "platform/errors/errori.h"
#include "platform/workbooks/excel.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace lettore_excel {

std::uint16_t punti_compressore = 0;

namespace {

constexpr int colonne = 3;
constexpr std::size_t max_caratteri = 130;

// The first max_caratteri characters of a UTF-8 text.
std::string taglia(std::string s) {
    std::size_t caratteri = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            continue;
        if (caratteri == max_caratteri) {
            s.resize(i);
            break;
        }
        ++caratteri;
    }
    return s;
}

// Quit whatever happens once the application exists.
class Chiusura {
public:
    explicit Chiusura(platform::Excel& xl) : xl_(xl) {}
    ~Chiusura() { xl_.Quit(); }
    Chiusura(const Chiusura&) = delete;
    Chiusura& operator=(const Chiusura&) = delete;

private:
    platform::Excel& xl_;
};

} // namespace

bool leggipuntixls(const std::string& nome) {
    if (!immissione_dati::griglia_input)
        throw platform::ErroreInterno("la griglia dei punti non esiste");
    immissione_dati::Tgriglia_input& finestra = *immissione_dati::griglia_input;

    platform::Excel xl;
    const Chiusura chiusura(xl);
    xl.Visible = false;
    const int inizio =
        std::clamp(finestra.SpinEdit1->Value(), 1, immissione_dati::riga_inizio_massima);
    // One block as high as the grid, from the start row: a table of up to 200 points
    // arrives whole wherever it starts. Only that block of the active sheet is kept.
    const int righe = immissione_dati::righe_griglia;
    platform::ZonaLettura zona;
    zona.solo_attivo = true;
    zona.riga_da = inizio;
    zona.riga_a = inizio + righe - 1;
    zona.colonna_da = 1;
    zona.colonna_a = colonne;
    xl.Workbooks().Open(nome, zona);
    const platform::MatriceValori valori =
        xl.Range(xl.Cells().Item(inizio, 1), xl.Cells().Item(inizio + righe - 1, colonne)).Value;
    // A cell holding a sheet error ends the copy there, the cells before it copied.
    std::vector<std::string> testi; // row by row
    std::exception_ptr errore;
    try {
        for (int r = 1; r <= righe; ++r)
            for (int c = 1; c <= colonne; ++c)
                testi.push_back(taglia(platform::VarToStr(valori(r, c))));
    } catch (const platform::Errore&) {
        errore = std::current_exception();
    }
    // A block with no number in it holds no point: the grid keeps the points it has.
    if (!errore && std::none_of(testi.begin(), testi.end(), [](const std::string& t) {
            return immissione_dati::numero_cella(t).has_value();
        })) {
        immissione_dati::avvisa_senza_punti(nome);
        return false;
    }
    for (std::size_t k = 0; k < testi.size(); ++k)
        finestra.StringGrid1->Cells(static_cast<int>(k) % colonne + 1,
                                    static_cast<int>(k) / colonne + 1, testi[k]);
    if (errore)
        std::rethrow_exception(errore);
    return true;
}

} // namespace lettore_excel
