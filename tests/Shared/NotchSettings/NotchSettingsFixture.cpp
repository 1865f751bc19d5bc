/*
 * Builds the settings objects in a chain over one file: the defaults read the file, the screen
 * catalog and the store use the defaults, and the page model sits on top. Closing takes the chain
 * down from the model to the defaults. A restart keeps the folder and so the stored values, while
 * a reset replaces the folder and clears the screens.
 */
#include "NotchSettingsFixture.h"

using namespace larkspire;

NotchSettingsFixture::NotchSettingsFixture()
{
    reset();
}

NotchSettingsFixture::~NotchSettingsFixture()
{
    close();
}

QString settingsFile(const QTemporaryDir& folder)
{
    return folder.filePath(QStringLiteral("defaults.json"));
}

void NotchSettingsFixture::reset()
{
    // Closed first, because replacing the folder deletes the directory that the open defaults
    // still use.
    close();
    screens_.setScreens({});
    screens_.setPrimaryDisplayID(std::nullopt);
    folder_ = std::make_unique<QTemporaryDir>();
    open();
}

void NotchSettingsFixture::open()
{
    defaults_ = std::make_unique<FileUserDefaults>(settingsFile(*folder_), QStringList());
    catalog_ = std::make_unique<NotchScreens>(screens_, *defaults_);
    store_ = std::make_unique<ApplicationSettingsStore>(
        *defaults_, SettingsServices {loginItems_, *catalog_, notifications_});
    model_ = std::make_unique<NotchSettingsModel>(*store_, *catalog_, screens_);
    Q_EMIT modelChanged();
}

void NotchSettingsFixture::close()
{
    // The pages drop their model before it goes.
    auto model = std::move(model_);
    // The move has already emptied model_, so a page that reads the property on this signal gets
    // null while the old model is still alive.
    Q_EMIT modelChanged();
    model.reset();
    store_.reset();
    catalog_.reset();
    defaults_.reset();
}

QVariant NotchSettingsFixture::storedValue(const QString& key)
{
    // Pending values have to be in the file before a second reader opens it.
    defaults_->flush();
    return FileUserDefaults(settingsFile(*folder_), QStringList()).storedValue(key);
}

void NotchSettingsFixture::storeAndRestart(const QString& key, const QVariant& value)
{
    defaults_->setValue(key, value);
    restart();
}

void NotchSettingsFixture::restart()
{
    close();
    open();
}

void NotchSettingsFixture::setScreens(const QVariantList& screens)
{
    QList<ScreenDescription> descriptions;
    quint32 number = 0;
    for (const QVariant& entry : screens) {
        const QVariantMap screen = entry.toMap();
        ScreenDescription description;
        // Display IDs follow the order of the list and start at 1.
        description.displayID = ++number;
        description.displayUUID = screen.value(QStringLiteral("uuid")).toString();
        description.name = screen.value(QStringLiteral("name")).toString();
        description.isBuiltIn = screen.value(QStringLiteral("isBuiltIn")).toBool();
        description.frame = QRectF(screen.value(QStringLiteral("x")).toDouble(), 0, 1920, 1080);
        if (screen.value(QStringLiteral("isPrimary")).toBool()) {
            // Without an entry marked primary, the primary display set earlier stays as it was.
            screens_.setPrimaryDisplayID(number);
        }
        descriptions.append(description);
    }
    screens_.setScreens(descriptions);
}
