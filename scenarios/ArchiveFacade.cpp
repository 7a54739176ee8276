/*
 * Packs folders into zip or gzipped tar archives and unpacks both, through libarchive. Both
 * extractors prepare a reader and hand it to ExtractArchive, which checks each entry's type, name
 * and place on disk before WriteFileEntry copies its bytes. A Budget carries the entry and byte
 * counts through one extraction; passing a limit or meeting damage ends it, and files finished
 * before that stay on disk. The writers walk the source folder recursively with ListFolder and
 * WriteEntryFromFile, carry on after a file that fails, and return false at the end. ExtractTGZ
 * inflates the stream once with zlib before libarchive opens it.
 */
#include "scenarios/ArchiveFacade.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <fmt/format.h>
#include <zlib.h>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace {

// Serves both as the block size for opening an archive and as the size of the copy buffers.
constexpr std::size_t kBufferSize = 4096;

// libarchive frees readers and writers with different functions, hence two deleters.
struct ReaderCloser {
    void operator()(archive* handle) const { archive_read_free(handle); }
};
// Freeing also closes a writer that is still open, but the result is dropped here, so CloseWriter
// has to run first for a failure to be seen.
struct WriterCloser {
    void operator()(archive* handle) const { archive_write_free(handle); }
};
using ReaderPtr = std::unique_ptr<archive, ReaderCloser>;
using WriterPtr = std::unique_ptr<archive, WriterCloser>;

// libarchive gives null when it has recorded no error text, and a std::string must not be built
// from null.
std::string ErrorOf(archive* handle) {
    const char* text = archive_error_string(handle);
    return text != nullptr ? text : "unknown error";
}

// The entry's name as a relative path inside the output folder, or none when it would leave
// it. Backslashes count as separators too, so an archive written elsewhere cannot sneak a
// "..\" past the check.
std::optional<fs::path> SafeRelativePath(std::string_view name) {
    std::string portable(name);
    for (char& c : portable) {
        if (c == '\\') c = '/';
    }
    // Tested after the backslashes are turned, so "\dir\a" is refused just like "/dir/a".
    if (portable.empty() || portable.front() == '/') return std::nullopt;
    fs::path relative;
    std::size_t start = 0;
    // A name ending in a slash yields one last empty part, which is dropped below: "a//./b/"
    // becomes "a/b".
    while (start <= portable.size()) {
        std::size_t end = portable.find('/', start);
        if (end == std::string::npos) end = portable.size();
        const std::string_view part = std::string_view(portable).substr(start, end - start);
        // Refused wherever it stands, so "a/../b" is turned down too although it would end up
        // inside.
        if (part == "..") return std::nullopt;
        // A drive-like first component ("C:") is absolute elsewhere.
        if (relative.empty() && part.size() >= 2 && part[1] == ':') return std::nullopt;
        if (!part.empty() && part != ".") relative /= std::string(part);
        start = end + 1;
    }
    // Names such as "./" have no real component and would mean the output folder itself.
    if (relative.empty()) return std::nullopt;
    return relative;
}

// True when path lies inside root once links already on disk are resolved.
bool StaysInside(const fs::path& root, const fs::path& path) {
    std::error_code error;
    // weakly_canonical resolves the part of a path that exists and keeps the rest, so the target
    // need not be there yet. A path that cannot be resolved counts as outside.
    const fs::path realRoot = fs::weakly_canonical(root, error);
    if (error) return false;
    const fs::path realPath = fs::weakly_canonical(path, error);
    if (error) return false;
    auto rootIt = realRoot.begin();
    auto pathIt = realPath.begin();
    // Compares whole components, not text: "/out2/a" begins with the characters of "/out" but does
    // not lie in it.
    for (; rootIt != realRoot.end(); ++rootIt, ++pathIt) {
        if (rootIt->empty()) continue;  // trailing separator of the root
        if (pathIt == realPath.end() || *rootIt != *pathIt) return false;
    }
    // A path equal to the root passes as well, which files placed directly in the output folder
    // depend on.
    return true;
}

