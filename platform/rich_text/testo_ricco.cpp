/*
 * Makes a TRichEdit's document blocks readable and writable as lines, save them as RTF and print
 * them. A QTextDocument always has one block, so the control's vuoto_ flag tells an empty control
 * (no line) from one holding a single empty line. Add and Clear set in_modifica_ so that the
 * contentsChanged handler does not recompute vuoto_ while they work. SaveToFile gathers the lines
 * and passes them to rtf::salva, and Print works on a clone of the document.
 */
#include "platform/rich_text/testo_ricco.h"

#include "platform/printing/printer.h"
#include "platform/rich_text/rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <memory>
#include <vector>

namespace platform {

int TRichEditStrings::Count() const
{
    // Without vuoto_, an empty control would count as one line.
    return c_.vuoto_ ? 0 : c_.document()->blockCount();
}

std::string TRichEditStrings::Strings(int i) const
{
    controlla_indice(i);
    return testo(c_.document()->findBlockByNumber(i).text());
}

void TRichEditStrings::Add(const std::string& s)
{
    QString t = qtesto(s);
    // CR is removed, so "a\r\nb" adds two lines, "a" and "b".
    t.remove(QChar('\r'));
    const QStringList parti = t.split(QChar('\n'));
    c_.in_modifica_ = true;
    QTextCursor cur(c_.document());
    cur.movePosition(QTextCursor::End);
    for (const auto& p : parti) {
        // The first part added to an empty control fills the existing block. Add("a\nb") gives 2
        // lines on an empty control and 3 on one that already holds a line.
        if (!c_.vuoto_)
            cur.insertBlock();
        cur.insertText(p);
        c_.vuoto_ = false;
    }
    c_.in_modifica_ = false;
}

void TRichEditStrings::Clear()
{
    c_.in_modifica_ = true;
    c_.document()->clear();
    c_.vuoto_ = true;
    c_.in_modifica_ = false;
}

void TRichEditStrings::SaveToFile(const std::string& nome) const
{
    std::vector<std::string> righe;
    const int n = Count();
    righe.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        righe.push_back(Strings(i));
    rtf::salva(nome, righe, c_.Font());
}

TRichEdit::TRichEdit(QWidget* parent) : TControllo<QTextEdit>(parent)
{
    setAcceptRichText(false);
    document()->setDefaultFont(font());
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // After a user edit the flag follows the content, so a control the user has emptied holds
        // no line.
        if (!in_modifica_)
            vuoto_ = document()->isEmpty();
    });
}

void TRichEdit::ScrollBars(TScrollStyle s)
{
    barre_ = s;
    const bool o = s == TScrollStyle::ssHorizontal || s == TScrollStyle::ssBoth;
    const bool v = s == TScrollStyle::ssVertical || s == TScrollStyle::ssBoth;
    setHorizontalScrollBarPolicy(o ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Choosing another style later does not turn wrapping back on.
    if (o)
        WordWrap(false);
}

void TRichEdit::font_cambiato() { document()->setDefaultFont(font()); }

void TRichEdit::Print(const std::string& titolo) const
{
    // Printing uses a clone, so the print font, wrap mode and colour leave the control on screen
    // unchanged.
    std::unique_ptr<QTextDocument> copia(document()->clone());
    copia->setDefaultFont(qfont(Font()));
    // On paper a line wraps at the page's width, whatever the control does on the screen.
    QTextOption opzioni = copia->defaultTextOption();
    opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    copia->setDefaultTextOption(opzioni);
    if (Font().Color != clBlack) {
        QTextCursor cur(copia.get());
        cur.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setForeground(qcolor(Font().Color));
        // Merging changes only the colour and keeps any other character format.
        cur.mergeCharFormat(f);
    }
    StampaDocumento(*copia, titolo);
}

} // namespace platform
