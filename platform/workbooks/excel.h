#pragma once
#include "platform/workbooks/cartella_letta.h"
#include "platform/workbooks/excel_formule.h"
#include "platform/workbooks/excel_valori.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The spreadsheet application as the programs drive it through automation:
// workbooks, sheets and cells kept in memory, written by SaveAs as a real
// workbook and read by Open. Each call of the programs is one member here:
//
//   platform::Excel xl;
//   xl.Workbooks().Add(-4167);
//   xl.ActiveSheet().Name = "foglio1";
//   xl.Workbooks(1).WorkSheets(1).Name = "FOGLIO1";
//   xl.Selection().ColumnWidth = 16;
//   xl.Cells(3, 1).Value = "    1";
//   xl.Visible = false;
//   xl.ActiveWorkBook().SaveAs(nome);
//   xl.DisplayAlerts = false;
//   xl.Quit();
//
//   xl.Workbooks().Open(nome);               // the point reader
//   platform::MatriceValori m = xl.Range("A1", xl.Cells().Item(200, 3)).Value;
//   std::string s = platform::VarToStr(m(r, c)); // raises on an error value
//
// Quit ends the instance; the destructor releases everything also when a
// failure skipped it. A failing call raises platform::Errore with an Italian text.
namespace platform {

class Excel;
class Cartella;
class Foglio;

// What a cell holds: a value, or a formula whose value is worked out when read.
struct ContenutoCella {
    Valore valore;
    std::string formula; // "=..." as put; empty for a plain value
};

// Cells(row, column): a cell of a sheet, counted from 1.
class Cella {
public:
    // Value: a put takes a text as typed input (a number, "=" a formula, else a
    // text; an empty text clears the cell), a get gives the cell's value.
    class ValoreDiCella {
    public:
        ValoreDiCella& operator=(const std::string& testo);
        ValoreDiCella& operator=(const char* testo) { return *this = std::string(testo); }
        operator Valore() const { return get(); }
        Valore get() const;

    private:
        friend class Cella;
        ValoreDiCella(Foglio* f, int riga, int colonna) : f_(f), riga_(riga), colonna_(colonna) {}
        Foglio* f_;
        int riga_, colonna_;
    };

    Cella(Foglio& foglio, int riga, int colonna);
    Cella(const Cella& altra) : Cella(*altra.foglio_, altra.riga_, altra.colonna_) {}
    Cella& operator=(const Cella&) = delete;

    int riga() const { return riga_; }
    int colonna() const { return colonna_; }
    Foglio& foglio() const { return *foglio_; }

    ValoreDiCella Value;

private:
    Foglio* foglio_;
    int riga_, colonna_;
};

// Cells without arguments: every cell of a sheet, from which Item picks one.
class Celle {
public:
    explicit Celle(Foglio& foglio) : foglio_(&foglio) {}
    Cella Item(int riga, int colonna) const;

private:
    Foglio* foglio_;
};

// A corner of a Range: an "A1" text or a cell.
struct Riferimento {
    Riferimento(const char* a1) : Riferimento(std::string(a1)) {}
    Riferimento(const std::string& a1);
    Riferimento(const Cella& cella);

    formule::Posizione posizione;
    const Foglio* foglio = nullptr; // the cell's sheet; null for a text
};

// A rectangle of cells of one sheet.
class Intervallo {
public:
    // ColumnWidth (put): the width of every column of the range, 0 to 255.
    class LarghezzaColonne {
    public:
        LarghezzaColonne& operator=(double larghezza);

    private:
        friend class Intervallo;
        LarghezzaColonne(Foglio* f, int da, int a) : f_(f), da_(da), a_(a) {}
        Foglio* f_;
        int da_, a_;
    };
    // Value (get): the values of the whole range in one block.
    class ValoriDiIntervallo {
    public:
        operator MatriceValori() const { return get(); }
        MatriceValori get() const;

    private:
        friend class Intervallo;
        ValoriDiIntervallo(Foglio* f, formule::Posizione da, formule::Posizione a)
            : f_(f), da_(da), a_(a) {}
        Foglio* f_;
        formule::Posizione da_, a_;
    };

    Intervallo(Foglio& foglio, formule::Posizione da, formule::Posizione a);
    Intervallo(const Intervallo& altro) : Intervallo(*altro.foglio_, altro.da_, altro.a_) {}
    Intervallo& operator=(const Intervallo&) = delete;

    formule::Posizione da() const { return da_; }
    formule::Posizione a() const { return a_; }

    LarghezzaColonne ColumnWidth;
    ValoriDiIntervallo Value;

private:
    Foglio* foglio_;
    formule::Posizione da_, a_;
};

class Foglio {
public:
    // Name: a put checks the name as the spreadsheet does (1 to 31 characters,
    // none of : \ / ? * [ ], no leading or trailing ', unique in the workbook).
    class NomeDiFoglio {
    public:
        NomeDiFoglio& operator=(const std::string& nome);
        NomeDiFoglio& operator=(const char* nome) { return *this = std::string(nome); }
        operator std::string() const { return nome_; }
        const std::string& get() const { return nome_; }

