/*
 * Answers the calls of NotchContentProtocol from a TestContentOptions value that is taken at
 * construction and not changed by any member afterwards. A test names just the options it cares
 * about, and makeContent turns them into a shared content pointer. The pill variant adds a second
 * interface, so that tests can compare content with and without a pill size of its own.
 */
#pragma once

// A content item for engine and model tests whose every member is set by the test.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <memory>
#include <optional>

namespace larkspire::testing {

struct TestContentOptions {
    // Tests fill this struct with designated initialisers, which must follow the order of
    // declaration. Moving a field can therefore break callers, and a new one has to be placed with
    // that in mind.
    QString id {};
    int priority = 0;
    // Unset, the item's own id serves as the stack ID.
    std::optional<QString> stackID {};
    bool isExpandable = false;
    // Unset, it follows isExpandable.
    std::optional<bool> expandsOnTap {};
    bool isRestorable = true;
    QColor strokeColor = QColor(Qt::white);
    std::function<void()> windowLink {};
    // Makes the sizes of the two forms tell apart in tests.
    double widthExtra = 40;
    // Added to the height in the expanded form only, so a base height of 38 becomes 138. The width
    // extra applies to both forms.
    double expandedHeightExtra = 100;
    // A label that tells two items with the same id apart.
    int revision = 0;
    // Capabilities; unset ones keep the protocol's defaults.
    std::optional<bool> opensHomePagesOnHover {};
    bool opensHomePagesWhenNotchOpens = false;
    std::function<void()> tapAction {};
    bool appliesPressScale = true;
    // Read at every call, as content that follows a setting does.
    std::function<bool()> allowsSwipeGesturesWhileExpanded {};
    bool isDismissableOnlyWhenExpanded = false;
    bool handsBackToActivityBeneath = false;
    bool awaitsCompletion = false;
    bool expandsWhileLocked = false;
    bool staysCollapsedWhileLocked = false;
    bool closesWhenWindowLinkOpens = false;
};

class TestNotchContent : public NotchContentProtocol {
public:
    explicit TestNotchContent(TestContentOptions options) : options_(std::move(options)) { }

    QString id() const override { return options_.id; }
    QString stackID() const override { return options_.stackID.value_or(options_.id); }
    int priority() const override { return options_.priority; }
    QColor strokeColor() const override { return options_.strokeColor; }
    bool isExpandable() const override { return options_.isExpandable; }
    // Asks the virtual isExpandable() and not the option, so a subclass that overrides it is
    // followed here too.
    bool expandsOnTap() const override { return options_.expandsOnTap.value_or(isExpandable()); }
    bool isRestorable() const override { return options_.isRestorable; }
    std::function<void()> windowLink() const override { return options_.windowLink; }
    QSizeF size(double w, double h) const override { return {w + options_.widthExtra, h}; }
    QSizeF expandedSize(double w, double h) const override
    {
        return {w + options_.widthExtra, h + options_.expandedHeightExtra};
    }
    // Ignores the base radius, so tests can expect 24 and 34 whatever the notch measures.
    NotchCornerRadii expandedCornerRadius(double) const override { return {24, 34}; }
    NotchViewDescription makeView() const override { return {}; }

    bool opensHomePagesOnHover() const override
    {
        // The qualified call reaches the protocol's own default; an unqualified one would call
        // this override again without end.
        return options_.opensHomePagesOnHover.value_or(NotchContentProtocol::opensHomePagesOnHover());
    }
    bool opensHomePagesWhenNotchOpens() const override { return options_.opensHomePagesWhenNotchOpens; }
    std::function<void()> tapAction() const override { return options_.tapAction; }
    bool appliesPressScale() const override { return options_.appliesPressScale; }
    bool allowsSwipeGesturesWhileExpanded() const override
    {
        // An empty function counts as allowed. The test comes first because calling an empty
        // std::function throws.
        return !options_.allowsSwipeGesturesWhileExpanded || options_.allowsSwipeGesturesWhileExpanded();
    }
    bool isDismissableOnlyWhenExpanded() const override { return options_.isDismissableOnlyWhenExpanded; }
    bool handsBackToActivityBeneath() const override { return options_.handsBackToActivityBeneath; }
    bool awaitsCompletion() const override { return options_.awaitsCompletion; }
    bool expandsWhileLocked() const override { return options_.expandsWhileLocked; }
    bool staysCollapsedWhileLocked() const override { return options_.staysCollapsedWhileLocked; }
    bool closesWhenWindowLinkOpens() const override { return options_.closesWhenWindowLinkOpens; }

    // Not part of the protocol, so a test needs the concrete type to read it.
    int revision() const { return options_.revision; }

private:
    TestContentOptions options_;
};

class TestPillContent final : public TestNotchContent, public DynamicIslandCustomizable {
public:
    using TestNotchContent::TestNotchContent;
    // Adds 30 where the ordinary default adds 40: a base of 190 gives 220 against 230, which shows
    // which of the two was used. The expanded pill size is left to the interface's default.
    QSizeF dynamicIslandSize(double w, double h) const override { return {w + 30, h}; }
};

// Builds plain content only; tests that need the pill variant construct it themselves.
inline NotchContentPointer makeContent(TestContentOptions options)
{
    return std::make_shared<TestNotchContent>(std::move(options));
}

} // namespace larkspire::testing
