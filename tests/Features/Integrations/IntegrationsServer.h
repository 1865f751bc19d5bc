#pragma once

// integrations_server.py over HTTPS with a certificate authority of its own,
// started once per test program; trust() adds that authority to the default
// TLS configuration (test-only set-up: the product's peers stay verified).

#include "Support/HttpsTestServer.h"

#include <QRandomGenerator>

namespace larkspire::testing {

class IntegrationsServer {
public:
    static IntegrationsServer& shared()
    {
        static IntegrationsServer server;
        return server;
    }

    int port() const { return server_.port(); }
    QString url(const QString& path) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    // The analytics services' side on port 443, since an Umami address carries no port: a
    // loopback address of this program's own, so that test programs running at once do not meet.
    const QString& umamiHost() const { return umamiAddress_; }

    static void trust(const QList<QSslCertificate>& authority) { HttpsTestServer::trust(authority); }
    void trustItself() const { trust(server_.authority()); }
    // A certificate the server's is not signed by.
    QList<QSslCertificate> otherAuthority() const { return server_.otherAuthority(); }

private:
    IntegrationsServer()
        : umamiAddress_(randomLoopbackAddress()),
          server_(QStringLiteral(LARKSPIRE_INTEGRATIONS_SERVER), {umamiAddress_}, {umamiAddress_})
    {
    }
    static QString randomLoopbackAddress()
    {
        const quint32 address = QRandomGenerator::global()->bounded(1U, 0xFFFFFEU);
        return QStringLiteral("127.%1.%2.%3").arg(address >> 16).arg((address >> 8) & 0xFF).arg(address & 0xFF);
    }

    QString umamiAddress_;
    HttpsTestServer server_;
};

} // namespace larkspire::testing
