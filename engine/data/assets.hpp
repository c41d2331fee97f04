#pragma once
// Assets a scene declares once and fields name: materials, textures, sprites,
// audio clips, animation controllers. Each kind registers a reader for its
// section of the scene's "assets" object; fields hold shared pointers, so an
// asset lives as long as anything that uses it, across scene loads too.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace croc {

class ReadContext;

class AssetTable {
public:
    template <class A>
    void add(std::string name, std::shared_ptr<A> asset) {
        table_[std::type_index(typeid(A))][std::move(name)] = std::move(asset);
    }
    template <class A>
    std::shared_ptr<A> find(std::string_view name) const {
        auto kind = table_.find(std::type_index(typeid(A)));
        if (kind == table_.end()) return nullptr;
        auto it = kind->second.find(std::string(name));
        return it == kind->second.end() ? nullptr : std::static_pointer_cast<A>(it->second);
    }

private:
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<void>>> table_;
};

// Reads one section of "assets" ("materials", "clips", ...) into the table; throws DataError.
using AssetSectionReader = std::function<void(const nlohmann::json& section, AssetTable& table, ReadContext& ctx)>;

struct AssetSection {
    std::string name;
    AssetSectionReader read;
};

// The sections every scene may hold, in the order they are read (later ones may name earlier ones).
const std::vector<AssetSection>& assetSections();

}  // namespace croc
