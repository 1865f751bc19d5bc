#pragma once

// Fixtures made by the tests with the real tools (ffmpeg, exiftool) and Qt, a save dialog answered by the test,
// and a conversion run to its end.

#include "Features/FileConverter/Services/FileConverterService.h"
#include "Platform/SaveLocationChooser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace larkspire::testing {

struct ToolResult {
    int exitCode = -1;
    QString output;
};

// Runs a tool of the machine; a tool that is missing fails the test.
inline ToolResult runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted(10000)) << program.toStdString() << " is needed";
    process.waitForFinished(120000);
    return {
        process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

inline void makeWithFfmpeg(const QStringList& arguments)
{
    const ToolResult result = runTool(QStringLiteral("ffmpeg"),
        QStringList {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")}
            + arguments);
    ASSERT_EQ(result.exitCode, 0) << result.output.toStdString();
}

// A sine tone of `seconds`.
inline void makeSine(const QString& path, int seconds)
{
    makeWithFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), path});
}

// A test picture with a tone, H.264 and AAC with the index in front, or VP9 alone for a .webm.
inline void makeVideo(const QString& path, int seconds, const QString& size = QStringLiteral("160x120"))
{
    QStringList arguments {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc=duration=%1:size=%2:rate=10").arg(seconds).arg(size)};
    if (path.endsWith(QStringLiteral(".webm"))) {
        arguments << QStringLiteral("-c:v") << QStringLiteral("libvpx-vp9");
    } else {
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=duration=%1").arg(seconds) << QStringLiteral("-c:v")
                  << QStringLiteral("libx264") << QStringLiteral("-c:a") << QStringLiteral("aac")
                  << QStringLiteral("-shortest") << QStringLiteral("-movflags") << QStringLiteral("+faststart");
    }
    makeWithFfmpeg(arguments << path);
}

// What ffprobe says of a file's format and streams: "format=mp4 codec=h264 codec=aac".
inline QString probe(const QString& path)
{
    const ToolResult result = runTool(QStringLiteral("ffprobe"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format=format_name:stream=codec_name"), QStringLiteral("-of"),
            QStringLiteral("default=noprint_wrappers=1:nokey=0"), path});
    return result.exitCode == 0 ? result.output.simplified() : QString();
}

// A save dialog whose answers the test gives in advance; records every request.
class AnsweringSaveLocationChooser : public SaveLocationChooser {
public:
    void begin(const Request& request, Completion completion) override
    {
        requests.push_back(request);
        completion(answers.empty() ? std::nullopt : answers.front());
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
    }

    std::vector<std::optional<QString>> answers;
    std::vector<Request> requests;
};

// Runs the conversion and waits for its completion.
inline FileConverterService::Outcome convertAndWait(FileConverterService& service, const FileConverterItem& item,
    FileConverterOutputFormat format, const FileConverterConversionOptions& options,
    std::shared_ptr<FileConverterTask>* task = nullptr, const std::function<void()>& whileRunning = {})
{
    std::optional<FileConverterService::Outcome> outcome;
    auto started = service.convert(item, format, options, [&outcome](const auto& result) { outcome = result; });
    if (task != nullptr) {
        *task = started;
    }
    if (whileRunning) {
        whileRunning();
    }
    QElapsedTimer timer;
    timer.start();
    while (!outcome && timer.elapsed() < 100000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(outcome.has_value()) << "the conversion did not end";
    return outcome.value_or(FileConverterError::cancellation());
}

inline FileConverterItem itemFor(const FileConverterService& service, const QString& path)
{
    const QFileInfo info(path);
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    return {QUuid::createUuid(), url, info.fileName(), info.suffix().toUpper(), service.mediaKind(url, info.isDir()),
        info.isDir()};
}

inline std::optional<FileConverterError> errorOf(const FileConverterService::Outcome& outcome)
{
    if (const auto* error = std::get_if<FileConverterError>(&outcome)) {
        return *error;
    }
    return std::nullopt;
}

inline QString writtenPath(const FileConverterService::Outcome& outcome)
{
    const auto* url = std::get_if<QUrl>(&outcome);
    return url != nullptr ? url->toLocalFile() : QString();
}

// The staging folders left in a folder.
inline QStringList stagingFolders(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".larkspire-partial-*")}, QDir::AllEntries | QDir::Hidden);
}

} // namespace larkspire::testing
