#pragma once

// What the Support and About pages ask before they open a web address: the
// notch's answer whether the internet is reachable, which shows its
// no-internet notice when it is not. Before the notch is wired every address
// opens. Main thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class InternetAccessGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the general settings feature")
public:
    using Request = std::function<bool()>;

    void setRequest(Request request) { request_ = std::move(request); }
    Q_INVOKABLE bool request() const { return !request_ || request_(); }

private:
    Request request_;
};

} // namespace larkspire