// Stop ends the whole extraction: the archive is damaged or beyond its limits.
enum class EntryResult { Written, Skipped, Stop };

// What one extraction has produced so far, against its limits.
struct Budget {
    // Both references belong to the caller of ExtractArchive and must outlive the Budget.
    const ArchiveFacade::ExtractionLimits& limits;
    const std::string& archivePath;
    // Counts each header read, including entries that are skipped afterwards.
    std::uint64_t entries = 0;
    // Holds the bytes of finished files; the file being written comes in through entryBytes.
    std::uint64_t totalBytes = 0;

    // False, with the log line, when an entry of `entryBytes` (so far) would pass a limit.
    bool Admits(const std::string& name, std::uint64_t entryBytes) const {
        if (entryBytes > limits.maxEntryBytes) {
            Refuse(fmt::format("entry \"{}\" unpacks to more than {} bytes, the limit for one file", name,
                               limits.maxEntryBytes));
            return false;
        }
        // Reaching a limit exactly is allowed: with 90 of 100 bytes used, an entry of 10 passes
        // and one of 11 does not.
        if (totalBytes + entryBytes > limits.maxTotalBytes) {
            Refuse(fmt::format("its files unpack to more than {} bytes in all, the limit (reached at entry \"{}\")",
                               limits.maxTotalBytes, name));
            return false;
        }
        return true;
    }
    // Writes the log line and nothing more; the caller still has to stop the extraction.
    void Refuse(const std::string& why) const {
        engine::Debug::LogError(fmt::format("Refused archive {}: {}", archivePath, why));
    }
};

// Expects the target's folder to exist and to have been checked. Once the file is open, each
// failure closes and removes it, so no partial file is left under the entry's name. A problem with
// the output file skips this entry, while a damaged archive or a passed limit returns Stop.
EntryResult WriteFileEntry(archive* reader, archive_entry* entry, const fs::path& target, const std::string& name,
                           Budget& budget) {
    const std::string& archivePath = budget.archivePath;
    // A size the header declares beyond the limits is refused before anything is written.
    if (archive_entry_size_is_set(entry) &&
        !budget.Admits(name, static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(entry), 0)))) {
        return EntryResult::Stop;
    }
    std::error_code error;
    // Never write through a link that happens to lie where the file goes.
    if (fs::is_symlink(fs::symlink_status(target, error))) fs::remove(target, error);
    // A file already at the target is replaced.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        engine::Debug::LogError(fmt::format("Cannot create {} while extracting {}", target.string(), archivePath));
        // One file that cannot be created does not end the extraction: its data is passed over and
        // the next entry follows.
        archive_read_data_skip(reader);
        return EntryResult::Skipped;
    }
    std::array<char, kBufferSize> buffer{};
    la_int64_t written = 0;
    while (true) {
        const la_ssize_t read = archive_read_data(reader, buffer.data(), buffer.size());
        if (read == 0) break;
        if (read < 0) {
            engine::Debug::LogError(
                fmt::format("Damaged archive {}: {} (entry {})", archivePath, ErrorOf(reader), target.string()));
            // Closed before removal, since some platforms do not delete a file that is open.
            out.close();
            fs::remove(target, error);
            return EntryResult::Stop;
        }
        // Headers can lie: the bytes themselves are counted too.
        if (!budget.Admits(name, static_cast<std::uint64_t>(written + read))) {
            out.close();
            fs::remove(target, error);
            return EntryResult::Stop;
        }
        // Comes after Admits, so the block that would pass a limit is never written.
        out.write(buffer.data(), read);
        written += read;
    }
    // A cut-off stream can end an entry early without a read error.
    if (archive_entry_size_is_set(entry) && written != archive_entry_size(entry)) {
        engine::Debug::LogError(fmt::format("Damaged archive {}: entry {} holds {} of its {} bytes", archivePath,
                                            target.string(), written, archive_entry_size(entry)));
        out.close();
        fs::remove(target, error);
        return EntryResult::Stop;
    }
    // Writes are buffered, so an error such as a full disk may show up only at the flush.
    if (!out.flush()) {
        engine::Debug::LogError(fmt::format("Cannot write {} while extracting {}", target.string(), archivePath));
        out.close();
        fs::remove(target, error);
        return EntryResult::Skipped;
    }
    // Added once the file is complete. Admits adds the running size itself, so adding block by
    // block would count the same bytes twice.
    budget.totalBytes += static_cast<std::uint64_t>(written);
    return EntryResult::Written;
}

