#pragma once

#include <cstdint>
#include <string>

struct archive;

// Zip (deflate) and gzip-compressed tar archives of folder trees, over libarchive.
//
// Extraction never writes outside the output folder: an entry with an absolute name, a ".."
// component, or that is a symbolic link, hard link or device is logged and skipped, and the
// rest of the archive is still extracted. A read error (a damaged archive) ends the
// extraction with an error log; the file being written at that moment is removed, so only
// complete files stay behind. So does an archive beyond the extraction limits: it is refused
// with a log line naming the limit, once it reaches it.
class ArchiveFacade {
public:
    // What extracting one archive may produce at most. Every entry counts, folders and skipped
    // ones included; sizes are those of the unpacked files.
    struct ExtractionLimits {
        std::uint64_t maxTotalBytes;
        std::uint64_t maxEntryBytes;
        std::uint64_t maxEntries;
    };
    // The bounds for the shipped scenario package. The official package holds 72 files,
    // 316 KB unpacked, its largest file 37 KB: these leave room for a campaign a hundred times
    // larger, yet a damaged or hostile package (a decompression bomb, hundreds of thousands of
    // entries) is refused after a fraction of a second instead of filling the disk and holding
    // up start-up. Raise them when the official package grows towards a tenth of them (a test
    // of the scenarios checks that margin).
    static constexpr std::uint64_t kMaxPackageBytes = 64ull * 1024 * 1024;
    static constexpr std::uint64_t kMaxPackageFileBytes = 8ull * 1024 * 1024;
    static constexpr std::uint64_t kMaxPackageEntries = 4096;
    static constexpr ExtractionLimits kPackageLimits{kMaxPackageBytes, kMaxPackageFileBytes, kMaxPackageEntries};

    // A tar writer and the folder its entry names are relative to.
    struct TarWriter {
        archive* handle = nullptr;
        std::string rootPath;
    };

    // Extracts every file entry of a zip archive into outFolder; folder entries create nothing.
    // False when the archive could not be opened or read to its end, or was refused.
    static bool ExtractZipFile(const std::string& archivePath, const std::string& outFolder,
                               const ExtractionLimits& limits = kPackageLimits);
    // Writes a zip archive (deflate, level 6) of the files under folderName, named by their
    // path relative to it with "/" between components. Folders get no entries of their own.
    static bool CreateZipArchiveFromDirectory(const std::string& outPathname, const std::string& folderName);
    // Adds the files directly in path, then the subfolders' files, naming each by its full
    // path without its first folderOffset characters.
    static bool CompressFolder(const std::string& path, archive* zip, int folderOffset);

    // Writes a gzip-compressed tar archive of sourceDirectory, names relative to it.
    static bool CreateTarGZFromDirectory(const std::string& tgzFilename, const std::string& sourceDirectory);
    // Adds an entry for the folder itself (none for the root), one for each file in it and,
    // when recurse, the subfolders with their content.
    static bool AddDirectoryFilesToTar(TarWriter& tar, const std::string& sourceDirectory, bool recurse);
    // Extracts folders and files of a gzip-compressed tar archive into destFolder.
    static bool ExtractTGZ(const std::string& gzArchiveName, const std::string& destFolder,
                           const ExtractionLimits& limits = kPackageLimits);
};
