#pragma once
// A scroll box: an area of the window that shows one control of any size, with scroll
// bars when the control is larger than the area. The control keeps its own coordinates
// whatever the scroll position.
#include "platform/windows/controlli.h"

#include <QScrollArea>

namespace platform {

class TScrollBox : public TControllo<QScrollArea> {
public:
    explicit TScrollBox(QWidget* parent = nullptr);

    // The control shown in the area, which takes it over as its child.
    void Contenuto(QWidget* w);
    int HorzScrollBarPosition() const;
    void HorzScrollBarPosition(int v);
    int VertScrollBarPosition() const;
    void VertScrollBarPosition(int v);
};

} // namespace platform
