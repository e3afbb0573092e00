#pragma once
// A whole-number edit with up and down arrows. Value stays within MinValue..MaxValue;
// when both limits are 0 there is no limit. OnChange runs whenever the value changes,
// typed, stepped or set by the program.
#include "platform/windows/controlli.h"

#include <QSpinBox>

#include <functional>

namespace platform {

class TSpinEdit : public TControllo<QSpinBox> {
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int Value() const { return value(); }
    void Value(int v) { setValue(v); }
    int MinValue() const { return min_; }
    void MinValue(int v);
    int MaxValue() const { return max_; }
    void MaxValue(int v);

    std::function<void()> OnChange;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void limiti();
    void adatta_testo();

    int min_ = 0, max_ = 0;
};

} // namespace platform
