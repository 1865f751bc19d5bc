#pragma once

// GET requests of the lyrics providers: only to an https address, or plain
// http to the loopback interface; no redirects followed; a body over
// maximumBodyBytes, a transfer silent for transferTimeoutMs, and a request
// not done within its time limit (standardTimeLimit unless told otherwise)
// end the request as a transport failure.

#include "Core/Networking/NetworkAccessOnFirstUse.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>

namespace larkspire {

class LyricsHttpClient : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maximumBodyBytes = 2 * 1024 * 1024;
    static constexpr int transferTimeoutMs = 30000;
    static constexpr std::chrono::milliseconds standardTimeLimit = std::chrono::seconds(45);

    struct Response {
        // False: no HTTP answer (refused, timed out, too big, not allowed).
        bool isAnswered = false;
        int status = 0;
        QByteArray body;
    };

    explicit LyricsHttpClient(
        QString userAgent, std::chrono::milliseconds timeLimit = standardTimeLimit, QObject* parent = nullptr);

    // Whether requests may go to the address: https, or http to 127.0.0.1, ::1 or localhost.
    static bool isAllowedAddress(const QUrl& url);
    void get(const QUrl& url, std::function<void(const Response&)> done);

private:
    NetworkAccessOnFirstUse network_;
    QString userAgent_;
    std::chrono::milliseconds timeLimit_;
};

} // namespace larkspire
