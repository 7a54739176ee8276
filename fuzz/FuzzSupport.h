#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

// What the fuzz targets share: quiet logs, a scratch folder of the process, and the seeds a
// target makes itself (those that are no file of the checkout).
namespace fuzz {

// Turns the game's console log off: most inputs are refused with a warning, and printing them
// all would cost more than reading them.
void QuietLogs();

// An empty folder of this process under the temporary folder (TMPDIR), made at the first call
// and removed when the process calls exit(); libFuzzer often ends without, so scripts/fuzz
// gives the targets a TMPDIR of their own that it removes.
const std::filesystem::path& ScratchFolder();

// Replaces `file` with the input's bytes. Aborts when it cannot: every later result would be
// about a file that is not the input.
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
void WriteFile(const std::filesystem::path& file, std::string_view text);

// Names the failure of a property on stderr and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what);

// When the environment names a folder in CORVANE_FUZZ_WRITE_SEEDS, calls write(folder) and ends
// the process: scripts/fuzz collects these seeds before it fuzzes. Call from LLVMFuzzerInitialize.
void WriteSeedsIfAsked(const std::function<void(const std::filesystem::path& seeds)>& write);

}  // namespace fuzz
