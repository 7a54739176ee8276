/*
 * Packs and unpacks real files in a scratch folder, running the same tests for zip and for
 * gzip-compressed tar. A parameterized test takes its create and extract functions from a
 * FormatCase and works on the fixture's source, out and archivePath; where an archive needs odd
 * names, links or sizes, archivetest::WriteRawArchive writes it entry by entry instead. Results
 * are judged by the return value, by the lines that engine::LogCapture collects and by what lies
 * on disk afterwards. Two tests outside the fixture measure the shipped package against the
 * default limits and settle how folder entries in a zip are treated.
 */
#include "scenarios/ArchiveFacade.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/files/Folders.h"
#include "scenarios/ArchiveTestSupport.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using archivetest::Format;
using archivetest::RawEntry;

// The function pointers let one test body serve both formats. create takes the archive path and
// then the source folder; extract takes the archive path and then the output folder. A call
// through a pointer cannot use default arguments, so the limits are passed each time.
struct FormatCase {
    const char* name;
    Format format;
    bool (*create)(const std::string&, const std::string&);
    bool (*extract)(const std::string&, const std::string&, const ArchiveFacade::ExtractionLimits&);
    bool keepsFolders;  // tar carries folder entries, zip only files
};

const FormatCase kFormats[] = {
    {"Zip", Format::Zip, &ArchiveFacade::CreateZipArchiveFromDirectory, &ArchiveFacade::ExtractZipFile, false},
    {"TarGz", Format::TarGz, &ArchiveFacade::CreateTarGZFromDirectory, &ArchiveFacade::ExtractTGZ, true},
};

// A large text that compresses well, so damage in the middle of the archive hits its data.
std::string LargeContent() {
    std::string text;
    // The numbers jump about between 0 and 1012 (the first lines are 0, 828 and 643) but are the
    // same in each run. The largest product, 3999 * 7919, is about 31.7 million and fits an int.
    for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i * 7919 % 1013) + "\n";
    return text;
}

class ArchiveFacadeTest : public testing::TestWithParam<FormatCase> {
protected:
    // The tree holds one of each case a packer may get wrong: a plain file, an empty one, one with
    // zero bytes, one three folders down and a folder with nothing in it.
    void SetUp() override {
        source = scratch / "source";
        out = scratch / "out";
        archivePath = scratch / "package.bin";
        archivetest::WriteFile(source / "first.txt", "alpha");
        archivetest::WriteFile(source / "empty.txt", "");
        // The length is given because a string built from the literal alone would end at the first
        // zero byte, after "bytes". 5 + 1 + 4 + 1 + 5 makes 16, the size the round trip checks.
        archivetest::WriteFile(source / "Nebula" / "MapManager.corVane", std::string("bytes\0with\0zeros", 16));
        archivetest::WriteFile(source / "Nebula" / "Deep" / "Deeper" / "large.txt", LargeContent());
        fs::create_directories(source / "EmptyFolder");
    }

    // Nothing may appear in the scratch folder beside the three paths the test made.
    void ExpectNothingOutside() const {
        // Looks at the top level of the scratch folder, which is where an entry such as
        // "../escaped.txt" would land when unpacked into out. The folder "outside" is made by one
        // test only, hence the separate check that it is still empty.
        for (const fs::directory_entry& entry : fs::directory_iterator(scratch.Path())) {
            const fs::path name = entry.path().filename();
            EXPECT_TRUE(name == "source" || name == "out" || name == "package.bin" || name == "outside")
                << "unexpected " << entry.path();
        }
        if (fs::exists(scratch / "outside")) {
            EXPECT_TRUE(fs::is_empty(scratch / "outside"));
        }
    }

    ScratchFolder scratch;
    fs::path source;
    fs::path out;
    fs::path archivePath;
};

