// Scene files of any bytes through `croc check`'s reading: JSON, every object and component of
// the game's full registry, every field reader and each type's expectations. A crash, a leak or
// undefined behaviour is a finding; a problem report is the expected answer to bad data.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "apps/croc/game_world.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    croc::SceneLibrary library;
    library.add({"fuzzed"}, std::string(reinterpret_cast<const char*>(data), size));
    croc::checkScenes(library, [] { return croc::app::makeGameWorld({}); });
    return 0;
}
