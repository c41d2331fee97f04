// Model files in a build without the glTF loader (libtinygltf-dev): every
// model reports that it cannot be read, and its renderers draw their shapes.
#include "engine/render/model.hpp"

namespace croc {

bool modelFilesSupported() {
    return false;
}

bool loadModelFile(const std::string&, Model& model) {
    model = Model{
        model.name, model.file, "this build reads no model files (install libtinygltf-dev: tools/deps.sh)",
        {},         {},         {},
        {}};
    return false;
}

}  // namespace croc
