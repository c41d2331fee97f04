/*
 * Turns a scene's textures, materials, sprites and models sections into assets, and registers
 * those readers together with the render components and two script expectations. Each reader
 * builds an asset from its entry, lets shared() swap it for the World's instance of that name, and
 * adds the result to the scene's AssetTable. Materials and sprites look up their texture in that
 * same table, so the textures have to be in it before they are read. The sharing across scenes
 * depends on installRender having given the World its SharedAssets; otherwise shared() hands back
 * what was just read.
 */
#include "engine/render/render.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/data/asset_entries.hpp"
#include "engine/scene/asset_table.hpp"
#include "engine/scene/read_context.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace croc {

namespace {

// The World's instance of that name when it keeps them, else `fresh`.
template <class A>
std::shared_ptr<A> shared(ReadContext& ctx, const std::string& name, std::shared_ptr<A> fresh) {
    // The first declaration wins: when the name is known, `fresh` is dropped with the values just
    // read. A second scene that declares "skin0" in red still gets the green "skin0" of the first.
    if (auto* cache = ctx.world().system<SharedAssets>()) return cache->keep(name, std::move(fresh));
    return fresh;
}

// An absent or null "texture" is allowed and gives nullptr. A name that is given must be in this
// scene's own table: a texture that only another scene declared is not found, even if the World
// still keeps it.
std::shared_ptr<Texture> textureNamed(const nlohmann::json& entry, AssetTable& table, ReadContext& ctx) {
    if (!assets::has(entry, "texture") || assets::at(entry, "texture").is_null()) return nullptr;
    std::string name;
    assets::optional(entry, "texture", name, ctx);
    auto texture = table.find<Texture>(name);
    if (!texture) throw DataError("no texture '" + name + "' among the scene's textures", "/texture");
    return texture;
}

// The error text in readTextures spells these names out again, so a new pattern has to be added in
// both places.
constexpr std::string_view patterns[] = {"stripes", "spots", "checks", "grass", "water"};

void readTextures(const nlohmann::json& section, AssetTable& table, ReadContext& ctx) {
    assets::readEntries(section, [&](const std::string& name, const nlohmann::json& entry) {
        assets::allowOnly(entry, {"color", "pattern"});
        auto t = std::make_shared<Texture>();
        t->name = name;
        assets::optional(entry, "color", t->color, ctx);
        assets::optional(entry, "pattern", t->pattern, ctx);
        // No pattern, or an empty one, means plain colour and skips the check. The throw comes
        // before the texture is added, so a rejected entry reaches neither the table nor the
        // World's shared assets.
        if (!t->pattern.empty() &&
            std::find(std::begin(patterns), std::end(patterns), t->pattern) == std::end(patterns))
            throw DataError("expected a pattern: \"stripes\", \"spots\", \"checks\", \"grass\" or \"water\"",
                            "/pattern");
        table.add<Texture>(name, shared(ctx, name, std::move(t)));
    });
}

void readMaterials(const nlohmann::json& section, AssetTable& table, ReadContext& ctx) {
    assets::readEntries(section, [&](const std::string& name, const nlohmann::json& entry) {
        assets::allowOnly(entry, {"texture", "color"});
        auto m = std::make_shared<Material>();
        m->name = name;
        // If the World already keeps a material of this name, the texture found here goes away
        // with the new material, and the kept one stays with the texture it has now.
        m->mainTexture = textureNamed(entry, table, ctx);
        assets::optional(entry, "color", m->color, ctx);
        table.add<Material>(name, shared(ctx, name, std::move(m)));
    });
}

void readSprites(const nlohmann::json& section, AssetTable& table, ReadContext& ctx) {
    assets::readEntries(section, [&](const std::string& name, const nlohmann::json& entry) {
        assets::allowOnly(entry, {"texture", "color"});
        auto s = std::make_shared<Sprite>();
        s->name = name;
        // As with materials, an unknown texture name throws before the sprite is added or shared.
        s->texture = textureNamed(entry, table, ctx);
        assets::optional(entry, "color", s->color, ctx);
        table.add<Sprite>(name, shared(ctx, name, std::move(s)));
    });
}

// A file a scene names, found beside the scene file (or from the working folder for a scene
// built in memory).
std::filesystem::path besideScene(const ReadContext& ctx, const std::string& file) {
    std::filesystem::path named(file);
    // The empty test must come before front(), which needs at least one character. A scene name
    // that starts with '<' is not a path on disk, so there is no folder to look beside.
    if (named.is_absolute() || ctx.file().empty() || ctx.file().front() == '<') return named;
    // For the scene "scenes/hunt.json", the file "models/crocodile.glb" becomes
    // "scenes/models/crocodile.glb".
    return std::filesystem::path(ctx.file()).parent_path() / named;
}

// Gives back a model in every case and puts a failure in its `error`, which readModels checks
// after declaring it. The name and file are filled in first because loadModelFile may rebuild the
// model from them.
std::shared_ptr<Model> loadModel(const std::string& name, const std::string& file, const ReadContext& ctx) {
    auto model = std::make_shared<Model>();
    model->name = name;
    model->file = file;
    const std::filesystem::path path = besideScene(ctx, file);
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined counts as no file instead of
    // throwing a filesystem exception.
    if (!std::filesystem::is_regular_file(path, ec))
        model->error = fmt::format("no model file '{}'", path.string());
    else if (!loadModelFile(path.string(), *model))
        model->error = fmt::format("the model file '{}' cannot be read: {}", path.string(), model->error);
    return model;
}

// A model that cannot be read is still declared, without parts (its renderers draw their
// shapes), and reported.
void readModels(const nlohmann::json& section, AssetTable& table, ReadContext& ctx) {
    assets::readEntries(section, [&](const std::string& name, const nlohmann::json& entry) {
        assets::allowOnly(entry, {"file"});
        std::string file;
        assets::required(entry, "file", file, ctx);
        auto* cache = ctx.world().system<SharedAssets>();
        // Asked before loading, because shared() alone would find the kept model only after the
        // file had been read for nothing. A model that failed is kept too, so later scenes get the
        // same error without another try at the file.
        std::shared_ptr<Model> model = cache != nullptr ? cache->model(name) : nullptr;
        if (!model) model = shared(ctx, name, loadModel(name, file, ctx));
        table.add<Model>(name, model);
        // Thrown only after the add, so that fields naming this model still find it in the table.
        if (!model->error.empty()) throw DataError(model->error, "/file");
    });
}

void addScriptCommands(ScriptRunner& runner) {
    runner.section("render (engine/render)");
    // An expectation returns nullopt when it holds, and otherwise a text that says what is the
    // case instead.
    runner.addExpectation("expect camera OBJ",
                          "the camera on the object is the one that draws now (the live camera with the "
                          "highest depth)",
                          [](ScriptRunner& r, const ScriptRunner::Args& a) -> std::optional<std::string> {
                              r.require(a, 1);
                              const SceneObject& o = r.object(a[0]);
                              // A missing component is an error in the script itself, not an
                              // expectation that failed.
                              if (o.getComponent<Camera>() == nullptr)
                                  throw ScriptError(fmt::format("'{}' has no Camera", o.path()));
                              const Camera* drawing = Camera::current(r.world());
                              if (drawing == nullptr) return "no camera draws";
                              // Compares the objects' addresses, so two objects with the same path
                              // are still told apart.
                              if (&drawing->object() == &o) return std::nullopt;
                              return fmt::format("the camera on '{}' draws (depth {})",
                                                 drawing->object().path(), drawing->depth);
                          });
    runner.addExpectation(
        "expect emitting OBJ true|false",
        "the object's particle system is emitting: playing, with its emission on",
        [](ScriptRunner& r, const ScriptRunner::Args& a) -> std::optional<std::string> {
            r.require(a, 2);
            const SceneObject& o = r.object(a[0]);
            const auto* particles = o.getComponent<ParticleSystem>();
            if (particles == nullptr) throw ScriptError(fmt::format("'{}' has no ParticleSystem", o.path()));
            // Compares against the wanted value, so `false` is met both by a stopped system and by
            // one that plays with its emission off.
            if (particles->isEmitting() == ScriptRunner::boolean(a[1])) return std::nullopt;
            if (particles->isEmitting()) return std::string("emitting");
            // Reached only when `true` was wanted and nothing is emitted; the text tells which of
            // the two conditions is lacking.
            return std::string(particles->isPlaying() ? "playing with its emission off" : "not playing");
        });
}

}  // namespace

void registerRenderTypes(TypeRegistry& registry) {
    // Renderer stands for the whole module: it is registered below together with everything else,
    // so finding it means a second call has nothing to add.
    if (registry.find<Renderer>() != nullptr) return;
    // Textures first: materials and sprites name them.
    registry.addAssetSection("textures", &readTextures);
    registry.addAssetSection("materials", &readMaterials);
    registry.addAssetSection("sprites", &readSprites);
    registry.addAssetSection("models", &readModels);
    registry.add<Renderer>("Renderer");
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<TrailRenderer>("TrailRenderer");
    registry.addScriptCommands(&addScriptCommands);
}

void installRender(World& world) {
    // A second SharedAssets would start empty and lose the names already kept, so an existing one
    // stays.
    if (world.system<SharedAssets>() == nullptr) world.addSystem(std::make_unique<SharedAssets>());
}

}  // namespace croc
