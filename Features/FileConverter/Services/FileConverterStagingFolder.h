#pragma once

// The private folder (0700, ".larkspire-partial-…") beside a conversion's destination where the output is
// written, so that placing it is a rename on the same file system. Removed with everything in it when the
// object goes, whatever the conversion's end.

#include <QString>

namespace larkspire {

class FileConverterStagingFolder {
public:
    // Makes the folder in the output's folder. Throws FileConverterError (the system's error).
    explicit FileConverterStagingFolder(const QString& outputPath);
    FileConverterStagingFolder(const FileConverterStagingFolder&) = delete;
    FileConverterStagingFolder& operator=(const FileConverterStagingFolder&) = delete;
    ~FileConverterStagingFolder();

    // Where the output is written: the folder and the output's name.
    const QString& stagedPath() const { return stagedPath_; }

    // Moves the staged file to `outputPath`. Replacing swaps the old file for the new one in one step; otherwise
    // the move fails, leaving the destination alone, if anything has appeared there meanwhile. Throws
    // FileConverterError (the system's error).
    void place(const QString& outputPath, bool replacing) const;

private:
    QString folder_;
    QString stagedPath_;
};

} // namespace larkspire
