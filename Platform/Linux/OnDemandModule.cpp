/*
 * Opens a shared library at most once per object and looks symbols up in it by name.
 */
#include "Platform/Linux/OnDemandModule.h"

#include "Foundation/Logging.h"

#include <QCoreApplication>

#include <dlfcn.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcModules, "larkspire.platform.modules")

QString OnDemandModule::besideProgram(const QString& fileName)
{
    return QCoreApplication::applicationDirPath() + u'/' + fileName;
}

OnDemandModule::OnDemandModule(QString path) : path_(std::move(path))
{
}

void* OnDemandModule::entry(const char* symbol)
{
    std::call_once(loading_, [this] {
        // RTLD_NOW makes a library with unresolved symbols fail here rather than in the middle of
        // a later call; RTLD_LOCAL keeps its symbols from resolving those of libraries loaded
        // afterwards.
        handle_ = dlopen(path_.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            qCWarning(lcModules).noquote() << "the module" << path_ << "cannot be loaded:" << dlerror();
        }
    });
    if (handle_ == nullptr) {
        return nullptr;
    }
    void* found = dlsym(handle_, symbol);
    if (found == nullptr) {
        qCWarning(lcModules).noquote() << "the module" << path_ << "has no" << symbol;
    }
    return found;
}

} // namespace larkspire
