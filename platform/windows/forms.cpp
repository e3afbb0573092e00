#include "platform/windows/forms.h"

#include "platform/errors/errori.h"
#include "platform/pictures/caratteri.h"
#include "platform/windows/gestori.h"
#include "platform/windows/schermo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace platform {

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    esterno_ = QRect(0, 0, width(), height());
    Color(colore_);
    canvas_.OnChange = [this] { update(); };
}

TForm::~TForm()
{
    if (ciclo_)
        ciclo_->quit();
}

namespace {
std::optional<QMargins> cornice_fissata;
}

void ImpostaCornice(std::optional<QMargins> m) { cornice_fissata = m; }

QMargins TForm::cornice() const
{
    if (cornice_fissata)
        return *cornice_fissata;
    const QWindow* w = windowHandle();
    return w ? w->frameMargins() : QMargins();
}

// The client area follows from the outer geometry and the frame the system draws. A window
// that reaches past the part of the screen the desktop leaves to windows (its panels
// excluded) is held inside it, its frame and title bar included.
void TForm::applica_geometria()
{
    const QMargins m = cornice();
    cornice_applicata_ = m;
    QRect r = esterno_;
    const TScreen::Area a = Screen.AreaDisponibile();
    const QRect disponibile(a.x, a.y, a.larghezza, a.altezza);
    // The window's own size then is what it got, so that a layout from it fits the window.
    if (!disponibile.isEmpty() && !disponibile.contains(r) && disponibile.intersects(r))
        esterno_ = r = r.intersected(disponibile);
    setGeometry(r.x() + m.left(), r.y() + m.top(), std::max(r.width() - m.left() - m.right(), 0),
                std::max(r.height() - m.top() - m.bottom(), 0));
}

void TForm::Left(int v)
{
    esterno_.moveLeft(v);
    applica_geometria();
}

void TForm::Top(int v)
{
    esterno_.moveTop(v);
    applica_geometria();
}

void TForm::Width(int v)
{
    cliente_w_ = -1;
    esterno_.setWidth(v);
    applica_geometria();
}

void TForm::Height(int v)
{
    cliente_h_ = -1;
    esterno_.setHeight(v);
    applica_geometria();
}

void TForm::ClientWidth(int v)
{
    const QMargins m = cornice();
    Width(v + m.left() + m.right());
    if (!windowHandle())
        cliente_w_ = v;
}

void TForm::ClientHeight(int v)
{
    const QMargins m = cornice();
    Height(v + m.top() + m.bottom());
    if (!windowHandle())
        cliente_h_ = v;
}

std::string TForm::Caption() const { return windowTitle().toStdString(); }

void TForm::Caption(const std::string& c) { setWindowTitle(QString::fromStdString(c)); }

void TForm::Color(TColor c)
{
    colore_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Window, qcolor(c));
    setPalette(p);
    canvas_.Riempi(c);
}

void TForm::Font(const TFont& f)
{
    font_ = f;
    setFont(qfont(f));
}

void TForm::Visible(bool v)
{
    if (v)
        Show();
    else
        Hide();
}

void TForm::Show()
{
    if (!isVisible()) {
        // A window that appears is painted with its colour: the drawing of an earlier
        // showing is gone.
        canvas_.Riempi(colore_);
        show();
        if (controllo_attivo_)
            controllo_attivo_->setFocus(Qt::OtherFocusReason);
    }
    if (!attiva_) {
        // The first showing activates at once; the system's own activation that follows
        // finds the window already active.
        attiva_ = true;
        activateWindow();
        attivata();
    }
}

void TForm::Hide()
{
    hide();
    attiva_ = false;
}

void TForm::Close() { close(); }

int TForm::ShowModal()
{
    if (isVisible() || ciclo_)
        throw Errore("Cannot make a visible window modal");
    QWidget* prima = QApplication::activeWindow();
    risultato_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop ciclo;
    ciclo_ = &ciclo;
    Show();
    if (isVisible())
        ciclo.exec();
    ciclo_ = nullptr;
    setWindowModality(Qt::NonModal);
    // The window that was active gets the activation back, on every platform.
    if (prima && prima != this && prima->isVisible())
        prima->activateWindow();
    return risultato_ == mrNone ? mrCancel : risultato_;
}