    private:
        friend class Foglio;
        NomeDiFoglio(Foglio* f, std::string nome) : f_(f), nome_(std::move(nome)) {}
        Foglio* f_;
        std::string nome_;
    };

    Foglio(Cartella& cartella, std::string nome);
    Foglio(const Foglio&) = delete;
    Foglio& operator=(const Foglio&) = delete;

    NomeDiFoglio Name;

    Cella Cells(int riga, int colonna);
    Celle Cells() { return Celle(*this); }
    Intervallo Range(const Riferimento& da, const Riferimento& a);
    void Activate();

    Cartella& cartella() const { return *cartella_; }
    // The selection: cell A1 of a new sheet.
    formule::Posizione selezione_da{1, 1}, selezione_a{1, 1};
    // Cells that hold something, by (row, column); widths set, by column.
    std::map<std::pair<int, int>, ContenutoCella> celle;
    std::map<int, double> larghezze;

    // The value of a cell, a formula worked out (nullopt when the formula is
    // outside what the evaluator takes or gives a sheet error).
    std::optional<Valore> valore(int riga, int colonna) const;
    // A formula's value, for the writer's cached result.
    std::optional<double> valore_formula(int riga, int colonna) const;
    void verifica() const; // raises once the application has quit

private:
    std::optional<double> numero(formule::Posizione p, int profondita) const;
    std::optional<double> valuta(const ContenutoCella& c, int profondita) const;
    Cartella* cartella_;
};

// WorkSheets without arguments: the sheets of a workbook.
class Fogli {
public:
    explicit Fogli(Cartella& cartella) : cartella_(&cartella) {}
    // Add: a new empty sheet before the active one; it becomes the active sheet.
    Foglio& Add();
    int Count() const;
    Foglio& operator()(int indice) const;

private:
    Cartella* cartella_;
};

class Cartella {
public:
    Cartella(Excel& applicazione, int fogli);
    Cartella(const Cartella&) = delete;
    Cartella& operator=(const Cartella&) = delete;

    Foglio& WorkSheets(int indice);
    Fogli WorkSheets() { return Fogli(*this); }
    Foglio& ActiveSheet();
    // Writes the workbook under the name given (Office Open XML content,
    // whatever the name's ending); an existing file is replaced.
    void SaveAs(const std::string& nome);

    Excel& applicazione() const { return *applicazione_; }
    std::vector<std::unique_ptr<Foglio>> fogli;
    int attivo = 1; // the active sheet, from 1
    std::string nome_file;

    // A default sheet name not yet in use ("Foglio1", "Foglio2", ...).
    std::string nuovo_nome() const;

private:
    Excel* applicazione_;
};

// Workbooks without arguments: the open workbooks.
class Cartelle {
public:
    explicit Cartelle(Excel& excel) : excel_(&excel) {}
    // Add(-4167): a new workbook of one worksheet, which becomes the active one.
    Cartella& Add(std::int16_t modello = -4167);
    // Open: reads the workbook in the file (by its content: Office Open XML or
    // the older binary format); it becomes the active workbook, its active
    // sheet the one that was active when it was saved.
    Cartella& Open(const std::string& nome);
    // The same keeping only the cells of the zone: a reader that needs one block of the
    // active sheet takes no memory for the rest of the workbook.
    Cartella& Open(const std::string& nome, const ZonaLettura& zona);
    int Count() const;
    Cartella& operator()(int indice) const;

private:
    Excel* excel_;
};

class Excel {
public:
    // The object created from "Excel.Application": a new, hidden instance.
    Excel() = default;
    // Releases everything, also when a failure skipped Quit.
    ~Excel();
    Excel(const Excel&) = delete;
    Excel& operator=(const Excel&) = delete;

    bool Visible = false;      // nothing is ever shown
    bool DisplayAlerts = true; // nothing ever asks: kept for the callers' put

    Cartelle Workbooks() { return Cartelle(*this); }
    Cartella& Workbooks(int indice);
    Cartella& ActiveWorkBook();
    Foglio& ActiveSheet();
    Intervallo Selection();
    Cella Cells(int riga, int colonna);
    Celle Cells();
    Intervallo Range(const Riferimento& da, const Riferimento& a);
    // Ends the instance: every later call raises Errore. A second Quit does nothing.
    void Quit();

    bool chiusa() const { return chiusa_; }
    void verifica() const;

private:
    friend class Cartelle;
    std::vector<std::unique_ptr<Cartella>> cartelle_;
    int attiva_ = 0; // the active workbook, from 1; 0 for none
    bool chiusa_ = false;
};

} // namespace platform
