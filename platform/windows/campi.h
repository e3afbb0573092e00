#pragma once
// Labels, edits and panels. Texts are plain: no markup, an "&" is shown as it stands
// on labels and panels. A caption wider than its box is drawn in a smaller size of its
// font, whole.
#include "platform/windows/controlli.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <string>

namespace platform {

// A text at the top left of its box. With AutoSize the box takes the size of the text in
// the label's font, from then on whatever size the program sets.
class TLabel : public TControllo<QLabel> {
public:
    explicit TLabel(QWidget* parent = nullptr);

    std::string Caption() const { return testo(text()); }
    void Caption(const std::string& c);
    bool AutoSize() const { return auto_; }
    void AutoSize(bool v);

protected:
    void ridimensiona(int w, int h) override;
    void font_cambiato() override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool auto_ = false;
};

// A one-line edit. OnChange runs whenever the text changes, typed or set by the program.
class TEdit : public TControllo<QLineEdit> {
public:
    explicit TEdit(QWidget* parent = nullptr);

    std::string Text() const { return testo(text()); }
    void Text(const std::string& t) { setText(qtesto(t)); }

    std::function<void()> OnChange;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TBorderStyle { bsNone, bsSingle };

// A panel with its caption centred.
class TPanel : public TControllo<QLabel> {
public:
    explicit TPanel(QWidget* parent = nullptr);

    std::string Caption() const { return testo(text()); }
    void Caption(const std::string& c) { setText(qtesto(c)); }

    TBevelCut BevelOuter() const { return bevel_; }
    void BevelOuter(TBevelCut b);
    TBorderStyle BorderStyle() const { return bordo_; }
    void BorderStyle(TBorderStyle b);
    int BorderWidth() const { return margin(); }
    void BorderWidth(int w) { setMargin(w); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void cornice();

    TBevelCut bevel_ = TBevelCut::bvRaised;
    TBorderStyle bordo_ = TBorderStyle::bsNone;
};

} // namespace platform
