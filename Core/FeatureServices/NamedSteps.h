#pragma once

// Steps declared by name and run in a shared order, so that the order of the
// declarations (the list of feature modules) never decides it: the steps whose
// names the order lists run at their places, several of one name in the order
// they were added; the steps it does not list run after them, in the order
// they were added.
//
//   NamedSteps<Environment&> construction;
//   construction.add(QStringLiteral("timerViewModel"), [](Environment& environment) { ... });
//   construction.run(compositionOrder, environment);

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace larkspire {

template <typename... Args> class NamedSteps {
public:
    using Step = std::function<void(Args...)>;

    void add(QString name, Step step) { steps_.push_back({std::move(name), std::move(step)}); }

    // The names of the steps in the order run() runs them.
    QStringList namesInOrder(const QStringList& order) const
    {
        QStringList names;
        for (const std::size_t index : orderedIndices(order)) {
            names.append(steps_[index].name);
        }
        return names;
    }

    void run(const QStringList& order, Args... args) const
    {
        for (const std::size_t index : orderedIndices(order)) {
            steps_[index].step(args...);
        }
    }

private:
    struct NamedStep {
        QString name;
        Step step;
    };

    std::vector<std::size_t> orderedIndices(const QStringList& order) const
    {
        std::vector<std::size_t> indices;
        for (const QString& name : order) {
            for (std::size_t index = 0; index < steps_.size(); ++index) {
                if (steps_[index].name == name) {
                    indices.push_back(index);
                }
            }
        }
        for (std::size_t index = 0; index < steps_.size(); ++index) {
            if (!order.contains(steps_[index].name)) {
                indices.push_back(index);
            }
        }
        return indices;
    }

    std::vector<NamedStep> steps_;
};

} // namespace larkspire
