#pragma once

// What the camera page asks of the home pages: to show them opened on the
// camera page anew, after Start and after the large preview is switched, so
// that the notch takes the page as it now is. Without the home pages it does
// nothing. Main thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class CameraHomeActivity final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the camera page is handed its home activity")
public:
    explicit CameraHomeActivity(std::function<void()> present, QObject* parent = nullptr);

    Q_INVOKABLE void present() const;

private:
    std::function<void()> present_;
};

} // namespace larkspire
