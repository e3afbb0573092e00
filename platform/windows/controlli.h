#pragma once
// What every control of the programs has: absolute geometry in pixels within its parent,
// a Visible and an Enabled flag of its own, a font by name and size, a background colour
// and a hint. A property is read as Name() and set as Name(value). A control works the
// same whether or not its window was ever shown.
#include "platform/pictures/canvas.h"
#include "platform/pictures/caratteri.h"

#include <QPalette>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace platform {

inline QString qtesto(const std::string& s) { return QString::fromStdString(s); }
inline std::string testo(const QString& s) { return s.toStdString(); }

// The font of a new control: the class library's default.
TFont font_controllo();

template <class W>
class TControllo : public W {
public:
    explicit TControllo(QWidget* parent = nullptr) : W(parent)
    {
        Font(font_controllo());
        // A control created on a window already shown appears at once, as on a new form.
        if (parent && parent->isVisible())
            W::show();
    }

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void Left(int v) { this->move(v, this->y()); }
    void Top(int v) { this->move(this->x(), v); }
    void Width(int v) { ridimensiona(v < 0 ? 0 : v, this->height()); }
    void Height(int v) { ridimensiona(this->width(), v < 0 ? 0 : v); }
    void SetBounds(int l, int t, int w, int h)
    {
        this->move(l, t);
        Width(w);
        Height(h);
    }

    // The control's own flag: a control inside a window that is not shown still reads as
    // visible. A control without a parent is never shown as a window of its own.
    bool Visible() const { return visibile_; }
    void Visible(bool v)
    {
        visibile_ = v;
        if (this->parentWidget() || !v)
            W::setVisible(v);
    }
    bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
    void Enabled(bool v) { this->setEnabled(v); }

    const TFont& Font() const { return font_; }
    void Font(const TFont& f)
    {
        font_ = f;
        W::setFont(qfont(f));
        QPalette p = this->palette();
        const QColor c = qcolor(f.Color);
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        p.setColor(QPalette::ButtonText, c);
        this->setPalette(p);
        font_cambiato();
    }
    void FontName(const std::string& nome)
    {
        TFont f = font_;
        f.Name = nome;
        Font(f);
    }
    void FontSize(int punti)
    {
        TFont f = font_;
        f.Size = punti;
        Font(f);
    }
    void FontColor(TColor c)
    {
        TFont f = font_;
        f.Color = c;
        Font(f);
    }

    TColor Color() const { return colore_; }
    void Color(TColor c)
    {
        colore_ = c;
        QPalette p = this->palette();
        p.setColor(QPalette::Window, qcolor(c));
        p.setColor(QPalette::Base, qcolor(c));
        p.setColor(QPalette::Button, qcolor(c));
        this->setPalette(p);
        this->setAutoFillBackground(true);
    }

    std::string Hint() const { return testo(this->toolTip()); }
    void Hint(const std::string& h) { this->setToolTip(qtesto(h)); }

protected:
    // Where a control that sizes itself (to its text, to its picture) steps in.
    virtual void ridimensiona(int w, int h) { this->resize(w, h); }
    virtual void font_cambiato() {}

private:
    bool visibile_ = true;
    TFont font_;
    TColor colore_ = clBtnFace;
};

// A list of texts, counted from 0, as the controls' Items and Lines. An index outside
// 0..Count()-1 is a fault of the program.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual std::string Strings(int i) const = 0;
    virtual void Add(const std::string& s) = 0;
    virtual void Clear() = 0;
    std::string operator[](int i) const { return Strings(i); }

protected:
    void controlla_indice(int i) const;
};

// A plain list that tells its owner of every change.
class TStringList : public TStrings {
public:
    explicit TStringList(std::function<void()> cambiata = {}) : cambiata_(std::move(cambiata)) {}
    int Count() const override { return static_cast<int>(v_.size()); }
    std::string Strings(int i) const override;
    void Add(const std::string& s) override;
    void Clear() override;
    const std::vector<std::string>& Elenco() const { return v_; }

private:
    std::vector<std::string> v_;
    std::function<void()> cambiata_;
};

} // namespace platform
