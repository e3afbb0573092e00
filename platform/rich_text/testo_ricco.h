#pragma once
// A rich-text control holding lines of text in one font. Lines reads and changes what the
// control holds, the user's edits included; Lines().SaveToFile writes it as an RTF file in
// the control's font; Print sends it all to the printer as one job.
#include "platform/windows/controlli.h"

#include <QTextEdit>

#include <string>

namespace platform {

class TRichEdit;

class TRichEditStrings : public TStrings {
public:
    explicit TRichEditStrings(TRichEdit& controllo) : c_(controllo) {}
    int Count() const override;
    std::string Strings(int i) const override;
    // A text holding line breaks adds one line for each.
    void Add(const std::string& s) override;
    void Clear() override;
    void SaveToFile(const std::string& nome) const;

private:
    TRichEdit& c_;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TRichEdit : public TControllo<QTextEdit> {
public:
    explicit TRichEdit(QWidget* parent = nullptr);

    TRichEditStrings& Lines() { return righe_; }
    const TRichEditStrings& Lines() const { return righe_; }

    // A horizontal scroll bar means long lines are not wrapped.
    TScrollStyle ScrollBars() const { return barre_; }
    void ScrollBars(TScrollStyle s);
    bool WordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }
    void WordWrap(bool v) { setLineWrapMode(v ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }

    // The whole text on the printer, in the control's font, over as many pages as needed,
    // with no dialog, header or footer. A line wider than the page wraps.
    void Print(const std::string& titolo) const;

protected:
    void font_cambiato() override;

private:
    friend class TRichEditStrings;
    // An empty document is no line at all, while one empty line added is a line.
    bool vuoto_ = true;
    bool in_modifica_ = false;
    TRichEditStrings righe_{*this};
    TScrollStyle barre_ = TScrollStyle::ssNone;
};

} // namespace platform
