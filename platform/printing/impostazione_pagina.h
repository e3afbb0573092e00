#pragma once
// The page set-up dialog: paper, orientation and the four margins, none of which goes
// below the smallest margins of the page it starts from.
#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;

namespace platform {

class FinestraPagina : public QDialog {
public:
    explicit FinestraPagina(const QPageLayout& iniziale, QWidget* parent = nullptr);
    // The page as set, its margins in millimetres and no smaller than the start's minimum.
    QPageLayout Impaginazione() const;

private:
    QPageLayout iniziale_;
    QComboBox* carta_;
    QComboBox* orientamento_;
    QDoubleSpinBox* sinistro_;
    QDoubleSpinBox* destro_;
    QDoubleSpinBox* superiore_;
    QDoubleSpinBox* inferiore_;
};

} // namespace platform
