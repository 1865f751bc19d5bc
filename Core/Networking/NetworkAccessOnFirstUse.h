#pragma once

// A network access manager made by the first request rather than with its
// owner: making the first one brings much of Qt's network code into memory,
// which a client that may never go online need not cost at start-up. `setup`
// configures it once, when it is made. Used from the owner's thread only.
//
//   NetworkAccessOnFirstUse network_([](QNetworkAccessManager& made) { made.setAutoDeleteReplies(false); });
//   QNetworkReply* reply = network_.get().post(request, body);

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace larkspire {

class NetworkAccessOnFirstUse {
public:
    using Setup = std::function<void(QNetworkAccessManager&)>;

    explicit NetworkAccessOnFirstUse(Setup setup = {});
    ~NetworkAccessOnFirstUse();
    NetworkAccessOnFirstUse(const NetworkAccessOnFirstUse&) = delete;
    NetworkAccessOnFirstUse& operator=(const NetworkAccessOnFirstUse&) = delete;

    QNetworkAccessManager& get();
    bool isMade() const { return manager_ != nullptr; }

private:
    Setup setup_;
    std::unique_ptr<QNetworkAccessManager> manager_;
};

} // namespace larkspire
