#pragma once

// xdg-email as the tests see it.

#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QStringList>

namespace larkspire::testing {

// Stands in for xdg-email on PATH: writes its arguments to a file, one a line,
// and exits with the given code.
class RecordingXdgEmail {
public:
    explicit RecordingXdgEmail(int exitCode)
    {
        QFile script(folder.file(QStringLiteral("xdg-email")));
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                .arg(record(), QString::number(exitCode))
                .toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString program() const { return folder.file(QStringLiteral("xdg-email")); }
    QString record() const { return folder.file(QStringLiteral("arguments")); }
    QStringList arguments() const
    {
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    TemporaryFolder folder;
};

} // namespace larkspire::testing
