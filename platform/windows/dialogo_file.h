#pragma once
// Qt's own file dialog as the programs show it. Qt's Italian translations give its labels
// and buttons; the names that Qt takes from the system's language instead (file types,
// dates, "Folder") are Italian here too, and the dialog opens at a size where its columns
// stand whole.
#include <QFileDialog>
#include <QLocale>

#include <string>

namespace platform {

// The default locale Italian while it lives (file types come from it), then back.
class LinguaItaliana {
public:
    LinguaItaliana();
    ~LinguaItaliana();
    LinguaItaliana(const LinguaItaliana&) = delete;
    LinguaItaliana& operator=(const LinguaItaliana&) = delete;

private:
    QLocale prima_;
};

class FinestraFile {
public:
    FinestraFile(bool salva, const std::string& titolo, const std::string& filtro_qt,
                 const std::string& estensione, const std::string& cartella);

    QFileDialog& Dialogo() { return dialogo_; }

private:
    LinguaItaliana lingua_; // before the dialog, whose listing starts as it is made
    QFileDialog dialogo_;
};

} // namespace platform
