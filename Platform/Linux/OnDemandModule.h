#pragma once

// A module of the program (a shared library beside it) loaded on first use
// rather than at start-up, so that the libraries it pulls in cost nothing
// until then. Each module offers one entry, an `extern "C"` function of its
// own name, that hands out its service; the module is never unloaded. A
// module that is missing or does not load is reported once, and then offers
// nothing. Thread-safe.

#include <QString>

#include <mutex>

namespace larkspire {

class OnDemandModule {
public:
    // `fileName` beside the running program.
    static QString besideProgram(const QString& fileName);

    explicit OnDemandModule(QString path);

    // The module's entry `symbol`, loading the module on the first call; null
    // when the module or the entry cannot be found.
    void* entry(const char* symbol);

    const QString& path() const { return path_; }

private:
    QString path_;
    std::once_flag loading_;
    void* handle_ = nullptr;
};

} // namespace larkspire
