#pragma once

// Debian's Chromium, started by a test on the test's display and bus, with a
// home and profile of its own, and the web server it is pointed at.
//
//   SlowWebServer server(6'000'000, 1'000'000);
//   ChromiumBrowser browser(folder.path(), busAddress);
//   browser.allowNotifications();
//   ASSERT_TRUE(browser.start(server.url(u"/download/video.mp4"_s)));
//
// It starts once a test program: it takes seconds and hundreds of megabytes.

#include <QProcess>
#include <QString>

namespace larkspire::testing {

// tests/Support/slow_http_server.py on 127.0.0.1: a download of `size` bytes
// sent at `rate` bytes a second, and a page that shows a web notification.
class SlowWebServer {
public:
    SlowWebServer(qint64 size, qint64 rate);
    ~SlowWebServer();
    SlowWebServer(const SlowWebServer&) = delete;
    SlowWebServer& operator=(const SlowWebServer&) = delete;

    // 0 when it did not start.
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    QString url(const QString& path) const;
    // The page that shows one notification once it may.
    QString notificationPage(const QString& title, const QString& body) const;

private:
    QProcess process_;
    int port_ = 0;
};

class ChromiumBrowser {
public:
    // `folder` holds the browser's home ("home", its downloads in
    // "home/Downloads") and its profile, where a desktop's Chromium keeps it
    // ("home/.config/chromium").
    ChromiumBrowser(QString folder, QString busAddress);
    ~ChromiumBrowser();
    ChromiumBrowser(const ChromiumBrowser&) = delete;
    ChromiumBrowser& operator=(const ChromiumBrowser&) = delete;

    QString home() const;
    QString configHome() const;
    QString downloads() const;
    QString profile() const;

    // Every site may show notifications, as after the user allowed them. Before start().
    void allowNotifications() const;
    // Opens `url` in a window; false when chromium is missing or ended at once.
    bool start(const QString& url);
    bool isRunning() const { return process_.state() == QProcess::Running; }
    qint64 processId() const { return process_.processId(); }
    // Ends it as a desktop session does and waits until it has.
    void quit();

private:
    QString folder_;
    QString busAddress_;
    QProcess process_;
};

} // namespace larkspire::testing
