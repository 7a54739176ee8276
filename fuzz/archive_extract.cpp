// The input extracted as a zip, as a tar.gz, and compressed here with gzip and extracted as a
// tar.gz again, each into an empty folder that is removed afterwards. The harness compresses the
// tar itself so that mutations reach the tar reader instead of failing the gzip checksum. Besides crashes this
// checks what the extraction promises: nothing is written beside the output folder, and no link
// is left inside it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <zlib.h>

#include "fuzz/FuzzSupport.h"
#include "scenarios/ArchiveFacade.h"

namespace {

namespace fs = std::filesystem;

// The package limits apply, as at start-up.
using Extract = bool (*)(const std::string& archive, const std::string& folder, const ArchiveFacade::ExtractionLimits&);

void CheckExtraction(const char* format, Extract extract, const fs::path& archive) {
    // The output folder is alone in a folder of its own, so anything written beside it shows.
    const fs::path around = fuzz::ScratchFolder() / "around";
    const fs::path out = around / "out";
    std::error_code error;
    fs::remove_all(around, error);
    fs::create_directories(out, error);
    if (error) fuzz::Fail("cannot make " + out.string());
    extract(archive.string(), out.string(), ArchiveFacade::kPackageLimits);
    for (fs::directory_iterator it(around, error), end; !error && it != end; it.increment(error)) {
        if (it->path() != out) {
            fuzz::Fail(std::string(format) + " extraction wrote " + it->path().string() + " outside its folder");
        }
    }
    if (fs::is_symlink(fs::symlink_status(out, error))) {
        fuzz::Fail(std::string(format) + " extraction replaced its folder");
    }
    for (fs::recursive_directory_iterator it(out, error), end; !error && it != end; it.increment(error)) {
        if (it->is_symlink(error)) fuzz::Fail(std::string(format) + " extraction left the link " + it->path().string());
    }
    fs::remove_all(around, error);
}

// The bytes in a gzip stream, at the fastest level (the gzip layer is not what is fuzzed).
std::string Gzipped(const std::uint8_t* data, std::size_t size) {
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) fuzz::Fail("deflateInit2");
    std::string out(deflateBound(&stream, static_cast<uLong>(size)), '\0');
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) fuzz::Fail("deflate");
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A gzip file's content, for the tar seed.
std::string Gunzipped(const fs::path& file) {
    gzFile in = gzopen(file.string().c_str(), "rb");
    if (in == nullptr) fuzz::Fail("cannot open " + file.string());
    std::string out;
    char buffer[1 << 16];
    int read = 0;
    while ((read = gzread(in, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(read));
    gzclose(in);
    if (read < 0) fuzz::Fail("cannot read " + file.string());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    fuzz::WriteSeedsIfAsked([](const fs::path& seeds) {
        // A small package of each kind, of the scenario folder scripts/fuzz names.
        const char* source = std::getenv("CORVANE_FUZZ_SEED_SOURCE");
        if (source == nullptr || !fs::is_directory(source)) fuzz::Fail("CORVANE_FUZZ_SEED_SOURCE names no folder");
        const fs::path packed = fuzz::ScratchFolder() / "scenario.tar.gz";
        if (!ArchiveFacade::CreateZipArchiveFromDirectory((seeds / "scenario.zip").string(), source) ||
            !ArchiveFacade::CreateTarGZFromDirectory(packed.string(), source)) {
            fuzz::Fail(std::string("cannot pack ") + source);
        }
        // The tar seed goes in as the harness takes it: not compressed.
        fuzz::WriteFile(seeds / "scenario.tar", Gunzipped(packed));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path archive = fuzz::ScratchFolder() / "input";
    fuzz::WriteFile(archive, data, size);
    CheckExtraction("zip", &ArchiveFacade::ExtractZipFile, archive);
    // As it comes, the input mostly exercises the gzip checks, which refuse it early.
    CheckExtraction("tar.gz", &ArchiveFacade::ExtractTGZ, archive);
    const fs::path compressed = fuzz::ScratchFolder() / "input.tar.gz";
    fuzz::WriteFile(compressed, Gzipped(data, size));
    CheckExtraction("tar.gz", &ArchiveFacade::ExtractTGZ, compressed);
    return 0;
}
