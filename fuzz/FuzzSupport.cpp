/*
 * Process-level helpers for the fuzz targets. Inputs and seeds are written through WriteFile, and
 * a folder or file that cannot be made ends in Fail, which aborts. Writing seeds ends the process
 * normally instead.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"

namespace fuzz {

namespace fs = std::filesystem;

void QuietLogs() { engine::Debug::SetConsoleEnabled(false); }

const fs::path& ScratchFolder() {
    static const fs::path folder = [] {
        std::error_code error;
        fs::path base = fs::temp_directory_path(error);
        if (error) base = "/tmp";
        std::string pattern = (base / "corvane-fuzz-XXXXXX").string();
        // mkdtemp replaces the trailing X's in place, so pattern holds the real folder name
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder under " + base.string());
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ScratchFolder(), ignored);
        });
        return fs::path(pattern);
    }();
    return folder;
}

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
}

void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes what is still buffered, so a full disk shows in the check below.
    out.close();
    if (!out) Fail("cannot write " + file.string());
}

void Fail(std::string_view what) {
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "==fuzz== %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

void WriteSeedsIfAsked(const std::function<void(const fs::path& seeds)>& write) {
    const char* folder = std::getenv("CORVANE_FUZZ_WRITE_SEEDS");
    // An empty value counts as unset.
    if (folder == nullptr || *folder == '\0') return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) Fail(std::string("cannot make the seed folder ") + folder);
    write(folder);
    std::exit(0);
}

}  // namespace fuzz
