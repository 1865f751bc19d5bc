/*
 * Keeps the page's state and passes the chosen tool and input to DeveloperTool, turning its result
 * or Failure into output or error text. One shared signal announces changes to every property that
 * notifies.
 */
#include "DeveloperToolsViewModel.h"

#include <QMimeData>
#include <QPointer>

#include <cmath>

namespace larkspire {

DeveloperToolsViewModel::DeveloperToolsViewModel(Pasteboard& pasteboard, Scheduler& scheduler, QObject* parent)
    : QObject(parent), pasteboard_(pasteboard), scheduler_(scheduler)
{
}

QStringList DeveloperToolsViewModel::tools()
{
    QStringList titles;
    for (const DeveloperTool::Kind tool : DeveloperTool::allCases()) {
        titles.append(DeveloperTool::title(tool));
    }
    return titles;
}

void DeveloperToolsViewModel::setInput(const QString& input)
{
    // Setting an equal text emits nothing, so a two-way binding cannot keep triggering itself.
    if (input_ != input) {
        input_ = input;
        Q_EMIT changed();
    }
}

void DeveloperToolsViewModel::chooseTool(const QString& title)
{
    const std::optional<DeveloperTool::Kind> chosen = DeveloperTool::fromTitle(title);
    // An unknown title or the tool already chosen leaves the result in place; a real change drops
    // it but keeps the input.
    if (!chosen || *chosen == tool_) {
        return;
    }
    tool_ = *chosen;
    output_.clear();
    error_.clear();
    Q_EMIT changed();
}

void DeveloperToolsViewModel::run()
{
    try {
        output_ = DeveloperTool::apply(tool_, input_);
        error_.clear();
    } catch (const DeveloperTool::Failure& failure) {
        // Output and error are never both filled after a run: each outcome empties the other.
        output_.clear();
        error_ = failure.message();
    }
    didCopy_ = false;
    Q_EMIT changed();
}

void DeveloperToolsViewModel::clear()
{
    input_.clear();
    output_.clear();
    error_.clear();
    Q_EMIT changed();
}

void DeveloperToolsViewModel::copyResult()
{
    auto data = std::make_unique<QMimeData>();
    data->setText(output_);
    pasteboard_.write(std::move(data));
    didCopy_ = true;
    Q_EMIT changed();
    // The callback may run after this object is gone; the QPointer is then null and nothing is
    // touched.
    QPointer<DeveloperToolsViewModel> self(this);
    scheduler_
        .schedule(copiedMarkDuration,
            [self] {
                DeveloperToolsViewModel* model = self.data();
                // Timers are not restarted: with copies at 0 s and 1 s, the first timer removes
                // the mark at 1.5 s and the second finds nothing to do.
                if (model && model->didCopy_) {
                    model->didCopy_ = false;
                    Q_EMIT model->changed();
                }
            })
        .detach();
}

QString DeveloperToolsViewModel::rgbaText(const QColor& color)
{
    const QColor srgb = color.toRgb();
    const auto channel = [](float fraction) { return int(std::round(fraction * 255.0)); };
    const QString alpha = QString::asprintf("%.3f", srgb.alphaF());
    // The test is on the rounded text, so an alpha of 0.9996 becomes "1.000" and is written as
    // "1". Channels round to the nearest integer: 0.5 gives 128.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(channel(srgb.redF()))
        .arg(channel(srgb.greenF()))
        .arg(channel(srgb.blueF()))
        .arg(alpha == QStringLiteral("1.000") ? QStringLiteral("1") : alpha);
}

void DeveloperToolsViewModel::pickColor(const QColor& color)
{
    if (!color.isValid()) {
        return;
    }
    color_ = color;
    input_ = rgbaText(color);
    // Runs whichever tool is chosen, and its signal also announces the new colour and input.
    run();
}

} // namespace larkspire
