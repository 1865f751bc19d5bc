#pragma once

// integrations_server.py over HTTPS with a certificate authority of its own,
// started once per test program; trust() adds that authority to the default
// TLS configuration (test-only set-up: the product's peers stay verified).

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

namespace larkspire::testing {

class IntegrationsServer {
public:
    static IntegrationsServer& shared()
    {
        static IntegrationsServer server;
        return server;
    }

    int port() const { return port_; }
    QString url(const QString& path) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(port_).arg(path); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // The analytics services' side on port 443, since an Umami address carries no port: a
    // loopback address of this program's own, so that test programs running at once do not meet.
    const QString& umamiHost() const { return umamiAddress_; }

    static void trust(const QList<QSslCertificate>& authority)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + authority);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    void trustItself() const { trust(authority_); }
    // A certificate the server's is not signed by.
    QList<QSslCertificate> otherAuthority() const { return QSslCertificate::fromPath(folder_.filePath("other.pem")); }

    ~IntegrationsServer()
    {
        server_.kill();
        server_.waitForFinished();
    }

private:
    IntegrationsServer()
    {
        const quint32 address = QRandomGenerator::global()->bounded(1U, 0xFFFFFEU);
        umamiAddress_
            = QStringLiteral("127.%1.%2.%3").arg(address >> 16).arg((address >> 8) & 0xFF).arg(address & 0xFF);
        makeCertificate(QStringLiteral("cert.pem"), QStringLiteral("key.pem"));
        makeCertificate(QStringLiteral("other.pem"), QStringLiteral("other-key.pem"));
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(LARKSPIRE_INTEGRATIONS_SERVER), folder_.filePath(QStringLiteral("cert.pem")),
                folder_.filePath(QStringLiteral("key.pem")), umamiAddress_});
        if (server_.waitForReadyRead(10000)) {
            port_ = server_.readLine().trimmed().toInt();
        }
        authority_ = QSslCertificate::fromPath(folder_.filePath(QStringLiteral("cert.pem")));
    }
    void makeCertificate(const QString& certificate, const QString& key)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1,IP:") + umamiAddress_, QStringLiteral("-keyout"),
                folder_.filePath(key), QStringLiteral("-out"), folder_.filePath(certificate)});
        openssl.waitForFinished(30000);
    }

    QString umamiAddress_;
    QTemporaryDir folder_;
    QProcess server_;
    int port_ = 0;
    QList<QSslCertificate> authority_;
};

} // namespace larkspire::testing
