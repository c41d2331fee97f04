// Settings files of any bytes opened by the store, as the game does at every start: a damaged
// file is reported and kept aside, never a crash. Each input is a fresh file in a folder of
// its own under the system's temporary folder, removed afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/settings_store.hpp"

namespace {

std::filesystem::path folder() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("croc_settings_fuzz_" + std::to_string(::getpid()));
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    const auto file = folder() / "settings.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        croc::SettingsStore store(file);
        for (const auto& [key, value] : store.entries())
            (void)store.get(key);
        store.takeReports();
        // A write after a damaged read must keep the damaged bytes aside, not lose them.
        store.set("fuzzed", 1);
        store.flush();
        store.takeReports();
    }
    std::filesystem::remove_all(folder());
    return 0;
}
