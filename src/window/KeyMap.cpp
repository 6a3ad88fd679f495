#include "KeyMap.h"

#include <QKeyEvent>

namespace KeyMap {

int16_t VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return VirtualKeys::Escape;
    case Qt::Key_Space:
        return VirtualKeys::Space;
    case Qt::Key_Left:
        return VirtualKeys::Left;
    case Qt::Key_Up:
        return VirtualKeys::Up;
    case Qt::Key_Right:
        return VirtualKeys::Right;
    case Qt::Key_Down:
        return VirtualKeys::Down;
    default:
        break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return int16_t(VirtualKeys::LetterA + qtKey - Qt::Key_A);
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return int16_t(VirtualKeys::Digit0 + qtKey - Qt::Key_0);
    }
    return 0;
}

int16_t VirtualKey(const QKeyEvent& event) {
    return VirtualKey(event.key());
}

} // namespace KeyMap
