// The input extracted as a zip and as a gzip-compressed tar, each into an empty folder that is
// removed afterwards. Besides crashes this checks what the extraction promises: nothing is
// written beside the output folder, and no link is left inside it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    fuzz::WriteSeedsIfAsked([](const fs::path& seeds) {
        // A small package of each kind, of the scenario folder scripts/fuzz names.
        const char* source = std::getenv("CORVANE_FUZZ_SEED_SOURCE");
        if (source == nullptr || !fs::is_directory(source)) fuzz::Fail("CORVANE_FUZZ_SEED_SOURCE names no folder");
        if (!ArchiveFacade::CreateZipArchiveFromDirectory((seeds / "scenario.zip").string(), source) ||
            !ArchiveFacade::CreateTarGZFromDirectory((seeds / "scenario.tar.gz").string(), source)) {
            fuzz::Fail(std::string("cannot pack ") + source);
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path archive = fuzz::ScratchFolder() / "input";
    fuzz::WriteFile(archive, data, size);
    CheckExtraction("zip", &ArchiveFacade::ExtractZipFile, archive);
    CheckExtraction("tar.gz", &ArchiveFacade::ExtractTGZ, archive);
    return 0;
}
