#pragma once

// A temporary folder for one test, removed with everything in it afterwards.

#include <QString>
#include <QTemporaryDir>

namespace larkspire::testing {

class TemporaryFolder {
public:
    TemporaryFolder() : dir_(QDir::tempPath() + QStringLiteral("/larkspire-test-XXXXXX")) { }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace larkspire::testing
