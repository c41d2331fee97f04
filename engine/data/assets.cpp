/*
 * Returns one static list, built on first call and shared afterwards.
 */
#include "engine/data/assets.hpp"

namespace croc {

const std::vector<AssetSection>& assetSections() {
    static const std::vector<AssetSection> sections;
    return sections;
}

}  // namespace croc
