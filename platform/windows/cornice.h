#pragma once
// A bevel: a sunken or raised frame drawn behind the controls it surrounds. It takes no
// input: clicks go through to whatever lies under it.
#include "platform/windows/controlli.h"

#include <QFrame>

namespace platform {

enum class TBevelShape { bsBox, bsFrame };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControllo<QFrame> {
public:
    explicit TBevel(QWidget* parent = nullptr);

    TBevelShape Shape() const { return forma_; }
    void Shape(TBevelShape s);
    TBevelStyle Style() const { return stile_; }
    void Style(TBevelStyle s);

private:
    void disegno();

    TBevelShape forma_ = TBevelShape::bsBox;
    TBevelStyle stile_ = TBevelStyle::bsLowered;
};

} // namespace platform
