#pragma once
// A group of radio items under a caption. ItemIndex is the selected item, -1 for none.
// OnClick runs when an item becomes selected, by the user's click or by the program
// setting ItemIndex, and never when the selection stays as it was or goes to none.
// A caption or an item wider than its place is drawn in a smaller size of its font.
#include "platform/windows/controlli.h"

#include <QGroupBox>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace platform {

class TRadioGroup : public TControllo<QGroupBox> {
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    std::string Caption() const { return testo(title()); }
    void Caption(const std::string& c) { setTitle(qtesto(c)); }

    // A change of the items keeps the selection where it still exists, with no click.
    TStrings& Items() { return voci_; }
    const TStrings& Items() const { return voci_; }

    int ItemIndex() const { return indice_; }
    // A value outside the items is brought to the nearest of -1 and the last item.
    void ItemIndex(int i);

    int Columns() const { return colonne_; }
    void Columns(int c);

    std::function<void()> OnClick;

    // The radio button of item i (tests, and the drawn image).
    QRadioButton* Pulsante(int i) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void ricostruisci();
    void disponi();
    void selezionato(int i);

    TStringList voci_;
    std::vector<QRadioButton*> pulsanti_;
    QButtonGroup* gruppo_;
    int indice_ = -1;
    int colonne_ = 1;
    bool in_aggiornamento_ = false;
};

} // namespace platform