void TForm::ModalResult(int r)
{
    risultato_ = r;
    if (r != mrNone && ciclo_)
        close();
}

TCanvasImmagine& TForm::Canvas()
{
    canvas_.Dimensiona(width(), height(), colore_);
    return canvas_;
}

void TForm::attivata()
{
    if (SoloPrimaAttivazione && gia_attivata_)
        return;
    gia_attivata_ = true;
    esegui_gestore(OnActivate);
}

bool TForm::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (!attiva_ && isVisible()) {
            attiva_ = true;
            attivata();
        }
        break;
    case QEvent::WindowDeactivate:
        if (QApplication::activeWindow() != this)
            attiva_ = false;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QImage& i = Canvas().Immagine();
    if (!i.isNull())
        p.drawImage(0, 0, i);
}

void TForm::resizeEvent(QResizeEvent* e)
{
    if (e->spontaneous())
        adotta_geometria(false);
    canvas_.Dimensiona(width(), height(), colore_);
    QWidget::resizeEvent(e);
}

void TForm::moveEvent(QMoveEvent* e)
{
    if (e->spontaneous())
        adotta_geometria(true);
    QWidget::moveEvent(e);
}

// A place or size the system or the user gave the window becomes the window's own; a frame
// the system drew after the window was placed has it placed again.
void TForm::adotta_geometria(bool posto)
{
    const QMargins m = cornice();
    if (m != cornice_applicata_) {
        applica_geometria();
        return;
    }
    const QRect fuori = geometry().marginsAdded(m);
    if (posto)
        esterno_.moveTopLeft(fuori.topLeft());
    else
        esterno_.setSize(fuori.size());
}

void TForm::showEvent(QShowEvent* e)
{
    // Now the frame is known: the outer geometry stays what the program set, or follows
    // from the client size it set.
    const QMargins m = cornice();
    if (cliente_w_ >= 0)
        esterno_.setWidth(cliente_w_ + m.left() + m.right());
    if (cliente_h_ >= 0)
        esterno_.setHeight(cliente_h_ + m.top() + m.bottom());
    cliente_w_ = cliente_h_ = -1;
    applica_geometria();
    QWidget::showEvent(e);
}

void TForm::hideEvent(QHideEvent* e)
{
    attiva_ = false;
    // A modal window that is hidden ends its showing instead of leaving the program
    // waiting for a window nobody can see.
    if (ciclo_ && !e->spontaneous()) {
        if (risultato_ == mrNone)
            risultato_ = mrCancel;
        ciclo_->quit();
    }
    QWidget::hideEvent(e);
}

void TForm::closeEvent(QCloseEvent* e)
{
    TCloseAction azione = TCloseAction::caHide;
    if (OnClose)
        esegui_gestore([&] { OnClose(azione); });
    if (azione == TCloseAction::caNone) {
        risultato_ = mrNone;
        e->ignore();
        return;
    }
    e->accept();
    if (ciclo_) {
        if (risultato_ == mrNone)
            risultato_ = mrCancel;
        ciclo_->quit();
    }
    emit chiusa();
    if (azione == TCloseAction::caFree)
        deleteLater();
}

void TForm::keyPressEvent(QKeyEvent* e)
{
    // Esc reaches the window when the focused control has no use for it.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && pulsante_esc_ &&
        pulsante_esc_->isVisible() && pulsante_esc_->isEnabled()) {
        e->accept();
        pulsante_esc_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void OrdineTab(std::initializer_list<QWidget*> controlli)
{
    std::vector<QWidget*> fermate;
    for (QWidget* c : controlli) {
        if (qobject_cast<QAbstractButton*>(c) && !(c->focusPolicy() & Qt::TabFocus))
            c->setFocusPolicy(Qt::StrongFocus);
        if (c->focusPolicy() & Qt::TabFocus) {
            fermate.push_back(c);
            continue;
        }
        // A group that takes no focus itself (a radio group): its controls, in their order.
        for (QWidget* figlio : c->findChildren<QWidget*>())
            if (figlio->focusPolicy() & Qt::TabFocus)
                fermate.push_back(figlio);
    }
    for (std::size_t i = 1; i < fermate.size(); ++i)
        QWidget::setTabOrder(fermate[i - 1], fermate[i]);
}

} // namespace platform
