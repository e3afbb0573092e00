/*
 * Both file dialogs go through dialogo: in a test run it hands a description of the window to
 * Risposte and returns its answer; otherwise it shows FinestraFile's Qt dialog modally. The filter
 * is turned into Qt's form by filtro_qt first. TOpenDialog and TSaveDialog wrap dialogo_apri and
 * dialogo_salva, and ImpostaPagina likewise answers from Risposte in a test run or shows the
 * printer's dialog.
 */
#include "platform/windows/dialoghi.h"

#include "platform/printing/printer.h"
#include "platform/windows/dialogo_file.h"
#include "platform/windows/messaggi.h"

#include <QDialog>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <utility>

namespace platform {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

std::string con_estensione(std::string nome, const std::string& estensione)
{
    // An empty name or extension comes back unchanged.
    if (estensione.empty() || nome.empty())
        return nome;
    // "dati" with "txt" becomes "dati.txt"; "dati.csv" keeps its own extension.
    if (!std::filesystem::path(nome).has_extension())
        nome += "." + estensione;
    return nome;
}

std::optional<std::string> dialogo(bool salva, const std::string& titolo, const std::string& filtro,
                                   const std::string& estensione, const std::string& cartella)
{
    if (Risposte::in_prova()) {
        FinestraMostrata f;
        f.tipo = salva ? TipoFinestra::Salva : TipoFinestra::Apri;
        f.titolo = titolo;
        f.filtro = filtro;
        f.estensione = estensione;
        f.cartella = cartella;
        auto r = Risposte::rispondi_file(std::move(f));
        // Only the test answer gets the extension here; the real dialog adds it through its
        // default suffix.
        if (r)
            r = con_estensione(*r, estensione);
        return r;
    }
    FinestraFile f(salva, titolo, filtro_qt(filtro), estensione, cartella);
    QFileDialog& d = f.Dialogo();
    // Cancelling and accepting with no file both give nothing.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return d.selectedFiles().front().toStdString();
}
} // namespace

bool ha_estensione(const std::string& nome, const std::string& estensione)
{
    // An empty extension matches any name, since equal compares an empty range.
    if (nome.size() < estensione.size())
        return false;
    const auto uguali = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    // Compares the name's last characters: "PIANTA.DXF" against ".dxf" is true.
    return std::equal(estensione.begin(), estensione.end(),
                      nome.end() - static_cast<std::ptrdiff_t>(estensione.size()), uguali);
}

std::string filtro_qt(const std::string& filtro)
{
    // "dati (*.txt)|*.txt|bmp|*.bmp;*.dib" splits into four parts: the first pair stays "dati
    // (*.txt)", the second becomes "bmp (*.bmp *.dib)", joined with ";;". An empty filter gives an
    // empty result.
    const QStringList parti = q(filtro).split(QLatin1Char('|'));
    QStringList voci;
    // A last description with no pattern after it is dropped.
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        const QString descrizione = parti[i];
        // Skipping empty parts turns a trailing ";" in "*.txt;" into just "*.txt".
        const QString modelli = parti[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Qt takes the patterns from the last parentheses: a description that already ends
        // with its patterns stays as it is.
        if (descrizione.endsWith(QLatin1Char('(') + modelli + QLatin1Char(')')))
            voci << descrizione;
        else
            voci << descrizione + QLatin1String(" (") + modelli + QLatin1Char(')');
    }
    return voci.join(QLatin1String(";;")).toStdString();
}

std::optional<std::string> dialogo_apri(const std::string& titolo, const std::string& filtro,
                                        const std::string& estensione, const std::string& cartella)
{
    return dialogo(false, titolo, filtro, estensione, cartella);
}

std::optional<std::string> dialogo_salva(const std::string& titolo, const std::string& filtro,
                                         const std::string& estensione, const std::string& cartella)
{
    return dialogo(true, titolo, filtro, estensione, cartella);
}

bool TOpenDialog::Execute()
{
    // On cancel FileName keeps the earlier choice.
    auto r = dialogo_apri(Title, Filter, DefaultExt, InitialDir);
    if (r)
        FileName = *r;
    return r.has_value();
}

bool TSaveDialog::Execute()
{
    auto r = dialogo_salva(Title, Filter, DefaultExt, InitialDir);
    if (r)
        FileName = *r;
    return r.has_value();
}

bool ImpostaPagina()
{
    if (Risposte::in_prova()) {
        FinestraMostrata f;
        f.tipo = TipoFinestra::ImpostaPagina;
        return Risposte::rispondi_conferma(std::move(f));
    }
    // The lambda decides how the printer module's dialog is shown: accepted means confirmed.
    return ImpostaPagina([](QDialog& d) { return d.exec() == QDialog::Accepted; });
}

} // namespace platform
