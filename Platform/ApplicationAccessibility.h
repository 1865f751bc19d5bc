#pragma once

// Other applications' windows through the accessibility tree: elements, their
// attributes by name ("AXFocusedWindow", "AXWindows", "AXChildren", "AXRole",
// "AXIdentifier") and their actions ("AXPress"). Every call asks another
// process and may block until it answers. Where the desktop has no such tree
// (InactiveApplicationAccessibility) the process is never trusted and no
// application is found.

#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

class ApplicationAccessibility {
public:
    // Names an element for its source only.
    using Element = quint64;

    virtual ~ApplicationAccessibility() = default;
    // Asked silently: the user is shown no prompt.
    virtual bool isProcessTrusted() = 0;
    // The root element of the running application with this id; none when none runs.
    virtual std::optional<Element> application(const QString& applicationId) = 0;
    // None when missing or not an element.
    virtual std::optional<Element> elementAttribute(Element element, const QString& attribute) = 0;
    // Empty when missing.
    virtual QList<Element> elementsAttribute(Element element, const QString& attribute) = 0;
    // Empty when missing.
    virtual QString stringAttribute(Element element, const QString& attribute) = 0;
    virtual bool performAction(Element element, const QString& action) = 0;

protected:
    ApplicationAccessibility() = default;
    ApplicationAccessibility(const ApplicationAccessibility&) = default;
    ApplicationAccessibility& operator=(const ApplicationAccessibility&) = default;
};

class InactiveApplicationAccessibility final : public ApplicationAccessibility {
public:
    bool isProcessTrusted() override { return false; }
    std::optional<Element> application(const QString&) override { return std::nullopt; }
    std::optional<Element> elementAttribute(Element, const QString&) override { return std::nullopt; }
    QList<Element> elementsAttribute(Element, const QString&) override { return {}; }
    QString stringAttribute(Element, const QString&) override { return {}; }
    bool performAction(Element, const QString&) override { return false; }
};

} // namespace larkspire
