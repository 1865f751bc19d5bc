#pragma once

// What the page indicator beside the expanded notch shows
// (Views/HomePagePageIndicatorView.qml): one dot per active home page, the
// current page's white, in a row under the notch for a horizontal pager or a
// column at its right for a vertical one, at the chosen size; shown only while
// the notch displays the home pages expanded, with at least two pages and the
// indicator switched on. Choosing a dot makes the home live activity show that
// page, which moves the pager. It reads the displayed home content; it never
// talks to the pager. Main thread only.

#include "Core/Settings/HomePages.h"
#include "Foundation/Subscription.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class HomePageNotchContent;
class HomePagePager;
class NotchViewModel;
class SettingsViewModel;

class HomePagePageIndicator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the notch surface is handed the one page indicator")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(QStringList pages READ pages NOTIFY changed)
    Q_PROPERTY(QString currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(bool isVertical READ isVertical NOTIFY changed)
    Q_PROPERTY(bool isPillForm READ isPillForm NOTIFY changed)
    Q_PROPERTY(double dotSize READ dotSize NOTIFY changed)
    Q_PROPERTY(double gap READ gap NOTIFY changed)
    Q_PROPERTY(double margin READ margin NOTIFY changed)
    // The notch as displayed, in points.
    Q_PROPERTY(double notchWidth READ notchWidth NOTIFY changed)
    Q_PROPERTY(double notchHeight READ notchHeight NOTIFY changed)
    Q_PROPERTY(QColor strokeColor READ strokeColor NOTIFY changed)
public:
    HomePagePageIndicator(NotchViewModel& notch, SettingsViewModel& settings, QObject* parent = nullptr);

    bool isShown() const;
    QStringList pages() const;
    QString currentPage() const;
    bool isVertical() const;
    bool isPillForm() const;
    double dotSize() const;
    double gap() const;
    double margin() const;
    double notchWidth() const;
    double notchHeight() const;
    QColor strokeColor() const;

    // The page whose dot lies at `position` along the axis (from the capsule's
    // edge); before the first dot the first page, past the last the last.
    Q_INVOKABLE QString pageAt(double position) const;
    Q_INVOKABLE void switchToPage(const QString& page);

Q_SIGNALS:
    void changed();

private:
    const HomePageNotchContent* homeContent() const;

    NotchViewModel& notch_;
    SettingsViewModel& settings_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
