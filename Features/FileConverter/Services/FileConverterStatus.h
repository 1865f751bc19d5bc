#pragma once

// The state of the latest conversion request: idle, converting, converted with the written file, or failed with
// the message shown to the person. Equal when the case and its value are.

#include <QString>
#include <QUrl>

namespace larkspire {

class FileConverterStatus {
public:
    enum class Case { idle, converting, converted, failed };

    static FileConverterStatus idle() { return FileConverterStatus(Case::idle, {}, {}); }
    static FileConverterStatus converting() { return FileConverterStatus(Case::converting, {}, {}); }
    static FileConverterStatus converted(const QUrl& url) { return FileConverterStatus(Case::converted, url, {}); }
    static FileConverterStatus failed(const QString& message) { return FileConverterStatus(Case::failed, {}, message); }

    Case statusCase() const { return case_; }
    // The written file while converted; empty otherwise.
    const QUrl& url() const { return url_; }
    // The message while failed; empty otherwise.
    const QString& message() const { return message_; }

    bool operator==(const FileConverterStatus&) const = default;

private:
    FileConverterStatus(Case statusCase, QUrl url, QString message)
        : case_(statusCase), url_(std::move(url)), message_(std::move(message))
    {
    }

    Case case_;
    QUrl url_;
    QString message_;
};

} // namespace larkspire
