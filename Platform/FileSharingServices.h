#pragma once

// The system's services that send files to someone: AirDrop and Messages.
// A service that is missing can neither take files nor be asked to.
//
// Implementations: InactiveFileSharingServices (Linux has neither service).

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace larkspire {

class FileSharingServices {
public:
    enum class Service { airDrop, messages };

    struct Verdict {
        enum class Kind { shared, cancelled, failed };
        Kind kind = Kind::failed;
        // The service's own message of a failure.
        QString message;
    };

    virtual ~FileSharingServices() = default;

    virtual bool exists(Service service) const = 0;
    // Whether the service takes these files.
    virtual bool canShare(Service service, const QList<QUrl>& files) const = 0;
    // Hands the files to the service; `verdict` is called once, on the main
    // thread, with what the service reported (a service may report nothing).
    virtual void share(Service service, const QList<QUrl>& files, std::function<void(Verdict)> verdict) = 0;

protected:
    FileSharingServices() = default;
    FileSharingServices(const FileSharingServices&) = default;
    FileSharingServices& operator=(const FileSharingServices&) = default;
};

} // namespace larkspire
