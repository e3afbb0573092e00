#pragma once
// Buttons: TButton (text), TBitBtn (text and a picture), TSpeedButton (flat, never takes
// the focus). A click, by the user or by Click(), runs OnClick through the handler runner;
// then a button with a modal result closes its modal window with that result, and a
// TBitBtn of kind bkClose closes its window. Enter, as Space, presses the button that has
// the focus; elsewhere in the window it presses the default button, if there is one.
#include "platform/windows/controlli.h"

#include <QImage>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

class QShortcut;

namespace platform {

class TPulsante : public TControllo<QPushButton> {
public:
    explicit TPulsante(QWidget* parent = nullptr);

    std::string Caption() const { return testo(text()); }
    void Caption(const std::string& c) { setText(qtesto(c)); }

    int ModalResult() const { return risultato_; }
    void ModalResult(int r) { risultato_ = r; }
    // The button that Enter presses in its window.
    bool Default() const { return isDefault(); }
    void Default(bool d);

    // As a user's click.
    void Click();

    std::function<void()> OnClick;

protected:
    virtual void dopo_click();
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // A caption wider than the button is drawn in a smaller size of its font, beside the
    // picture.
    void paintEvent(QPaintEvent* e) override;

private:
    int risultato_ = 0;
    std::vector<QShortcut*> invio_;
};

class TButton : public TPulsante {
public:
    explicit TButton(QWidget* parent = nullptr) : TPulsante(parent) {}
};

// A button that shows a picture beside its text. The colour of the picture's bottom-left
// pixel is transparent, as button pictures are drawn. A picture of NumGlyphs(2) holds two
// glyphs side by side: the first is shown while the button is enabled, the second while
// it is disabled.
class TPulsanteFigura : public TPulsante {
public:
    explicit TPulsanteFigura(QWidget* parent = nullptr) : TPulsante(parent) {}

    const QImage& Glyph() const { return glyph_; }
    void Glyph(const QImage& figura);
    int NumGlyphs() const { return glifi_; }
    void NumGlyphs(int n);
    // Reads the picture from a BMP file; a file that cannot be read ends the action with
    // the loader's message and leaves the picture as it was.
    void GlyphLoadFromFile(const std::string& nome);

private:
    void mostra_glifi();

    QImage glyph_;
    int glifi_ = 1;
};

// A picture of two glyphs from one: the picture, then its disabled look (its drawing in
// grey on the same ground).
QImage glifi_due_stati(const QImage& figura);

enum class TBitBtnKind { bkCustom, bkClose };

class TBitBtn : public TPulsanteFigura {
public:
    explicit TBitBtn(QWidget* parent = nullptr) : TPulsanteFigura(parent) {}

    TBitBtnKind Kind() const { return tipo_; }
    void Kind(TBitBtnKind k) { tipo_ = k; }

protected:
    void dopo_click() override;

private:
    TBitBtnKind tipo_ = TBitBtnKind::bkCustom;
};

class TSpeedButton : public TPulsanteFigura {
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
};

} // namespace platform
