/*
 * Builds the media-and-files store over in-memory defaults and gives the pages quick action bars,
 * stored values and real files under the session's home. Construction ends in reset(), which swaps
 * in a fresh store and defaults and emits reopened so that bindings read the new objects. The bars
 * share one performer, which a reset leaves alone.
 */
#include "FileTrayViewsFixture.h"

#include <QDir>
#include <QFile>

#include <utility>

using namespace larkspire;

FileTrayViewsFixture::FileTrayViewsFixture()
    : performer_(std::make_unique<FileQuickActionPerformer>(FileQuickActionPerformer::Dependencies {
          .mail = mail_,
          .sharing = sharing_,
          .homeFolder = QDir::homePath(),
          .stagingArea = QDir::homePath() + QStringLiteral("/.quick-actions-staging"),
          .localized = [](const QString& key, const QStringList&) { return key; },
      }))
{
    reset();
}

void FileTrayViewsFixture::reset()
{
    application_.reset();
    // The views let go of the old store before it goes.
    auto previousDefaults = std::exchange(defaults_, std::make_unique<testing::InMemoryUserDefaults>());
    // Locals are destroyed in reverse order, so the old store goes before the defaults it was
    // built on, and both outlive the signal below.
    auto previous = std::exchange(settings_, std::make_unique<MediaAndFilesSettingsStore>(*defaults_));
    Q_EMIT reopened();
}

QVariant FileTrayViewsFixture::storedValue(const QString& key) const
{
    return defaults_->storedValue(key);
}

QuickActionsBarModel* FileTrayViewsFixture::quickActions(const QStringList& paths)
{
    QList<QUrl> files;
    for (const QString& path : paths) {
        files.append(QUrl::fromLocalFile(path));
    }
    auto* bar = new QuickActionsBarModel(
        *performer_, scheduler_, [files] { return files; },
        [](int count) { return QStringLiteral("Saved %1 to iCloud Drive").arg(count); }, this);
    return bar;
}

QString FileTrayViewsFixture::homeFile(const QString& name) const
{
    const QString path = QDir::homePath() + u'/' + name;
    QFile file(path);
    // A failed open or a short write gives an empty path.
    if (!file.open(QIODevice::WriteOnly) || file.write("text") != 4) {
        return {};
    }
    return path;
}

QString FileTrayViewsFixture::iCloudFolder() const
{
    const QString folder = QDir::homePath() + QStringLiteral("/Library/Mobile Documents/com~apple~CloudDocs");
    QDir().mkpath(folder);
    return folder;
}
