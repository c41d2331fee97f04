#pragma once
// Assets a scene declares once and fields name: materials, textures, sprites,
// audio clips, animation controllers. Each kind registers a reader for its
// section of the scene's "assets" object (TypeRegistry::addAssetSection);
// fields hold shared pointers, so an asset lives as long as anything that
// uses it, across scene loads too.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace croc {

class AssetTable {
  public:
    template <class A>
    void add(std::string name, std::shared_ptr<A> asset) {
        table_[std::type_index(typeid(A))][std::move(name)] = std::move(asset);
    }
    template <class A>
    std::shared_ptr<A> find(std::string_view name) const {
        return std::static_pointer_cast<A>(find(std::type_index(typeid(A)), name));
    }
    std::shared_ptr<void> find(std::type_index kind, std::string_view name) const {
        auto k = table_.find(kind);
        if (k == table_.end()) return nullptr;
        auto it = k->second.find(std::string(name));
        return it == k->second.end() ? nullptr : it->second;
    }

  private:
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<void>>> table_;
};

}  // namespace croc
