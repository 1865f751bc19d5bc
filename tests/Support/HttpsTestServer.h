#pragma once

// A test's Python server over HTTPS with a certificate authority of its own:
// a self-signed certificate for 127.0.0.1 (and `addresses`) is made, the
// script is started with its certificate and key files and `arguments`, and
// the port it prints is read; the server ends with this object. trust() adds
// an authority to the default TLS configuration (test-only set-up: the
// product's peers stay verified). Header-only, for the tests that link Qt
// Network.
//
//   HttpsTestServer server(QStringLiteral(LARKSPIRE_WEATHER_SERVER));
//   HttpsTestServer::trust(server.authority());
//   server.port();

#include "Support/EndsWithTheTest.h"

#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace larkspire::testing {

class HttpsTestServer {
public:
    explicit HttpsTestServer(
        const QString& script, const QStringList& arguments = {}, const QStringList& addresses = {})
        : addresses_(addresses)
    {
        const QString certificate = folder_.filePath(QStringLiteral("cert.pem"));
        const QString key = folder_.filePath(QStringLiteral("key.pem"));
        makeCertificate(certificate, key);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTheTest(server_);
        server_.start(QStringLiteral("/usr/bin/python3"), QStringList {script, certificate, key} + arguments);
        if (server_.waitForReadyRead(10000)) {
            port_ = server_.readLine().trimmed().toInt();
        }
        authority_ = QSslCertificate::fromPath(certificate);
    }
    ~HttpsTestServer()
    {
        server_.kill();
        server_.waitForFinished();
    }
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    // 0 when the server did not start.
    int port() const { return port_; }
    const QList<QSslCertificate>& authority() const { return authority_; }
    // A certificate for the same addresses that the server's is not signed by.
    QList<QSslCertificate> otherAuthority() const
    {
        const QString certificate = folder_.filePath(QStringLiteral("other.pem"));
        makeCertificate(certificate, folder_.filePath(QStringLiteral("other-key.pem")));
        return QSslCertificate::fromPath(certificate);
    }

    // The system's authorities and `authority` become the default configuration's.
    static void trust(const QList<QSslCertificate>& authority)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + authority);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

private:
    void makeCertificate(const QString& certificate, const QString& key) const
    {
        QString names = QStringLiteral("subjectAltName=IP:127.0.0.1");
        for (const QString& address : addresses_) {
            names += QStringLiteral(",IP:") + address;
        }
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), names, QStringLiteral("-keyout"), key,
                QStringLiteral("-out"), certificate});
        openssl.waitForFinished(30000);
    }

    QStringList addresses_;
    QTemporaryDir folder_;
    QProcess server_;
    int port_ = 0;
    QList<QSslCertificate> authority_;
};

} // namespace larkspire::testing
