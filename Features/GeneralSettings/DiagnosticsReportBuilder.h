#pragma once

// Builds the diagnostics report a person may share: the program, the system,
// the displays, the permission and login-item states, a fixed allow-list of
// on/off settings, and what the report leaves out. It reads no clipboard, file
// name, message, token, location or typed text, and no keychain value. The
// redacted style hides the machine's architecture and the display names.
// Nothing in it is translated. Main thread only (it reads the screens).

#include "Features/GeneralSettings/DiagnosticsReport.h"

#include <QDateTime>
#include <QList>

#include <functional>

namespace larkspire {

class LoginItemService;
class SystemFactsSource;
class UserDefaults;

struct DiagnosticsDisplay {
    QString name;
    double width = 0;
    double height = 0;
    double scale = 1;
    bool hasNotch = false;
};

struct DiagnosticsProgram {
    QString version;
    QString build;
    QString identifier;
    bool isRunningAsTestHost = false;
};

class DiagnosticsReportBuilder {
public:
    struct Sources {
        const SystemFactsSource& system;
        const UserDefaults& defaults;
        const LoginItemService& loginItem;
        std::function<QList<DiagnosticsDisplay>()> displays;
        DiagnosticsProgram program;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    };

    explicit DiagnosticsReportBuilder(Sources sources);

    DiagnosticsReport makeReport(DiagnosticsReportStyle style) const;

    // The screens Qt knows, in its order; no screen has a camera housing here.
    static QList<DiagnosticsDisplay> screenDisplays();
    static QString styleName(DiagnosticsReportStyle style);
    // "Larkspire-Diagnostics-2025-03-14T09-26-53Z-raw.txt"
    static QString suggestedFilename(const QString& timestamp, DiagnosticsReportStyle style);

private:
    QStringList systemLines(DiagnosticsReportStyle style) const;
    QStringList displayLines(DiagnosticsReportStyle style) const;
    QStringList featureStateLines() const;

    Sources sources_;
};

} // namespace larkspire