// Shared by both formats; folder entries are created only when createFolders is set.
bool ExtractArchive(ReaderPtr reader, const std::string& archivePath, const std::string& outFolder, bool createFolders,
                    const ArchiveFacade::ExtractionLimits& limits) {
    // The caller must have enabled the formats and filters already. The reader is owned by this
    // function and is freed on each return.
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), kBufferSize) != ARCHIVE_OK) {
        engine::Debug::LogError(fmt::format("Cannot open archive {}: {}", archivePath, ErrorOf(reader.get())));
        return false;
    }
    const fs::path root(outFolder);
    std::error_code error;
    fs::create_directories(root, error);
    Budget budget{limits, archivePath};
    archive_entry* entry = nullptr;
    while (true) {
        const int status = archive_read_next_header(reader.get(), &entry);
        // True means the end of the archive was reached; entries skipped on the way have been
        // logged but do not change the result.
        if (status == ARCHIVE_EOF) return true;
        // libarchive's status codes fall as the trouble grows, so this lets a mere warning
        // through, where the entry can still be used.
        if (status < ARCHIVE_WARN) {
            engine::Debug::LogError(fmt::format("Damaged archive {}: {}", archivePath, ErrorOf(reader.get())));
            return false;
        }
        // Counted ahead of the checks below, so an archive full of entries to skip meets the limit
        // too.
        if (++budget.entries > limits.maxEntries) {
            budget.Refuse(fmt::format("it holds more than {} entries, the limit", limits.maxEntries));
            return false;
        }
        const char* rawName = archive_entry_pathname(entry);
        // An entry without a name becomes an empty string, which SafeRelativePath refuses.
        const std::string name = rawName != nullptr ? rawName : "";
        const mode_t type = archive_entry_filetype(entry);
        // A hard link can carry the type of a regular file, so the file type alone would not
        // reveal it.
        const bool isLink = type == AE_IFLNK || archive_entry_hardlink(entry) != nullptr;
        if (isLink || (type != AE_IFREG && type != AE_IFDIR)) {
            engine::Debug::LogWarning(fmt::format(
                "Skipped entry \"{}\" of {}: links and special files are not extracted", name, archivePath));
            continue;
        }
        // This check looks at the name alone; StaysInside below adds the links that already lie on
        // disk.
        const std::optional<fs::path> relative = SafeRelativePath(name);
        if (!relative) {
            engine::Debug::LogWarning(
                fmt::format("Skipped entry \"{}\" of {}: it would land outside {}", name, archivePath, outFolder));
            continue;
        }
        const fs::path target = root / *relative;
        if (type == AE_IFDIR) {
            // Without createFolders, folders come into being just as parents of files, so empty
            // ones do not appear.
            if (!createFolders) continue;
            if (!StaysInside(root, target)) {
                engine::Debug::LogWarning(
                    fmt::format("Skipped entry \"{}\" of {}: it would land outside {}", name, archivePath, outFolder));
                continue;
            }
            fs::create_directories(target, error);
            continue;
        }
        // Must run before the folders are created, because create_directories would follow a link
        // out of the root and make folders there.
        if (!StaysInside(root, target.parent_path())) {
            engine::Debug::LogWarning(
                fmt::format("Skipped entry \"{}\" of {}: it would land outside {}", name, archivePath, outFolder));
            continue;
        }
        // An archive may list a file before its folder, or not list the folder at all.
        fs::create_directories(target.parent_path(), error);
        // Checked again now that the folder exists and its whole path can be resolved.
        if (error || !StaysInside(root, target.parent_path())) {
            engine::Debug::LogError(fmt::format("Cannot create the folder of \"{}\" from {}", name, archivePath));
            continue;
        }
        if (WriteFileEntry(reader.get(), entry, target, name, budget) == EntryResult::Stop) return false;
    }
}

