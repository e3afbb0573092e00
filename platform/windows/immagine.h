#pragma once
// The image control and the picture it shows, loaded by the picture loader
// (platform/pictures/lettura_figura.h).
#include "platform/pictures/canvas.h"
#include "platform/pictures/lettura_figura.h"
#include "platform/windows/controlli.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

class QPainter;

namespace platform {

class TPicture {
public:
    // A picture that cannot be read leaves the one held before.
    void LoadFromFile(const std::string& nome);
    void Assign(const QImage& figura);
    int Width() const { return figura_.width(); }
    int Height() const { return figura_.height(); }
    bool Vuota() const { return figura_.isNull(); }
    const QImage& Immagine() const { return figura_; }

private:
    friend class TImage;
    QImage figura_;
    std::function<void()> cambiata_;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Shows its picture within its own size: with Stretch the picture fills the control (with
// Proportional keeping its aspect), without it the picture keeps its size (with
// Proportional a larger one is shrunk to fit); Center centres it. AutoSize makes the
// control as large as its picture times ScalaMassima (1 unless set: the picture's own
// size). MaxWidth and MaxHeight bound the control's size (0: no bound). Only the part of
// the picture that is exposed is painted, scaled from the matching part of the picture:
// no scaled copy of the whole picture is made. Canvas draws over the picture, in the
// control's coordinates, kept only in the tiles it touched; what it drew is dropped when
// the control changes size, loads another picture or CancellaCanvas is called.
class TImage : public TControllo<QWidget> {
public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    TPicture& Picture() { return figura_; }
    const TPicture& Picture() const { return figura_; }

    bool AutoSize() const { return auto_; }
    void AutoSize(bool v);
    bool Stretch() const { return stretch_; }
    void Stretch(bool v);
    bool Proportional() const { return proporzionale_; }
    void Proportional(bool v);
    bool Center() const { return centro_; }
    void Center(bool v);
    int MaxWidth() const { return max_w_; }
    void MaxWidth(int v);
    int MaxHeight() const { return max_h_; }
    void MaxHeight(int v);
    double ScalaMassima() const { return scala_massima_; }
    void ScalaMassima(double v);

    TCanvas& Canvas();
    void CancellaCanvas();
    // Drops what Canvas drew within zona only: the picture shows there again.
    void CancellaCanvas(const QRect& zona);
    // Where the picture is drawn, in the control's coordinates.
    QRect AreaFigura() const;
    // What the control shows: the picture and what Canvas drew over it; the whole control
    // or the part given.
    QImage Schermata() const;
    QImage Schermata(const QRect& parte) const;

    // Any mouse button pressed on the control, at X, Y within it.
    std::function<void(TMouseButton, int, int)> OnMouseDown;

protected:
    void ridimensiona(int w, int h) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    friend class CanvasSopra;
    void adatta();
    void componi(QPainter& p, const QRect& zona) const;
    void controlla_tessere();
    void disegna_sopra(const std::function<void(QPainter&)>& f);

    TPicture figura_;
    bool auto_ = false, stretch_ = false, proporzionale_ = false, centro_ = false;
    int max_w_ = 0, max_h_ = 0;
    double scala_massima_ = 1;
    int richiesta_w_ = 105, richiesta_h_ = 105; // the size last set by the program
    // The drawings over the picture, by tile (column, row of lato_tessera pixels), made
    // only where something was drawn; for a control of the size tessere_di_.
    std::map<std::pair<int, int>, QImage> tessere_;
    QSize tessere_di_;
    std::unique_ptr<TCanvas> canvas_;
};

} // namespace platform
