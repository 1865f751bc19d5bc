/*
 * Describes the General sub-pages and owns the objects behind them. declareConstruction()
 * registers build(), which takes the settings and updater from the environment, completes the
 * platform pieces and creates the report, feedback and page models on top of them. The page
 * descriptions hold functions that read these members when called, so the list itself can be made
 * before build() has run, but its properties cannot. The notch wiring step needs build() to have
 * run too, since it uses the internet gate, the updater and the platform.
 */
#include "Features/GeneralSettings/GeneralSettingsFeatureModule.h"

#include "Features/GeneralSettings/DiagnosticsExporter.h"
#include "Features/GeneralSettings/DiagnosticsReportBuilder.h"
#include "Features/GeneralSettings/FeedbackComposer.h"
#include "Features/GeneralSettings/InternetAccessGate.h"
#include "Features/GeneralSettings/ProgramVersion.h"
#include "Features/GeneralSettings/SoftwareUpdateActivity.h"
#include "Features/GeneralSettings/SupportPageModel.h"
#include "Features/GeneralSettings/SystemPageModel.h"

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureEnvironment.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Core/Updates/SoftwareUpdater.h"
#include "Platform/InactiveLoginItemService.h"
#include "Platform/InactiveMailClient.h"
#include "Platform/InactivePasteboard.h"
#include "Platform/InactiveSaveLocationChooser.h"
#include "Platform/InactiveSystemFactsSource.h"

#include <QSysInfo>

namespace larkspire {

namespace {

QUrl view(const char* file)
{
    return QUrl(QStringLiteral("qrc:/Larkspire/Features/GeneralSettings/Views/") + QLatin1String(file));
}

// Fills an empty slot with its inactive twin and leaves a present piece alone. Inactive must
// derive from Interface and have a default constructor.
template <typename Inactive, typename Interface> void ensure(std::unique_ptr<Interface>& piece)
{
    if (!piece) {
        piece = std::make_unique<Inactive>();
    }
}

} // namespace

// The function may be empty; build() then works with inactive pieces throughout.
GeneralSettingsFeatureModule::GeneralSettingsFeatureModule(std::function<GeneralSettingsPlatform()> makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them. Members go in reverse order of declaration, so the models, the feedback
// composer and the report builder are gone before platform_, whose pieces they refer to.
GeneralSettingsFeatureModule::~GeneralSettingsFeatureModule() = default;

QList<FeatureSettingsPage> GeneralSettingsFeatureModule::settingsSubPages() const
{
    // Reads settings_ when called, not when the page list is made, so it must not be called before
    // build() has set the pointer.
    const auto withSettings = [this] {
        return QVariantMap {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(&settings_->application())}};
    };
    return {
        {
            .titleKey = QStringLiteral("settings.section.language.title"),
            .page = view("LanguageSettingsPage.qml"),
            .resetGroup = std::nullopt,
            .properties = withSettings,
            .place = QStringLiteral("language"),
            .windowModels = {},
        },
        {
            .titleKey = QStringLiteral("settings.section.appearance.title"),
            .page = view("AppearanceSettingsPage.qml"),
            .resetGroup = std::nullopt,
            .properties = withSettings,
            .place = QStringLiteral("appearance"),
            .windowModels = {},
        },
        {
            .titleKey = QStringLiteral("settings.general.system.title"),
            .page = view("SystemSettingsPage.qml"),
            .resetGroup = std::nullopt,
            .properties =
                [this, withSettings] {
                    // Starts from the shared settings entry and adds the model, so the page gets
                    // both.
                    QVariantMap properties = withSettings();
                    properties.insert(QStringLiteral("model"), QVariant::fromValue<QObject*>(systemModel_.get()));
                    return properties;
                },
            .place = QStringLiteral("system"),
            .windowModels = {},
        },
        {
            .titleKey = QStringLiteral("settings.general.support.title"),
            .page = view("SupportSettingsPage.qml"),
            .resetGroup = std::nullopt,
            .properties =
                [this] {
                    // The module keeps ownership of both objects; the page receives plain pointers
                    // that are valid while the module lives.
                    return QVariantMap {{QStringLiteral("model"), QVariant::fromValue<QObject*>(supportModel_.get())},
                        {QStringLiteral("internetAccess"), QVariant::fromValue<QObject*>(internetAccess_.get())}};
                },
            .place = QStringLiteral("support"),
            .windowModels = {},
        },
        {
            .titleKey = QStringLiteral("settings.section.softwareUpdate.title"),
            .page = view("SoftwareUpdateSettingsPage.qml"),
            .resetGroup = std::nullopt,
            .properties =
                [this] {
                    // The updater may be null, and the page then receives a null object.
                    // LARKSPIRE_VERSION must be a string literal for QStringLiteral to accept it.
                    return QVariantMap {{QStringLiteral("updater"), QVariant::fromValue<QObject*>(updater_)},
                        {QStringLiteral("currentVersion"),
                            ProgramVersion::shortVersion(QStringLiteral(LARKSPIRE_VERSION))}};
                },
            .place = QStringLiteral("softwareUpdate"),
            .windowModels = {},
        },
        {
            .titleKey = QStringLiteral("settings.section.about.title"),
            .page = view("AboutSettingsPage.qml"),
            .resetGroup = std::nullopt,
            .properties =
                [this] {
                    // The build has no build number of its own.
                    return QVariantMap {{QStringLiteral("updater"), QVariant::fromValue<QObject*>(updater_)},
                        {QStringLiteral("versionText"),
                            ProgramVersion::withBuild(QStringLiteral(LARKSPIRE_VERSION), QVariant())},
                        {QStringLiteral("website"), QString::fromLatin1(website)},
                        {QStringLiteral("internetAccess"), QVariant::fromValue<QObject*>(internetAccess_.get())}};
                },
            .place = QStringLiteral("about"),
            .windowModels = {},
        },
    };
}

void GeneralSettingsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // The stored function captures this module, so the module must still exist when construction
    // runs.
    construction.add(
        QStringLiteral("generalSettingsPages"), [this](FeatureEnvironment& environment) { build(environment); });
}

void GeneralSettingsFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(NotchFeatureWiring::Phase::observations, QStringLiteral("softwareUpdate"),
        [this](NotchEventCoordinator& coordinator) {
            // Until this runs the gate answers true. The coordinator is captured by reference and
            // must outlive any later question to the gate.
            internetAccess_->setRequest([&coordinator] { return coordinator.requestInternetAccess(); });
            // Without an updater there is nothing to follow, so no activity is made.
            if (updater_) {
                updateActivity_ = std::make_unique<SoftwareUpdateActivity>(
                    *updater_, coordinator.notchViewModel(), platform_.openUpdatePage);
            }
        });
}

void GeneralSettingsFeatureModule::build(FeatureEnvironment& environment)
{
    settings_ = environment.settings;
    updater_ = environment.softwareUpdater;
    // In UI tests the platform function is not called and the slots stay empty, so the inactive
    // twins below stand in for the real login item, mail, clipboard and save dialog.
    if (makePlatform_ && !environment.isRunningUITests) {
        platform_ = makePlatform_();
    }
    // Must come before the code below, which dereferences the pieces without testing them.
    ensure<InactiveSystemFactsSource>(platform_.systemFacts);
    ensure<InactiveLoginItemService>(platform_.loginItem);
    ensure<InactiveMailClient>(platform_.mail);
    ensure<InactivePasteboard>(platform_.pasteboard);
    ensure<InactiveSaveLocationChooser>(platform_.saveLocation);

    // The build is left empty, which the report prints as "unknown". The UI test flag becomes the
    // "Running as test host" row.
    const DiagnosticsProgram program {
        QStringLiteral(LARKSPIRE_VERSION), QString(), QStringLiteral("larkspire"), environment.isRunningUITests};
    // The builder keeps references to the platform pieces. screenDisplays is passed as a function,
    // so the screens are read anew for each report and not fixed at construction.
    reports_ = std::make_unique<DiagnosticsReportBuilder>(DiagnosticsReportBuilder::Sources {*platform_.systemFacts,
        environment.defaults, *platform_.loginItem, &DiagnosticsReportBuilder::screenDisplays, program});
    exporter_ = std::make_unique<DiagnosticsExporter>(environment.localDataStore);
    // The captured facts pointer stays usable because platform_ is destroyed after feedback_. If
    // the facts hold no system name, Qt's own product name is used. The diagnostics function
    // reaches reports_ through the module and asks for the redacted style, whatever style the
    // Support page exports.
    feedback_ = std::make_unique<FeedbackComposer>(FeedbackComposer::Dependencies {
        .supportAddress = QString::fromLatin1(supportAddress),
        .mail = *platform_.mail,
        .pasteboard = *platform_.pasteboard,
        .environment =
            [facts = platform_.systemFacts.get()] {
                return FeedbackEnvironment {QStringLiteral(LARKSPIRE_VERSION), QStringLiteral("unknown"),
                    facts->facts().operatingSystem.value_or(QSysInfo::prettyProductName())};
            },
        .diagnostics = [this] { return reports_->makeReport(DiagnosticsReportStyle::redacted).text; },
    });
    internetAccess_ = std::make_unique<InternetAccessGate>();
    systemModel_ = std::make_unique<SystemPageModel>(settings_->application());
    // Comes last because it dereferences the report builder, the exporter and the feedback
    // composer, which must all exist by now.
    supportModel_ = std::make_unique<SupportPageModel>(SupportPageModel::Dependencies {*reports_, *exporter_,
        *platform_.saveLocation, *feedback_, QUrl(QString::fromLatin1(supportPage)), environment.localDataController});
}

} // namespace larkspire