// The file clock may count from another starting point than time_t, hence the conversion. A time
// that cannot be read becomes 0, the start of 1970.
std::time_t LastWriteTime(const fs::path& file) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(file, error);
    if (error) return 0;
    return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time));
}

// Writes one regular file as an entry named `name`.
bool WriteEntryFromFile(archive* writer, const fs::path& file, const std::string& name) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        engine::Debug::LogError(fmt::format("Cannot read {} for the archive", file.string()));
        return false;
    }
    // The entry is freed on each way out, the early returns included.
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), &archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.c_str());
    // The size goes into the header, so it has to be known before the first byte of data is
    // written.
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    // A fixed mode; the permissions of the source file are not carried over.
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_mtime(entry.get(), LastWriteTime(file), 0);
    if (archive_write_header(writer, entry.get()) != ARCHIVE_OK) {
        engine::Debug::LogError(fmt::format("Cannot add {} to the archive: {}", name, ErrorOf(writer)));
        return false;
    }
    std::array<char, kBufferSize> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short and fails the stream, yet its bytes still count: a
        // file of 5000 bytes is written as 4096 and then 904.
        const std::streamsize count = in.gcount();
        if (count > 0 && archive_write_data(writer, buffer.data(), static_cast<std::size_t>(count)) < 0) {
            engine::Debug::LogError(fmt::format("Cannot write {} into the archive: {}", name, ErrorOf(writer)));
            return false;
        }
    }
    return archive_write_finish_entry(writer) == ARCHIVE_OK;
}

// Regular files and real subfolders of a folder in listing order; links are left out, so an
// archive never follows one out of the tree.
void ListFolder(const fs::path& folder, std::vector<fs::path>& files, std::vector<fs::path>& folders) {
    std::error_code error;
    // Uses the forms that report through `error`, so an unreadable folder ends the listing with a
    // log line instead of an exception. The order is the file system's own; nothing is sorted
    // here.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // symlink_status looks at the link itself; plain status would report the type of what it
        // points to.
        const fs::file_status status = it->symlink_status(error);
        if (fs::is_regular_file(status)) {
            files.push_back(it->path());
        } else if (fs::is_directory(status)) {
            folders.push_back(it->path());
        } else {
            engine::Debug::LogWarning(fmt::format("Not archived: {} is no regular file", it->path().string()));
        }
    }
    if (error) engine::Debug::LogError(fmt::format("Cannot list {}: {}", folder.string(), error.message()));
}

// Makes a name relative, with forward slashes: "C:\data\a.txt" becomes "data/a.txt".
std::string PortableName(std::string name) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    // The drive goes first, since removing it uncovers the slash that the next step strips.
    if (name.size() >= 2 && name[1] == ':') name.erase(0, 2);
    while (!name.empty() && name.front() == '/') name.erase(0, 1);
    return name;
}

// Closing writes what is still buffered and the archive's end records, so a full disk may be
// noticed only here.
bool CloseWriter(archive* writer, const std::string& path) {
    if (archive_write_close(writer) != ARCHIVE_OK) {
        engine::Debug::LogError(fmt::format("Cannot finish archive {}: {}", path, ErrorOf(writer)));
        return false;
    }
    return true;
}

}  // namespace

// Folder entries are ignored for zip; ExtractArchive makes the folders that the files need.
bool ArchiveFacade::ExtractZipFile(const std::string& archivePath, const std::string& outFolder,
                                   const ExtractionLimits& limits) {
    ReaderPtr reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    return ExtractArchive(std::move(reader), archivePath, outFolder, false, limits);
}

