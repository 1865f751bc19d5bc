#pragma once

// The outline of a live activity: the common one (white at 20 %, the default
// NotchContentProtocol::strokeColor()) while the user has chosen it for every
// activity, else the activity's own colour at the activity's alpha.

#include <QColor>

namespace larkspire {

class NotchActivityStroke {
public:
    static QColor common();
    static QColor of(bool isCommonStrokeChosen, QColor own, float alpha);
};

} // namespace larkspire
