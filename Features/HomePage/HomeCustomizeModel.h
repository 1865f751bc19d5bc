#pragma once

// One customisation of the home pages in the notch: the pages that will show,
// in their new order (the grid), the pages that will be switched off (the
// hidden row), and the drag under way. Nothing is written while the user
// works; save() stores the order (shown pages, then hidden ones) and the
// switched-off pages. A new model is made each time customise mode starts.
// The view (Views/HomeCustomizeView.qml) animates the changes it sees.
// Main thread only.

#include "Core/Settings/HomePages.h"

#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class HomePageSettingsStore;

class HomeCustomizeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("customise mode makes its model")
    Q_PROPERTY(QStringList shown READ shownNames NOTIFY shownChanged)
    Q_PROPERTY(QStringList hidden READ hiddenNames NOTIFY hiddenChanged)
    // The page being dragged; empty when none is.
    Q_PROPERTY(QString dragging READ draggingName NOTIFY draggingChanged)
    Q_PROPERTY(QPointF dragLocation READ dragLocation NOTIFY dragLocationChanged)
public:
    static constexpr int columns = 6;
    static constexpr double cellWidth = 72;
    static constexpr double cellHeight = 78;

    explicit HomeCustomizeModel(HomePageSettingsStore& settings, QObject* parent = nullptr);

    const QList<HomePages>& shown() const { return shown_; }
    const QList<HomePages>& hidden() const { return hidden_; }
    QStringList shownNames() const { return homePageRawValues(shown_); }
    QStringList hiddenNames() const { return homePageRawValues(hidden_); }
    QString draggingName() const { return dragging_ ? rawValue(*dragging_) : QString(); }
    QPointF dragLocation() const { return dragLocation_; }

    // Moves a shown page to the front of the hidden ones, unless it is the last one shown.
    Q_INVOKABLE void hide(const QString& page);
    // Moves a hidden page to the end of the shown ones.
    Q_INVOKABLE void show(const QString& page);
    // A drag of `page`'s tile moved to `location` (grid points): the page moves to the cell there.
    Q_INVOKABLE void dragChanged(const QString& page, QPointF location);
    Q_INVOKABLE void dragEnded();
    // The position in a list of `count` pages of a grid location.
    static int index(QPointF location, int count);

    void save();

    // What Done and Cancel do, set by whoever shows the customisation.
    void setActions(std::function<void()> done, std::function<void()> cancel);
    Q_INVOKABLE void done();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void shownChanged();
    void hiddenChanged();
    void draggingChanged();
    void dragLocationChanged();

private:
    HomePageSettingsStore& settings_;
    QList<HomePages> shown_;
    QList<HomePages> hidden_;
    std::optional<HomePages> dragging_;
    QPointF dragLocation_;
    std::function<void()> done_;
    std::function<void()> cancel_;
};

} // namespace larkspire
