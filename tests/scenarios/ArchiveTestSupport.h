#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

// Helpers of the archive tests: folder trees read into maps, and archives written entry by
// entry, so that tests can build entries no honest packer would write.
namespace archivetest {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file under root by its "/"-separated relative path, with its content.
inline std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file()) files[fs::relative(it->path(), root).generic_string()] = ReadFile(it->path());
    }
    return files;
}

// Every entry name of an archive, in archive order.
inline std::vector<std::string> EntryNames(const fs::path& path) {
    std::vector<std::string> names;
    archive* reader = archive_read_new();
    archive_read_support_filter_all(reader);
    archive_read_support_format_all(reader);
    if (archive_read_open_filename(reader, path.c_str(), 4096) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
            names.emplace_back(archive_entry_pathname(entry));
            archive_read_data_skip(reader);
        }
    }
    archive_read_free(reader);
    return names;
}

enum class Format { Zip, TarGz };

struct RawEntry {
    std::string name;
    std::string content;          // for files
    std::string linkTarget = {};  // a symbolic link when not empty
};

// Writes the entries as they stand, names unchecked.
inline bool WriteRawArchive(const fs::path& path, Format format, const std::vector<RawEntry>& entries) {
    archive* writer = archive_write_new();
    if (format == Format::Zip) {
        archive_write_set_format_zip(writer);
    } else {
        archive_write_add_filter_gzip(writer);
        archive_write_set_format_pax_restricted(writer);
    }
    bool ok = archive_write_open_filename(writer, path.c_str()) == ARCHIVE_OK;
    for (const RawEntry& raw : entries) {
        if (!ok) break;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, raw.name.c_str());
        archive_entry_set_perm(entry, 0644);
        if (raw.linkTarget.empty()) {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, static_cast<la_int64_t>(raw.content.size()));
        } else {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, raw.linkTarget.c_str());
            archive_entry_set_size(entry, 0);
        }
        ok = archive_write_header(writer, entry) == ARCHIVE_OK;
        if (ok && raw.linkTarget.empty() && !raw.content.empty()) {
            ok = archive_write_data(writer, raw.content.data(), raw.content.size()) ==
                 static_cast<la_ssize_t>(raw.content.size());
        }
        archive_entry_free(entry);
    }
    ok = archive_write_close(writer) == ARCHIVE_OK && ok;
    archive_write_free(writer);
    return ok;
}

}  // namespace archivetest