bool ArchiveFacade::CreateZipArchiveFromDirectory(const std::string& outPathname, const std::string& folderName) {
    WriterPtr writer(archive_write_new());
    archive_write_set_format_zip(writer.get());
    archive_write_set_format_option(writer.get(), "zip", "compression", "deflate");
    archive_write_set_format_option(writer.get(), "zip", "compression-level", "6");
    if (archive_write_open_filename(writer.get(), outPathname.c_str()) != ARCHIVE_OK) {
        engine::Debug::LogError(fmt::format("Cannot create archive {}: {}", outPathname, ErrorOf(writer.get())));
        return false;
    }
    // The number of leading characters to cut from each path, separator included. For "data/pack"
    // it is 9 + 1 = 10, so "data/pack/a.txt" is stored as "a.txt".
    int offset = static_cast<int>(folderName.size());
    if (!folderName.empty() && folderName.back() != '\\' && folderName.back() != '/') ++offset;
    const bool written = CompressFolder(folderName, writer.get(), offset);
    // CloseWriter stands first so that it runs even when a file failed; the other way round, &&
    // would skip it.
    return CloseWriter(writer.get(), outPathname) && written;
}

// Writes the files of a folder and then descends. Folders get no entry of their own, so an empty
// one leaves no trace in the zip.
bool ArchiveFacade::CompressFolder(const std::string& path, archive* zip, int folderOffset) {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    ListFolder(path, files, folders);
    bool ok = true;
    for (const fs::path& file : files) {
        const std::string full = file.string();
        // Clamped to the path's length, because substr throws when it starts beyond the end.
        const std::size_t offset = std::min(full.size(), static_cast<std::size_t>(std::max(folderOffset, 0)));
        // `ok` stands last so that the write still runs after an earlier failure.
        ok = WriteEntryFromFile(zip, file, PortableName(full.substr(offset))) && ok;
    }
    for (const fs::path& folder : folders) ok = CompressFolder(folder.string(), zip, folderOffset) && ok;
    return ok;
}

bool ArchiveFacade::CreateTarGZFromDirectory(const std::string& tgzFilename, const std::string& sourceDirectory) {
    WriterPtr writer(archive_write_new());
    // The tar stream is passed through gzip on its way to the file.
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_format_pax_restricted(writer.get());
    if (archive_write_open_filename(writer.get(), tgzFilename.c_str()) != ARCHIVE_OK) {
        engine::Debug::LogError(fmt::format("Cannot create archive {}: {}", tgzFilename, ErrorOf(writer.get())));
        return false;
    }
    TarWriter tar{writer.get(), sourceDirectory};
    // Entry names are formed relative to rootPath, so it gets forward slashes and loses a trailing
    // one.
    for (char& c : tar.rootPath) {
        if (c == '\\') c = '/';
    }
    if (!tar.rootPath.empty() && tar.rootPath.back() == '/') tar.rootPath.pop_back();
    const bool written = AddDirectoryFilesToTar(tar, sourceDirectory, true);
    return CloseWriter(writer.get(), tgzFilename) && written;
}

// Writes an entry for the folder before its contents, so empty subfolders are kept. With `recurse`
// false, just the folder's own files follow.
bool ArchiveFacade::AddDirectoryFilesToTar(TarWriter& tar, const std::string& sourceDirectory, bool recurse) {
    auto relativeName = [&tar](const fs::path& path) {
        return PortableName(path.lexically_relative(tar.rootPath).generic_string());
    };
    const std::string folderName = relativeName(sourceDirectory);
    // The source folder itself comes out as "." and gets no entry.
    if (!folderName.empty() && folderName != ".") {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), &archive_entry_free);
        archive_entry_set_pathname(entry.get(), (folderName + "/").c_str());
        archive_entry_set_filetype(entry.get(), AE_IFDIR);
        archive_entry_set_perm(entry.get(), 0755);
        archive_entry_set_mtime(entry.get(), LastWriteTime(sourceDirectory), 0);
        if (archive_write_header(tar.handle, entry.get()) != ARCHIVE_OK) {
            engine::Debug::LogError(fmt::format("Cannot add {} to the archive: {}", folderName, ErrorOf(tar.handle)));
            // A folder whose header fails is left out with its contents; the caller's loop goes on
            // with the folders beside it.
            return false;
        }
    }
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    ListFolder(sourceDirectory, files, folders);
    bool ok = true;
    for (const fs::path& file : files) ok = WriteEntryFromFile(tar.handle, file, relativeName(file)) && ok;
    if (recurse) {
        for (const fs::path& folder : folders) ok = AddDirectoryFilesToTar(tar, folder.string(), true) && ok;
    }
    return ok;
}

