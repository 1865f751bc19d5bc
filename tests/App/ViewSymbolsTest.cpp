/*
 * Gathers the symbol names the program's views may be given and checks that the installed symbol
 * font can draw each one. One scan reads the QML sources as text, another calls the models, and
 * both fill a map from name to place of use. KitSymbol then gives each name to the kit's
 * SymbolImage and describes what is wrong, with an empty answer meaning that nothing is. Names are
 * found by pattern, so the test first checks that the scan still finds enough of them.
 */
#include "App/MenuBarMenuPopup.h"
#include "App/Settings/SettingsPermissionController.h"
#include "App/Settings/SettingsSectionCatalog.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsFakes.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Bluetooth/BluetoothAudioDeviceType.h"
#include "Features/Focus/FocusModeType.h"
#include "Features/HUD/HudPresentationKind.h"
#include "Features/NowPlaying/AudioOutputRouteSymbol.h"
#include "Features/Smart/SmartCandidateNotchContent.h"
#include "Platform/InactivePrivacyPermissionProbe.h"
#include "Shared/NotchSurface/NotchContextMenu.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRawFont>
#include <QRegularExpression>

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace larkspire {
namespace {

// Symbol name to where it is used ("Features/Focus/Views/FocusSettingsPage.qml:35").
using SymbolUses = std::map<QString, QString>;

// Lower-case words and digits joined by dots: "line.3.horizontal" fits, "Living Room" and the
// empty string do not. A plain word fits too, so the property and the surrounding text must rule
// out other literals.
const QRegularExpression symbolNamePattern(QStringLiteral("^[a-z][a-z0-9]*(\\.[a-z0-9]+)*$"));

// A binding of a property that holds symbol names: "symbolName: ...",
// "systemImage: ...", "readonly property var symbols: ({ ... })".
const QRegularExpression symbolBinding(QStringLiteral(
    "^\\s*(?:readonly\\s+)?(?:property\\s+\\S+\\s+)?(?:\\w+\\.)*(\\w*(?:[sS]ymbol|systemImage|systemName|iconName)\\w*)"
    "\\s*:(.*)$"));
// Tested on the property's name alone: "symbolSize" and "symbolColor" match the binding pattern
// but hold no symbol name.
const QRegularExpression notASymbolProperty(QStringLiteral("Effect|Colou?r|Tint|Size|Style"));
// The capture leaves out the quotes.
const QRegularExpression stringLiteral(QStringLiteral("\"([^\"\\\\]*)\""));

// Opening minus closing brackets of all three sorts: "({ main: [" gives 3 and "})" gives -2.
int openBrackets(const QString& text)
{
    int depth = 0;
    for (const QChar c : text) {
        depth += (c == u'(' || c == u'[' || c == u'{') ? 1 : (c == u')' || c == u']' || c == u'}') ? -1 : 0;
    }
    return depth;
}

// Decides whether a binding runs on, from what has been joined so far and the line after it. With
// "active ? \"play.fill\"" followed by ": \"pause.fill\"" the brackets are balanced, but the
// leading colon joins the lines, so both names are found.
bool continuesOnNextLine(const QString& expression, const QString& next)
{
    const QString end = expression.trimmed();
    const QString start = next.trimmed();
    return openBrackets(expression) > 0 || start.startsWith(u'?') || start.startsWith(u':') || end.endsWith(u'?')
        || end.endsWith(u':') || end.endsWith(QStringLiteral("||")) || end.endsWith(QStringLiteral("&&"));
}

// The literals of a binding that are names: not the values it compares
// against ("=== \"off\"") nor the keys of an object it builds ("{ main: ...").
QStringList namesIn(const QString& expression)
{
    QStringList names;
    for (QRegularExpressionMatchIterator literals = stringLiteral.globalMatch(expression); literals.hasNext();) {
        const QRegularExpressionMatch literal = literals.next();
        const QString before = expression.left(literal.capturedStart()).trimmed();
        const QString after = expression.mid(literal.capturedEnd()).trimmed();
        // Covers "==", "===" and "!==" alike, as only the last character before the literal
        // counts.
        const bool isCompared = before.endsWith(u'=');
        // The colon alone is not enough: in "on ? \"play.fill\" : \"pause.fill\"" the first
        // literal has one after it too, but a question mark before it, so it stays a name.
        const bool isKey = after.startsWith(u':') && (before.endsWith(u'{') || before.endsWith(u','));
        if (!isCompared && !isKey && symbolNamePattern.match(literal.captured(1)).hasMatch()) {
            names.append(literal.captured(1));
        }
    }
    return names;
}

// Every symbol name the views of the program's QML source files give a symbol.
SymbolUses namesInTheQmlSources()
{
    SymbolUses uses;
    const QString root = QStringLiteral(LARKSPIRE_SOURCE_DIR);
    for (const char* layer : {"Shared", "App", "Features"}) {
        QDirIterator files(
            root + u'/' + QLatin1String(layer), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            // An EXPECT, since a fatal ASSERT cannot be used in a function that returns a value.
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QRegularExpressionMatch binding = symbolBinding.match(lines[i]);
                if (!binding.hasMatch() || notASymbolProperty.match(binding.captured(1)).hasMatch()) {
                    continue;
                }
                // The loop below moves i forward, so the line where the binding starts is kept for
                // the report. Lines joined to it are used up and not matched again as bindings of
                // their own.
                const qsizetype first = i;
                QString expression = binding.captured(2);
                while (i + 1 < lines.size() && continuesOnNextLine(expression, lines[i + 1])) {
                    expression += u' ' + lines[++i];
                }
                for (const QString& name : namesIn(expression)) {
                    // emplace() leaves an existing entry alone, so a name used in several places
                    // is reported at the first one found. The path is cut after the root and its
                    // slash, and lines count from 1.
                    uses.emplace(name, file.fileName().mid(root.size() + 1) + u':' + QString::number(first + 1));
                }
            }
        }
    }
    return uses;
}

// The names the models hand to the views.
SymbolUses namesFromTheModels()
{
    SymbolUses uses;
    const auto add = [&uses](const QString& name, const char* source) {
        // An empty name means there is no symbol to draw, so it is no failure.
        if (!name.isEmpty()) {
            uses.emplace(name, QString::fromLatin1(source));
        }
    };
    for (const SettingsSection section : SettingsSectionCatalog::sections()) {
        const SettingsSectionDescriptor& descriptor = SettingsSectionCatalog::sectionDescriptor(section);
        // A section with an image name of its own is left out; its systemImage is not checked.
        if (descriptor.imageName.isEmpty()) {
            add(descriptor.systemImage, "settings sidebar");
        }
    }
    for (const NotchContentPriority::Key& key : NotchContentPriority::keys()) {
        // Names ending in ".white" are not looked up in the symbol font.
        if (const QString image = NotchContentPriority::image(key); !image.endsWith(QStringLiteral(".white"))) {
            add(image, "activity priorities");
        }
    }
    const SettingsPermissionController permissions(std::make_shared<InactivePrivacyPermissionProbe>());
    for (const QVariant& row : permissions.permissionItems()) {
        // As with the sections, a row's symbol counts only where no image name is set.
        if (row.toMap().value(QStringLiteral("imageName")).toString().isEmpty()) {
            add(row.toMap().value(QStringLiteral("systemImage")).toString(), "permissions");
        }
    }
    for (const FocusModeType mode : allCases<FocusModeType>()) {
        add(FocusModes::builtInIcon(mode), "focus modes");
    }
    // Walks the enum by number from 0 up to generic, so a type added after generic would go
    // unchecked.
    for (int type = 0; type <= static_cast<int>(BluetoothAudioDeviceType::generic); ++type) {
        add(sfSymbol(static_cast<BluetoothAudioDeviceType>(type)), "bluetooth devices");
    }
    // Sample levels from silent to loud and dark to bright; a symbol shown only between them would
    // be missed.
    for (const int level : {0, 10, 30, 60, 90}) {
        add(hudSymbolName(HudPresentationKind::volume, level), "volume HUD");
        add(hudSymbolName(HudPresentationKind::brightness, level), "brightness HUD");
    }
    // Pairs of transport code and device name, since both are put into the route the symbol is
    // chosen for. The same code returns with several names, such as "bltn" with three, to reach
    // different choices. Codes have four characters, hence the space in "usb ".
    const std::pair<quint32, const char*> routes[] {{transportCode("airp"), "Living Room"},
        {transportCode("bltn"), "Speakers"}, {transportCode("bltn"), "MacBook Pro Speakers"},
        {transportCode("bltn"), "Built-in Output"}, {transportCode("blue"), "AirPods Max"},
        {transportCode("blue"), "AirPods Pro"}, {transportCode("blue"), "AirPods 4"},
        {transportCode("blue"), "AirPods 3"}, {transportCode("blue"), "AirPods"},
        {transportCode("blue"), "Party Speaker"}, {transportCode("blea"), "Headset"},
        {transportCode("usb "), "USB Headphones"}, {transportCode("usb "), "USB Audio"},
        {transportCode("hdmi"), "Monitor"}, {0, "Other"}};
    for (const auto& [transport, name] : routes) {
        AudioOutputRoute route;
        route.name = QString::fromLatin1(name);
        route.transportType = transport;
        add(AudioOutputRouteSymbol::systemImageName(route), "output picker");
    }
    // The last entry is built from a plain string instead of a named constant.
    for (const ModuleID& module : {ModuleID::clipboard, ModuleID::secretGuard, ModuleID::timer, ModuleID::reminders,
             ModuleID::battery, ModuleID::storage, ModuleID::revenue, ModuleID::traffic, ModuleID::aiUsage,
             ModuleID::weather, ModuleID::calendar, ModuleID {QStringLiteral("greeting")}}) {
        add(SmartCandidateNotchContent::iconName(module), "smart suggestions");
    }
    add(SmartCandidateNotchContent::symbolName(QString()), "smart suggestions");
    // Every entry the notch's menu can show: the home pages', the shelf's and the tray icon's included.
    testing::InMemoryUserDefaults defaults;
    testing::FakeServices fakes;
    SettingsViewModel settings(defaults, fakes.services());
    // These settings must be in place before the menu below is built from them, or entries that
    // depend on them could be absent and their symbols go unchecked.
    defaults.setValue(QStringLiteral("settings.homePage.liveActivity"), true);
    settings.mediaAndFiles().isDragAndDropLiveActivityEnabled.set(true);
    settings.mediaAndFiles().isTrayLiveActivityEnabled.set(true);
    settings.application().isMenuBarIconVisible.set(false);
    NotificationCenter notifications;
    for (const NotchContextMenuItem& item : NotchContextMenu(settings, notifications, {}).items()) {
        add(item.symbolName, "notch menu");
    }
    // The tray's menu, popped up by the program where the host activates the item, with every entry it can show.
    MenuBarMenu::Commands commands;
    // Each condition answers yes, so that no entry is held back by one of them.
    commands.hasDelegate = [] { return true; };
    commands.isHomePageLiveActivityEnabled = [] { return true; };
    commands.hasFloatingPlayer = [] { return true; };
    commands.canCheckForUpdates = [] { return true; };
    for (const NotchContextMenuItem& item :
        MenuBarMenuPopup::contextMenuItems(MenuBarMenu(defaults, notifications, commands).items())) {
        // Other kinds of entry are passed over, as only commands are checked for a symbol here.
        if (item.kind == NotchContextMenuItem::Kind::command) {
            add(item.symbolName, "tray menu popup");
        }
    }
    return uses;
}

// The kit's SymbolImage, asked what it draws for a name.
class KitSymbol {
public:
    // Creates a single SymbolImage that serves for all names; problem() only changes its
    // symbolName.
    KitSymbol()
    {
        QmlModuleImports::addTo(engine_);
        QQmlComponent component(&engine_);
        component.setData("import Larkspire.UIKit\nSymbolImage {}", QUrl());
        symbol_.reset(component.create());
        EXPECT_NE(symbol_, nullptr) << component.errorString().toStdString();
    }

    // Empty when the name is drawn by a glyph of the font the symbol asks for.
    QString problem(const QString& name)
    {
        // Setting the name updates the item's bindings at once, so the text and font read next
        // belong to this name.
        symbol_->setProperty("symbolName", name);
        const QString text = symbol_->property("text").toString();
        if (text.isEmpty()) {
            return QStringLiteral("the kit has no glyph for it");
        }
        const auto font = symbol_->property("font").value<QFont>();
        const QRawFont raw = QRawFont::fromFont(font);
        // Qt quietly substitutes another family when the one asked for is missing. The raw font
        // reveals which one was really loaded; without this check the glyphs would be looked up in
        // the substitute.
        if (raw.familyName() != font.family()) {
            return QStringLiteral("its font \"%1\" is not installed (drawn with \"%2\")")
                .arg(font.family(), raw.familyName());
        }
        // Goes by whole code points, because one above U+FFFF takes two UTF-16 units, and neither
        // half is a character that could be looked up.
        for (const char32_t character : text.toUcs4()) {
            if (!raw.supportsCharacter(character)) {
                // Hexadecimal, padded with zeros to at least four digits.
                return QStringLiteral("\"%1\" has no glyph U+%2")
                    .arg(font.family())
                    .arg(uint(character), 4, 16, QLatin1Char('0'));
            }
        }
        return {};
    }

private:
    QQmlEngine engine_;
    // Declared after the engine so that it is destroyed before it.
    std::unique_ptr<QObject> symbol_;
};

TEST(ViewSymbolsTest, EverySymbolTheViewsNameIsAGlyphOfTheInstalledSymbolFont)
{
    SymbolUses uses = namesInTheQmlSources();
    // The scan finds the names the pages and the notch's player use.
    for (const char* known : {"play.fill", "pause.fill", "forward.fill", "backward.fill", "checkmark.circle.fill",
             "xmark.circle.fill", "line.3.horizontal", "magnifyingglass", "macbook.gen2", "cursorarrow.motionlines"}) {
        EXPECT_EQ(uses.count(QString::fromLatin1(known)), 1U) << known;
    }
    // Guards against a pattern that quietly stops matching. It has to come before the merge, or
    // names from the models would count towards the 90.
    EXPECT_GE(uses.size(), 90U);
    // merge() moves over only names not yet present, so one found in both keeps its QML place in
    // the report.
    uses.merge(namesFromTheModels());

    KitSymbol symbol;
    for (const auto& [name, where] : uses) {
        const QString problem = symbol.problem(name);
        EXPECT_TRUE(problem.isEmpty()) << name.toStdString() << " (" << where.toStdString()
                                       << "): " << problem.toStdString();
    }
}

TEST(ViewSymbolsTest, ANameTheKitDoesNotKnowIsReported)
{
    KitSymbol symbol;
    // Together these show that problem() can answer both ways; if it were always empty, the big
    // test would pass without checking anything.
    EXPECT_FALSE(symbol.problem(QStringLiteral("no.such.symbol")).isEmpty());
    EXPECT_TRUE(symbol.problem(QStringLiteral("checkmark")).isEmpty());
}

} // namespace
} // namespace larkspire
