#pragma once

// The state of the developer tools page: the chosen tool, the input, the last
// result or failure, the colour picked for the colour tool and the copied
// mark. A tool runs only when asked (the run button, Ctrl+Return, a picked
// colour); choosing another tool empties the result; a copy shows the copied
// mark for 1.5 s after it, however many copies follow. Main thread only.

#include "DeveloperTool.h"

#include "Foundation/Scheduler.h"
#include "Platform/Pasteboard.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class DeveloperToolsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the page's pasteboard and scheduler")
    Q_PROPERTY(QString tool READ tool NOTIFY changed)
    Q_PROPERTY(QStringList tools READ tools CONSTANT)
    Q_PROPERTY(bool isGenerator READ isGenerator NOTIFY changed)
    Q_PROPERTY(bool isColorTool READ isColorTool NOTIFY changed)
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY changed)
    Q_PROPERTY(QString output READ output NOTIFY changed)
    // The last failure's message; empty when the last run succeeded.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(bool didCopy READ didCopy NOTIFY changed)
public:
    static constexpr double copiedMarkDuration = 1.5;

    DeveloperToolsViewModel(Pasteboard& pasteboard, Scheduler& scheduler, QObject* parent = nullptr);

    QString tool() const { return DeveloperTool::title(tool_); }
    static QStringList tools();
    bool isGenerator() const { return tool_ == DeveloperTool::Kind::uuid; }
    bool isColorTool() const { return tool_ == DeveloperTool::Kind::convertColor; }
    QString input() const { return input_; }
    void setInput(const QString& input);
    QString output() const { return output_; }
    QString error() const { return error_; }
    QColor color() const { return color_; }
    bool didCopy() const { return didCopy_; }

    Q_INVOKABLE void chooseTool(const QString& title);
    Q_INVOKABLE void run();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void copyResult();
    // Writes the colour as rgba() into the input and runs the tool on it.
    Q_INVOKABLE void pickColor(const QColor& color);

    // "rgba(r, g, b, a)" with three decimals of alpha, and "1" for an opaque colour.
    static QString rgbaText(const QColor& color);

Q_SIGNALS:
    void changed();

private:
    Pasteboard& pasteboard_;
    Scheduler& scheduler_;
    DeveloperTool::Kind tool_ = DeveloperTool::Kind::formatJSON;
    QString input_;
    QString output_;
    QString error_;
    QColor color_ = QColor(255, 149, 0);
    bool didCopy_ = false;
};

} // namespace larkspire
