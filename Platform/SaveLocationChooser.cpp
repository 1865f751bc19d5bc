#include "Platform/SaveLocationChooser.h"

#include <QEventLoop>

#include <memory>

namespace larkspire {

std::optional<QString> SaveLocationChooser::runModal(Request request)
{
    request.isModal = true;
    // Shared with the completion, which may still run after an application exit ended the loop early.
    struct Answer {
        std::optional<QString> path;
        bool isGiven = false;
        QEventLoop loop;
    };
    auto answer = std::make_shared<Answer>();
    begin(request, [answer](const std::optional<QString>& path) {
        answer->path = path;
        answer->isGiven = true;
        answer->loop.quit();
    });
    if (!answer->isGiven) {
        answer->loop.exec();
    }
    return answer->path;
}

} // namespace larkspire