TEST_P(ArchiveFacadeTest, RoundTripKeepsEveryFileAndItsContent) {
    const FormatCase& format = GetParam();
    ASSERT_TRUE(format.create(archivePath.string(), source.string()));
    ASSERT_TRUE(format.extract(archivePath.string(), out.string(), ArchiveFacade::kPackageLimits));

    const auto extracted = archivetest::ReadTree(out);
    // Comparing the two maps checks names and bytes together, and finds missing files as well as
    // extra ones.
    EXPECT_EQ(extracted, archivetest::ReadTree(source));
    EXPECT_EQ(extracted.at("empty.txt"), "");
    EXPECT_EQ(extracted.at("Nebula/MapManager.corVane").size(), 16u);
    // ReadTree lists regular files only, so the maps above would not show a lost empty folder. For
    // zip the folder must not come back.
    EXPECT_EQ(fs::is_directory(out / "EmptyFolder"), format.keepsFolders);
}

TEST_P(ArchiveFacadeTest, EntriesAreNamedRelativeToTheRootWithSlashes) {
    const FormatCase& format = GetParam();
    // The root as the scenario paths give it: no trailing separator.
    ASSERT_TRUE(format.create(archivePath.string(), source.string()));
    const std::vector<std::string> names = archivetest::EntryNames(archivePath);

    auto has = [&names](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_TRUE(has("first.txt"));
    EXPECT_TRUE(has("Nebula/MapManager.corVane"));
    EXPECT_TRUE(has("Nebula/Deep/Deeper/large.txt"));
    for (const std::string& name : names) {
        // Cutting off just the length of a root without a trailing separator would turn
        // "/tmp/source/first.txt" into "/first.txt"; this check catches that leftover slash.
        EXPECT_NE(name.front(), '/') << name;
        EXPECT_EQ(name.find(source.string()), std::string::npos) << name;
        if (!format.keepsFolders) {
            EXPECT_NE(name.back(), '/') << "zip got a folder entry " << name;
        }
    }
}

TEST_P(ArchiveFacadeTest, RefusesEntriesThatWouldLandOutsideTheOutputFolder) {
    const FormatCase& format = GetParam();
    const fs::path outside = scratch / "outside";
    fs::create_directories(outside);
    // Each bad entry tries another way out: parent steps, backslashes, an absolute path, links
    // with absolute and relative targets, and a path through a link that is on disk beforehand.
    // "kept/safe.txt" comes after most of them, so it also shows that a refused entry does not end
    // the extraction.
    const std::vector<RawEntry> entries = {
        {"../escaped.txt", "up"},
        {"Nebula/../../escaped-deep.txt", "up twice"},
        {"..\\escaped-backslash.txt", "up on another system"},
        {(outside / "absolute.txt").string(), "absolute"},
        {"link", "", outside.string()},
        {"relative-link", "", "../outside"},
        {"kept/safe.txt", "safe"},
        {"prepared/through-link.txt", "through a link already on disk"},
    };
    ASSERT_TRUE(archivetest::WriteRawArchive(archivePath, format.format, entries));
    // A link that already lies in the output folder must not carry files out either.
    fs::create_directories(out);
    // Must be made after out exists and before the extraction, and its name must match the first
    // part of the "prepared/through-link.txt" entry.
    fs::create_directory_symlink(outside, out / "prepared");

    engine::LogCapture log;
    // The return value is left unjudged; this test looks at the files and the log.
    format.extract(archivePath.string(), out.string(), ArchiveFacade::kPackageLimits);

    EXPECT_EQ(archivetest::ReadFile(out / "kept" / "safe.txt"), "safe");
    // symlink_status examines the link itself, so a link whose target is missing would be noticed
    // too, where a plain exists would follow it and say no.
    EXPECT_FALSE(fs::exists(fs::symlink_status(out / "link")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(out / "relative-link")));
    ExpectNothingOutside();
    for (const RawEntry& entry : entries) {
        if (entry.name == "kept/safe.txt") continue;
        // The zip reader may already turn backslashes into slashes: look for the last part.
        const std::string lastPart = entry.name.substr(entry.name.find_last_of("/\\") + 1);
        // For "..\escaped-backslash.txt" the last separator is at index 2, so the name from index
        // 3 on is looked for. "link" has no separator: find_last_of gives npos, adding 1 wraps to
        // 0, and the whole name is used.
        EXPECT_TRUE(log.Contains(lastPart + "\" of")) << entry.name;
    }
}

// The damage is done in place on the archive file. Lambdas without captures convert to this plain
// function pointer.
struct Damage {
    const char* name;
    void (*apply)(const fs::path&);
};

const Damage kDamages[] = {
    {"Truncated", [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
    {"FlippedBytes",
     [](const fs::path& path) {
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         const auto size = static_cast<std::streamoff>(fs::file_size(path));
         // Changes 64 bytes in a row, starting a third of the way in: for a file of 9000 bytes,
         // offsets 3000 to 3063. XOR with a value other than zero alters each byte it touches.
         for (std::streamoff at = size / 3; at < size / 3 + 64; ++at) {
             file.seekg(at);
             const char c = static_cast<char>(file.get() ^ 0x5A);
             // Reading moved the file position on by one, and a file stream needs a seek between a
             // read and a write, so neither seek can be dropped.
             file.seekp(at);
             file.put(c);
         }
     }},
    {"NotAnArchive", [](const fs::path& path) { archivetest::WriteFile(path, "this is plain text, not an archive"); }},
};

TEST_P(ArchiveFacadeTest, DamagedArchiveIsReportedAndLeavesOnlyCompleteFiles) {
    const FormatCase& format = GetParam();
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Each round starts from an empty output and a freshly made archive; otherwise files from
        // the round before would pass as the result of this one, and the damages would add up.
        fs::remove_all(out);
        ASSERT_TRUE(format.create(archivePath.string(), source.string()));
        damage.apply(archivePath);

        engine::LogCapture log;
        EXPECT_FALSE(format.extract(archivePath.string(), out.string(), ArchiveFacade::kPackageLimits));
        EXPECT_TRUE(log.Contains(archivePath.string()));

        const auto original = archivetest::ReadTree(source);
        // Few files or none may be left, and a missing output folder simply reads as an empty map.
        // What is there must be whole.
        for (const auto& [name, content] : archivetest::ReadTree(out)) {
            // Asserted first because at() on the next line throws for an unknown name.
            ASSERT_TRUE(original.count(name)) << name;
            // Compared with == inside EXPECT_TRUE, so that a failure prints the file name and not
            // thousands of lines of text.
            EXPECT_TRUE(content == original.at(name)) << "partial file left: " << name;
        }
        ExpectNothingOutside();
    }
}

TEST_P(ArchiveFacadeTest, MissingArchiveOrUnwritableTargetIsReported) {
    const FormatCase& format = GetParam();
    engine::LogCapture log;
    EXPECT_FALSE(format.extract((scratch / "missing.zip").string(), out.string(), ArchiveFacade::kPackageLimits));
    EXPECT_TRUE(log.Contains("missing.zip"));
    // create is expected to fail, and not to make the missing parent folder itself.
    EXPECT_FALSE(format.create((scratch / "no-such-folder" / "x.zip").string(), source.string()));
    EXPECT_TRUE(log.Contains("no-such-folder"));
}

// Hostile archives, with the limits lowered so that a few kilobytes stand for gigabytes.
TEST_P(ArchiveFacadeTest, ArchivesBeyondTheLimitsAreRefused) {
    const FormatCase& format = GetParam();
    const ArchiveFacade::ExtractionLimits limits{/*maxTotalBytes=*/4000, /*maxEntryBytes=*/1000, /*maxEntries=*/8};
    // Makes count files of size equal bytes each. The limits concern the unpacked bytes, however
    // small such content gets when compressed.
    auto many = [](int count, std::size_t size) {
        std::vector<RawEntry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({"Many/file" + std::to_string(i) + ".txt", std::string(size, 'x')});
        return entries;
    };
    // The first case sits right on two bounds, 8 entries and 8 * 500 = 4000 bytes, so a limit
    // itself is still allowed. The others break one bound each: 1001 bytes in one entry, 9
    // entries, and 5 * 900 = 4500 bytes in all, crossed by the fifth file after 3600. The text in
    // why must turn up in the log.
    const struct {
        const char* name;
        std::vector<RawEntry> entries;
        bool refused;
        const char* why;
    } cases[] = {
        {"within every limit", many(8, 500), false, ""},
        {"one entry too large", {{"small.txt", "a"}, {"bomb.txt", std::string(1001, '0')}}, true, "bomb.txt"},
        {"too many entries", many(9, 1), true, "more than 8 entries"},
        {"too much in all", many(5, 900), true, "more than 4000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        ASSERT_TRUE(archivetest::WriteRawArchive(archivePath, format.format, c.entries));
        engine::LogCapture log;
        EXPECT_EQ(format.extract(archivePath.string(), out.string(), limits), !c.refused);
        if (c.refused) {
            EXPECT_TRUE(log.Contains("Refused archive " + archivePath.string())) << testing::PrintToString(log.Lines());
            EXPECT_TRUE(log.Contains(c.why)) << testing::PrintToString(log.Lines());
        }
        // Files unpacked before a refusal may stay, but together they must not exceed the total,
        // whether the archive was refused or not.
        std::uintmax_t written = 0;
        for (const auto& [name, content] : archivetest::ReadTree(out)) written += content.size();
        EXPECT_LE(written, limits.maxTotalBytes) << "nothing is written past the limits";
        ExpectNothingOutside();
    }
}

// The shipped bounds leave the official package far inside them.
TEST(ArchiveFacadeLimitsTest, TheShippedPackageFitsWellInsideTheLimits) {
    const fs::path package = engine::Folders::StreamingAssetsPath() / "scenarios.zip";
    ASSERT_TRUE(fs::exists(package)) << package;
    std::uint64_t entries = 0;
    std::uint64_t total = 0;
    std::uint64_t largest = 0;
    archive* reader = archive_read_new();
    archive_read_support_format_zip(reader);
    ASSERT_EQ(archive_read_open_filename(reader, package.c_str(), 4096), ARCHIVE_OK);
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
        ++entries;
        // The unpacked size as the entry's header states it; the data itself is skipped and not
        // unpacked.
        const auto size = static_cast<std::uint64_t>(archive_entry_size(entry));
        total += size;
        largest = std::max(largest, size);
        archive_read_data_skip(reader);
    }
    archive_read_free(reader);
    // With no entries read, the three checks below would compare zeros and pass.
    ASSERT_GT(entries, 0u);
    const ArchiveFacade::ExtractionLimits& limits = ArchiveFacade::kPackageLimits;
    // The package may use at most a tenth of each limit: 50 entries would need maxEntries to be
    // 500 or more. Multiplying the measured side avoids the rounding of a division.
    EXPECT_LE(entries * 10, limits.maxEntries);
    EXPECT_LE(total * 10, limits.maxTotalBytes);
    EXPECT_LE(largest * 10, limits.maxEntryBytes);
}

INSTANTIATE_TEST_SUITE_P(Formats, ArchiveFacadeTest, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(ArchiveFacadeZipTest, FolderEntryCreatesNothingAndNestedFileCreatesItsFolder) {
    ScratchFolder scratch;
    const fs::path archivePath = scratch / "package.zip";
    // Written with libarchive directly, since WriteRawArchive makes only files and links.
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    ASSERT_EQ(archive_write_open_filename(writer, archivePath.c_str()), ARCHIVE_OK);
    archive_entry* folder = archive_entry_new();
    archive_entry_set_pathname(folder, "OnlyFolder/");
    archive_entry_set_filetype(folder, AE_IFDIR);
    archive_entry_set_perm(folder, 0755);
    archive_write_header(writer, folder);
    archive_entry_free(folder);
    // Closing writes the zip's central directory at the end of the file, so it has to happen
    // before the archive is read.
    archive_write_close(writer);
    archive_write_free(writer);
    // Appending to a zip is not possible, so the file entry goes into a second archive.
    const fs::path second = scratch / "second.zip";
    ASSERT_TRUE(archivetest::WriteRawArchive(second, Format::Zip, {{"Nebula/MapManager.corVane", "map"}}));

    const fs::path out = scratch / "out";
    // Skipping the folder entry still counts as success. Both archives are unpacked into the same
    // output folder, the second adding its file to it.
    EXPECT_TRUE(ArchiveFacade::ExtractZipFile(archivePath.string(), out.string()));
    EXPECT_FALSE(fs::exists(out / "OnlyFolder"));
    EXPECT_TRUE(ArchiveFacade::ExtractZipFile(second.string(), out.string()));
    EXPECT_EQ(archivetest::ReadFile(out / "Nebula" / "MapManager.corVane"), "map");
}

}  // namespace
