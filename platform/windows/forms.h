#pragma once
// The base of the programs' windows. Left, Top, Width and Height are the outer geometry,
// as the programs set and read it; controls sit at absolute positions in the client area.
// The activation handler runs each time the window becomes the active window, its first
// showing included, once per activation; ShowModal returns when the window closes.
#include "platform/pictures/canvas.h"
#include "platform/pictures/canvas_immagine.h"

#include <QEventLoop>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

class QAbstractButton;

namespace platform {

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// What becomes of a window that closes (the OnClose handler may change it).
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    int Left() const { return esterno_.x(); }
    int Top() const { return esterno_.y(); }
    int Width() const { return esterno_.width(); }
    int Height() const { return esterno_.height(); }
    void Left(int v);
    void Top(int v);
    void Width(int v);
    void Height(int v);

    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void ClientWidth(int v);
    void ClientHeight(int v);

    std::string Caption() const;
    void Caption(const std::string& c);

    TColor Color() const { return colore_; }
    void Color(TColor c);

    TFont Font() const { return font_; }
    void Font(const TFont& f);

    bool Visible() const { return isVisible(); }
    void Visible(bool v);

    void Show();
    void Hide();
    void Close();
    int ShowModal();
    bool Modale() const { return ciclo_ != nullptr; }

    // Setting a result other than mrNone closes a modal window with it.
    int ModalResult() const { return risultato_; }
    void ModalResult(int r);

    // What the program draws on the window; kept until it draws again.
    TCanvasImmagine& Canvas();

    // The button that Esc presses as a click would; null: Esc does nothing.
    void PulsanteEsc(QAbstractButton* b) { pulsante_esc_ = b; }
    // The control that has the focus at each showing; null: the first one Tab reaches, then
    // the one the user left.
    void ActiveControl(QWidget* c) { controllo_attivo_ = c; }

signals:
    // The window closed (not emitted when OnClose kept it open).
    void chiusa();

public:
    // Handlers, set by the window classes to their member functions.
    std::function<void()> OnActivate;
    std::function<void(TCloseAction&)> OnClose;
    // A main window whose activation handler is the program's start-up: it runs once,
    // at the first activation only.
    bool SoloPrimaAttivazione = false;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void attivata();
    void applica_geometria();
    void adotta_geometria(bool posto);
    QMargins cornice() const;

    QRect esterno_;
    // A client size set before the system's frame was known, to keep once it is.
    int cliente_w_ = -1;
    int cliente_h_ = -1;
    TColor colore_ = clBtnFace;
    TFont font_;
    TCanvasImmagine canvas_;
    bool attiva_ = false;
    bool gia_attivata_ = false;
    bool in_chiusura_ = false;
    int risultato_ = mrNone;
    QEventLoop* ciclo_ = nullptr;
    QAbstractButton* pulsante_esc_ = nullptr;
    QWidget* controllo_attivo_ = nullptr;
    QMargins cornice_applicata_; // the frame the last placing allowed for
};

// Fixes the frame that the system draws around every window (tests); nothing: the system's.
void ImpostaCornice(std::optional<QMargins> m);

// Tab and Shift+Tab go through the controls in this order; a button that takes no focus
// (a speed button) is made one that Tab reaches.
void OrdineTab(std::initializer_list<QWidget*> controlli);

} // namespace platform
