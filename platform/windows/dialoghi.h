#pragma once
// The file open and save dialogs and the page set-up dialog. The filter is written as the
// programs write it: description and pattern separated by "|", several patterns by ";"
// ("dati (*.txt)|*.txt"). Every dialog passes through the seam of platform/windows/messaggi.h.
#include <optional>
#include <string>

namespace platform {

// The chosen file's full name, or nothing when the dialog was cancelled. A name without an
// extension gets "." + estensione when estensione is given.
std::optional<std::string> dialogo_apri(const std::string& titolo, const std::string& filtro,
                                        const std::string& estensione = "",
                                        const std::string& cartella = "");
std::optional<std::string> dialogo_salva(const std::string& titolo, const std::string& filtro,
                                         const std::string& estensione = "",
                                         const std::string& cartella = "");

// The dialogs as window components: settings kept between showings, FileName the last choice.
struct TOpenDialog {
    std::string Title;
    std::string Filter;
    std::string DefaultExt;
    std::string InitialDir;
    std::string FileName;
    bool Execute(); // true when a file was chosen; FileName then holds it
};

struct TSaveDialog {
    std::string Title;
    std::string Filter;
    std::string DefaultExt;
    std::string InitialDir;
    std::string FileName;
    bool Execute();
};

// The printer's page set-up dialog (platform/printing/printer.h); true when confirmed.
bool ImpostaPagina();

// The name ends with the extension (".dxf"), in any letter case.
bool ha_estensione(const std::string& nome, const std::string& estensione);

// The filter in Qt's form ("dati (*.txt);;bmp (*.bmp)").
std::string filtro_qt(const std::string& filtro);

} // namespace platform