namespace {

// The archive reader does not check the gzip trailer, and tar has no checksum over file
// contents: a damaged byte in the compressed stream could reach a file unnoticed. So the whole
// stream is inflated once first, which checks its CRC and length, before anything is written.
// A stream that inflates to more than maxBytes is refused there, so a gzip bomb costs no more
// than the limits allow.
bool VerifyGzipStream(const std::string& path, std::uint64_t maxBytes, std::string& why, bool& refused) {
    // On failure `why` holds the reason. `refused` is set for a passed limit and otherwise left
    // alone, so the caller has to start it at false.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = "cannot be opened";
        return false;
    }
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer and check the
    // trailer.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        why = "cannot start inflating";
        return false;
    }
    std::array<char, 16384> in{};
    std::array<unsigned char, 65536> out{};
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        file.read(in.data(), static_cast<std::streamsize>(in.size()));
        const auto got = static_cast<uInt>(file.gcount());
        // The file ended before the stream did; the test after the loop reports it.
        if (got == 0) break;
        stream.next_in = reinterpret_cast<Bytef*>(in.data());
        stream.avail_in = got;
        // One block of input can fill the output buffer many times. The output is overwritten on
        // each pass, since just its length and checksum matter.
        while (stream.avail_in > 0 && status != Z_STREAM_END) {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) {
                why = stream.msg != nullptr ? stream.msg : "damaged gzip data";
                inflateEnd(&stream);
                return false;
            }
            // Tested after each pass, so at most one buffer of 65536 bytes is inflated beyond the
            // limit.
            if (stream.total_out > maxBytes) {
                why = fmt::format("it unpacks to more than {} bytes, the limit", maxBytes);
                refused = true;
                inflateEnd(&stream);
                return false;
            }
        }
    }
    inflateEnd(&stream);
    // An empty file ends here as well, because the status never left Z_OK.
    if (status != Z_STREAM_END) {
        why = "truncated gzip input";
        return false;
    }
    return true;
}

}  // namespace

bool ArchiveFacade::ExtractTGZ(const std::string& gzArchiveName, const std::string& destFolder,
                               const ExtractionLimits& limits) {
    // The tar stream adds headers and padding to the files: at most a few blocks per entry.
    constexpr std::uint64_t kTarBytesPerEntry = 3 * 1024;
    constexpr std::uint64_t kTarBytesOfArchive = 1024 * 1024;
    // Deliberately wider than the file limits, which ExtractArchive applies exactly. With 1000
    // bytes and 10 entries allowed, it is 1000 + 30720 + 1048576 = 1080296.
    const std::uint64_t maxTarBytes = limits.maxTotalBytes + limits.maxEntries * kTarBytesPerEntry + kTarBytesOfArchive;
    std::string why;
    bool refused = false;
    // Has to come before the reader is opened, as ExtractArchive writes files while it is still
    // reading.
    if (!VerifyGzipStream(gzArchiveName, maxTarBytes, why, refused)) {
        engine::Debug::LogError(
            fmt::format("{} archive {}: {}", refused ? "Refused" : "Cannot open", gzArchiveName, why));
        return false;
    }
    ReaderPtr reader(archive_read_new());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    // Names in the tar headers are read as UTF-8.
    archive_read_set_format_option(reader.get(), "tar", "hdrcharset", "UTF-8");
    // Folder entries are honoured here, so empty folders stored by CreateTarGZFromDirectory come
    // back.
    return ExtractArchive(std::move(reader), gzArchiveName, destFolder, true, limits);
}
