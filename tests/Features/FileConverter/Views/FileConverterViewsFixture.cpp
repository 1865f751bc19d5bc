/*
 * Hands QML tests the objects inside one test container, together with the addresses of the
 * converter's views. The constructor goes through restart(), so folder and container exist before
 * a getter can run. The panel, converter and media settings pointers lead into the container and
 * die with it at the next restart(), whose reset signal makes bindings read them again; the view
 * addresses stay constant.
 */
#include "FileConverterViewsFixture.h"

#include "../Surfaces/FileConverterSurfacesTestSupport.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/TemporaryFolder.h"

#include <QFileInfo>

using namespace larkspire;

namespace {

QUrl view(const QString& file)
{
    return QmlModuleImports::url(QStringLiteral("Larkspire.Features.FileConverter"), QStringLiteral("Views/") + file);
}

} // namespace

FileConverterViewsFixture::FileConverterViewsFixture()
{
    restart();
}

FileConverterViewsFixture::~FileConverterViewsFixture() = default;

FileConverterPanelActions* FileConverterViewsFixture::panel() const
{
    return &setup_->panel();
}

FileConverterViewModel* FileConverterViewsFixture::converter() const
{
    return &setup_->converter();
}

QObject* FileConverterViewsFixture::mediaSettings() const
{
    return &setup_->media();
}

QUrl FileConverterViewsFixture::activityView() const
{
    return view(QStringLiteral("FileConverterActiveNotchView.qml"));
}

QUrl FileConverterViewsFixture::expandedView() const
{
    return view(QStringLiteral("FileConverterExpandedActiveNotchView.qml"));
}

QUrl FileConverterViewsFixture::homePageView() const
{
    return view(QStringLiteral("FileConverterHomePageView.qml"));
}

QUrl FileConverterViewsFixture::settingsView() const
{
    return view(QStringLiteral("FileConverterSettingsView.qml"));
}

void FileConverterViewsFixture::restart()
{
    // The old container goes first, while its folder still exists. The new pair is complete before
    // reset is emitted, because bindings call the getters from within that signal.
    setup_.reset();
    folder_ = std::make_unique<testing::TemporaryFolder>();
    setup_ = std::make_unique<testing::FileConverterTestContainer>();
    Q_EMIT reset();
}

void FileConverterViewsFixture::choose(const QString& name)
{
    // The picture is written first, so the path handed to the converter already names a file.
    testing::writeImage(folder_->file(name));
    setup_->converter().setFile(QUrl::fromLocalFile(folder_->file(name)));
}

bool FileConverterViewsFixture::waitForResult()
{
    return setup_->waitForResult();
}

bool FileConverterViewsFixture::exists(const QString& name) const
{
    return QFileInfo::exists(folder_->file(name));
}
