/*
 * Runs a game world: it owns the objects, drives frames, and creates, copies, finds and destroys
 * objects and loads scenes. A frame runs the fixed steps, pending starts, frame hooks, scheduled
 * work and after-frame hooks in that order, and leaves queued destroys and scene loads to
 * endOfFrame, when no hook list is being walked. Objects are first made whole and then activated
 * by propagateActive, both when copied and when loaded. Behaviours sit in one list per hook with a
 * bit for each slot, and calls into them go through guarded.
 */
#include "engine/scene/world.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/indexed_name.hpp"
#include "engine/scene/scene_walk.hpp"

namespace croc {

World::World(WorldOptions options)
    : settings_(options.settings ? std::move(options.settings) : std::make_unique<SettingsStore>()),
      scenes_(std::move(options.scenes)) {
    clock_.setFrameTime(options.frameTime);
    random_.reseed(options.seed);
    log_.setEcho(options.echo);
    // The first tag registered gets id 0, and indexTag and the tag searches treat 0 as untagged,
    // so this must come before any other tag.
    tagId("Untagged");
    for (const Module& m : options.modules)
        if (m.registerTypes) m.registerTypes(registry_);
    registry_.resetClassFields();  // class-wide fields start fresh in every World
    // A second loop, so that the types of all modules are registered and the class-wide fields
    // reset before the first install runs.
    for (const Module& m : options.modules)
        if (m.install) m.install(*this);
}

World::~World() {
    unloading_ = true;
    // Scheduled work goes first, then the objects, and the systems after them, so components are
    // torn down while the systems still exist.
    scheduler_.clear();
    roots_.clear();
    systems_.clear();
    // No class-wide reference outlives this World's table; a newer World's state stays as it is.
    registry_.resetClassReferencesIn(&handles_);
}

// ---- frames ---------------------------------------------------------------

void World::frame() {
    frame(clock_.frameTime());
}

void World::frames(int count) {
    for (int i = 0; i < count; ++i)
        frame();
}

void World::step(double seconds) {
    const double dt = clock_.frameTime();
    // Rounds up to whole frames, with a small allowance so that a quotient a hair above a whole
    // number does not add one. At a frame time of 0.02, 0.1 seconds gives 5 frames and 0.11 gives
    // 5.5, so 6; zero seconds runs none.
    int count = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    frames(count);
}

void World::frame(double dt) {
    int steps = clock_.beginFrame(dt);
    log_.setTime(clock_.unscaledTime());  // repeated engine lines are counted against this
    for (auto& s : systems_)
        s->frameStart();
    // A behaviour still waiting for its start is skipped in these steps, because runList passes
    // over entries whose started_ is false; runStarts then lets it into this frame's frame pass.
    runFixedSteps(steps);
    runStarts();
    runList(
        lists_[FrameList], [](Behaviour& b) { b.onFrame(); }, "frame");
    for (auto& s : systems_)
        s->frame(clock_.deltaTime());
    scheduler_.runDue(*this, clock_.time());
    scheduler_.runSequences(*this, clock_.time(), clock_.unscaledTime());
    runList(
        lists_[AfterFrameList], [](Behaviour& b) { b.onAfterFrame(); }, "after frame");
    for (auto& s : systems_)
        s->afterFrame();
    // Destroys and loads asked for anywhere above take effect here, so hooks and systems of the
    // same frame still meet the objects.
    endOfFrame();
    for (auto& report : settings_->takeReports())
        log_.engine(std::move(report));
}

void World::runFixedSteps(int steps) {
    for (int i = 0; i < steps; ++i) {
        clock_.setInFixedStep(true);
        runList(
            lists_[PhysicsList], [](Behaviour& b) { b.onPhysicsStep(); }, "physics step");
        for (auto& s : systems_)
            s->fixedStep(Clock::fixedStep);
        // A loop of its own, so all systems have finished the step before the first contact
        // reaches a behaviour, whose hook may then change what they hold.
        for (auto& s : systems_)
            s->deliverContacts();
        clock_.setInFixedStep(false);
    }
}

// Behaviours that become live while starts run (one start activating another
// object) start in the same pass, before their first frame event.
void World::runStarts() {
    // The size is read on each turn and entries are reached by index, because a start may queue
    // more and reallocate the vector. A handle to a behaviour destroyed meanwhile gives null.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        if (b == nullptr) continue;
        // Cleared before the checks, so a behaviour that is inactive at its turn can be queued
        // again when it next becomes live.
        b->queuedStart_ = false;
        if (!b->isActiveAndEnabled() || b->started_) continue;
        // Set before the hook runs, so a start that gets its own behaviour queued again does not
        // run twice.
        b->started_ = true;
        guarded(*b, "start", [&] { b->onStarted(); });
    }
    startQueue_.clear();
}

template <class Fn>
void World::runList(HookList& list, Fn&& call, std::string_view what) {
    // Behaviours added during the pass join the next one. Only live entries are visited;
    // the bits are read afresh after every call, so a behaviour that a call made live or
    // idle further on is run or skipped in this pass as it would be by its own flag.
    const std::size_t count = list.entries.size();
    // untrack empties a slot instead of erasing it, so removing a behaviour during the pass does
    // not shift the ones still to come.
    for (std::size_t i = list.nextLive(0, count); i < count; i = list.nextLive(i + 1, count)) {
        Behaviour* b = list.entries[i];
        if (!b->started_) continue;  // its start runs first, at the next start phase
        guarded(*b, what, [&] { call(*b); });
    }
}

// Gives the first live slot in [from, end), or end if there is none. From 70, word 1 is masked
// below bit 6: with bits 3 and 10 set, slot 67 is ignored and the result is 64 + 10 = 74. The cap
// at end matters when entries added during the pass share the last word.
std::size_t World::HookList::nextLive(std::size_t from, std::size_t end) const {
    for (std::size_t word = from / 64; word * 64 < end; ++word) {
        std::uint64_t bits = live[word];
        if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
        if (bits != 0) return std::min(end, word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }
    return end;
}

void World::queueStart(Behaviour& b) {
    // The flag keeps a behaviour from standing in the queue twice.
    if (b.queuedStart_) return;
    b.queuedStart_ = true;
    startQueue_.emplace_back(&b);
}

// ---- behaviours' hook lists ----------------------------------------------

void World::track(Behaviour& b) {
    const std::uint32_t hooks = b.type().hooks;
    // Indexed by list number, so the order here must match the enumerators that runList's callers
    // use to pick a list.
    const std::uint32_t wanted[ListCount] = {HookFrame, HookAfterFrame, HookPhysicsStep};
    for (int l = 0; l < ListCount; ++l) {
        if ((hooks & wanted[l]) == 0) continue;
        HookList& list = lists_[l];
        b.listSlot_[l] = static_cast<std::uint32_t>(list.entries.size());
        list.entries.push_back(&b);
        // One word covers 64 slots: the 65th entry adds the second. The word must exist before
        // setLive writes to it.
        if (list.entries.size() > list.live.size() * 64) list.live.push_back(0);
        list.setLive(b.listSlot_[l], b.isActiveAndEnabled());
    }
}

void World::untrack(Behaviour& b) {
    for (int l = 0; l < ListCount; ++l) {
        // A slot of all ones means the behaviour is not in that list, so untracking twice does no
        // harm.
        if (b.listSlot_[l] == ~0u) continue;
        lists_[l].entries[b.listSlot_[l]] = nullptr;
        lists_[l].setLive(b.listSlot_[l], false);
        b.listSlot_[l] = ~0u;
        listsHaveHoles_ = true;
    }
}

void World::markLive(Behaviour& b) {
    for (int l = 0; l < ListCount; ++l)
        if (b.listSlot_[l] != ~0u) lists_[l].setLive(b.listSlot_[l], b.isActiveAndEnabled());
}

// Closes the holes in place and keeps the order: [A, null, B] becomes [A, B], with B's slot going
// from 2 to 1. The write position never passes the read position, so no unread entry is
// overwritten. Slots and bits change together, so no pass over a list may be under way.
void World::compactLists() {
    for (auto& list : lists_) {
        const int l = static_cast<int>(&list - lists_);
        std::size_t out = 0;
        std::fill(list.live.begin(), list.live.end(), 0);
        for (Behaviour* b : list.entries) {
            if (b == nullptr) continue;
            b->listSlot_[l] = static_cast<std::uint32_t>(out);
            list.entries[out] = b;
            list.setLive(out++, b->isActiveAndEnabled());
        }
        list.entries.resize(out);
        // Rounds up to whole words: 0 entries need none, 64 need one and 65 need two.
        list.live.resize((out + 63) / 64);
    }
    listsHaveHoles_ = false;
}

// ---- objects --------------------------------------------------------------

SceneObject& World::newObject(std::string name, SceneObject* parent, bool activate) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *object;
    // Rises with each object made and is the sort key of the tag lists, so it must be set before
    // indexTag.
    ref.order_ = nextOrder_++;
    ref.parent_ = parent;
    if (parent != nullptr) {
        // The local values are kept, so a new child sits at its parent's origin instead of the
        // world's.
        ref.transform_.setParent(&parent->transform_, false);
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    indexTag(ref, true);
    // Callers that pass false must call propagateActive themselves once the object is complete, as
    // instantiate and performLoad do.
    if (activate) ref.propagateActive(parent == nullptr || parent->activeInHierarchy_, false);
    return ref;
}

std::size_t World::nextSystemId() {
    // Shared by all Worlds in the process. Relaxed order is enough because the numbers need only
    // be distinct.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    return newObject(std::move(name), parent, true);
}

Component& World::attach(SceneObject& object, const TypeInfo& type, bool runLifecycle) {
    std::unique_ptr<Component> component = type.create();
    Component& ref = *component;
    ref.object_ = &object;
    ref.type_ = &type;
    ref.attachHandle(handles_);
    object.components_.push_back(std::move(component));
    if (type.isBehaviour) {
        auto& b = static_cast<Behaviour&>(ref);
        // runList skips behaviours that are not started, so one without a start hook has to count
        // as started at once.
        b.started_ = (type.hooks & HookStarted) == 0;  // nothing to wait for without a start hook
        track(b);
    }
    // Without the lifecycle the caller owes the component its attached() call, after its fields
    // are filled, and then the activation.
    if (runLifecycle) {
        ref.attached();
        if (object.activeInHierarchy_) ref.updateLive(true, false);
    }
    return ref;
}

void World::destroy(SceneObject& object, double delay) {
    if (delay > 0) {
        const double due = clock_.time() + delay;
        // The earliest request wins. With one due in 2 seconds, a request for 5 changes nothing;
        // with one due in 5, a request for 2 brings it forward. Infinity means none was made yet,
        // so the object enters the delayed list once.
        if (object.destroyDue_ <= due) return;  // an earlier request stands
        if (object.destroyDue_ == std::numeric_limits<double>::infinity())
            delayedDestroys_.emplace_back(&object);
        object.destroyDue_ = due;
        return;
    }
    destroyQueue_.emplace_back(&object);
}

void World::keepOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_ != nullptr)
        root = root->parent_;
    // unloadScene chooses survivors among the roots by this flag, so setting it on a child would
    // not keep that child.
    root->survive_ = true;
}

void World::destroyNow(SceneObject& object) {
    if (object.pendingDestroy_) return;
    // Disabled events first, as for a deactivation, while everything is still whole.
    if (object.activeInHierarchy_) {
        // Switched off while the disabled events run, so the object reads as inactive to them,
        // then put back to its own setting.
        bool active = object.active_;
        object.active_ = false;
        object.propagateActive(false, true);
        object.active_ = active;
    }
    walkSubtree(object, [&](SceneObject& o) {
        o.pendingDestroy_ = true;
        indexTag(o, false);
        for (auto& c : o.components_)
            if (c->type().isBehaviour) untrack(static_cast<Behaviour&>(*c));
    });
    // Looked up after the disabled events, since those may have added or removed siblings.
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
    // Taken out of the sibling list before it is deleted, so destructors that look at the tree
    // find a consistent list without the dying object.
    std::unique_ptr<SceneObject> dying = std::move(*it);
    siblings.erase(it);
    dying.reset();
}

void World::endOfFrame() {
    if (!delayedDestroys_.empty()) {
        const double now = clock_.time();
        std::erase_if(delayedDestroys_, [&](const Handle<SceneObject>& d) {
            SceneObject* o = d.get();
            if (o == nullptr) return true;  // gone already (destroyed at once, unloaded)
            // The allowance lets an object go in the frame whose time falls short of the due time
            // by rounding alone.
            if (o->destroyDue_ > now + 1e-9) return false;
            destroyQueue_.push_back(d);
            return true;
        });
    }
    // A destroy during another's disabled event joins this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (SceneObject* o = destroyQueue_[i].get()) destroyNow(*o);
    }
    destroyQueue_.clear();
    if (pendingLoad_) {
        int index = *pendingLoad_;
        // Cleared before the load, so a scene requested while this one loads is kept for the end
        // of the next frame.
        pendingLoad_.reset();
        performLoad(index);
    }
    if (listsHaveHoles_) compactLists();
}

SceneObject* World::find(std::string_view name) const {
    return findActive([&](SceneObject& o) { return o.name_ == name; });
}

std::vector<SceneObject*> World::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    // An unknown tag gives an empty result and is not registered by being asked for.
    auto it = tagIds_.find(std::string(tag));
    if (it == tagIds_.end()) return out;
    // Id 0 has no filled list, so the tree is walked; returning false makes the search go on past
    // each match.
    if (it->second == 0) {
        findActive([&](SceneObject& o) {
            if (o.tagId_ == 0) out.push_back(&o);
            return false;
        });
        return out;
    }
    // These lists are sorted by order_, so the results come in order of creation, inactive objects
    // left out.
    for (SceneObject* o : tagLists_[it->second])
        if (o->activeInHierarchy_) out.push_back(o);
    return out;
}

SceneObject* World::findWithTagFirst(std::string_view tag) const {
    auto it = tagIds_.find(std::string(tag));
    if (it == tagIds_.end()) return nullptr;
    if (it->second == 0) return findActive([](SceneObject& o) { return o.tagId_ == 0; });
    for (SceneObject* o : tagLists_[it->second])
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

// Walks down one level per part and, unlike find, also accepts inactive objects. In "a/b[2]/c" the
// middle part is the third child of a named b, counted from 0; a plain name takes the first. An
// empty path gives nullptr, and a trailing slash is ignored.
SceneObject* World::findPath(std::string_view path) const {
    const std::vector<std::unique_ptr<SceneObject>>* level = &roots_;
    SceneObject* found = nullptr;
    while (!path.empty()) {
        auto slash = path.find('/');
        // A part that is not name[i] is a plain name, brackets and all.
        std::string_view text = path.substr(0, slash);
        IndexedName part = parseIndexedName(text).value_or(IndexedName{text, -1});
        std::string_view name = part.name;
        int index = std::max(part.index, 0);
        found = nullptr;
        for (const auto& o : *level) {
            if (o->pendingDestroy_ || o->name_ != name) continue;
            if (index-- == 0) {
                found = o.get();
                break;
            }
        }
        if (found == nullptr) return nullptr;
        level = &found->children_;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return found;
}

std::uint32_t World::tagId(std::string_view tag) {
    auto it = tagIds_.find(std::string(tag));
    if (it != tagIds_.end()) return it->second;
    // The id is the index into both tagNames_ and tagLists_, so the two must grow together.
    auto id = static_cast<std::uint32_t>(tagNames_.size());
    tagNames_.emplace_back(tag);
    tagIds_.emplace(std::string(tag), id);
    tagLists_.emplace_back();
    return id;
}

// Untagged objects are the many; they stay out of the index (findWithTag walks the tree for them).
void World::indexTag(SceneObject& object, bool add) {
    if (object.tagId_ == 0) return;
    auto& list = tagLists_[object.tagId_];
    // Found by binary search on order_. A removal has to run while tagId_ is still the one the
    // object was added under, or it searches the wrong list and leaves the entry behind.
    auto pos =
        std::lower_bound(list.begin(), list.end(), &object,
                         [](const SceneObject* a, const SceneObject* b) { return a->order_ < b->order_; });
    if (add) {
        list.insert(pos, &object);
    } else if (pos != list.end() && *pos == &object) {
        list.erase(pos);
    }
}

// ---- copies ---------------------------------------------------------------

namespace {
class CopyRemap : public Remap {
  public:
    std::unordered_map<HandleTarget*, HandleTarget*> map_;
    HandleTarget* map(HandleTarget* original) const override {
        auto it = map_.find(original);
        // A target outside the copied subtree is not in the map and stays as it is, so the copy
        // shares it with the original.
        return it == map_.end() ? original : it->second;
    }
};

void copyFields(const std::vector<FieldInfo>& fields, Component& dst, Component& src) {
    for (const auto& f : fields)
        f.copy(f.address(&dst), f.address(&src));
}
}  // namespace

SceneObject& World::instantiate(SceneObject& original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    CopyRemap remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    // Builds the copies inactive and without lifecycle calls, recording each original and its copy
    // in remap; field values wait until the whole subtree exists.
    auto clone = [&](auto& self, SceneObject& from, SceneObject* into) -> SceneObject& {
        SceneObject& to = newObject(
            into == nullptr && &from == &original ? from.name_ + "(Clone)" : from.name_, into, false);
        remap.map_[&from] = &to;
        to.active_ = from.active_;
        to.setTag(from.tag());
        to.transform_.setLocalPosition(from.transform_.localPosition());
        to.transform_.setLocalRotation(from.transform_.localRotation());
        to.transform_.setLocalScale(from.transform_.localScale());
        for (std::size_t i = 0; i < from.components_.size(); ++i) {
            Component& src = *from.components_[i];
            Component& dst = attach(to, src.type(), false);
            dst.enabled_ = src.enabled_;
            remap.map_[&src] = &dst;
            pairs.emplace_back(&dst, &src);
        }
        for (std::size_t i = 0; i < from.children_.size(); ++i)
            self(self, *from.children_[i], &to);
        return to;
    };
    SceneObject& root = clone(clone, original, parent);
    root.name_ = original.name_ + "(Clone)";
    // A second pass, because a field may refer to an object or component cloned later than its
    // owner. Each field is copied first, then its references to originals are turned to the
    // copies.
    for (auto [dst, src] : pairs) {
        copyFields(dst->type().fields, *dst, *src);
        for (const auto& f : dst->type().fields)
            if (f.remap) f.remap(f.address(dst), remap);
    }
    // The position and rotation given are world values, so they are set over the copied local ones
    // after the parent is in place.
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    // All copies have their final fields before the first attached() call, and activation comes
    // last, so enable events meet a finished subtree.
    for (auto [dst, src] : pairs)
        dst->attached();
    root.propagateActive(parent == nullptr || parent->activeInHierarchy_, false);
    return root;
}

// ---- scenes ---------------------------------------------------------------

void World::loadScene(std::string_view name) {
    std::optional<int> index = scenes_ ? scenes_->indexOf(name) : std::nullopt;
    if (!index) {
        log_.engine(fmt::format("scene load: no scene named '{}' in the build", name));
        return;
    }
    // Just noted; endOfFrame does the load. A later request in the same frame replaces this one,
    // while a refused one leaves it standing.
    pendingLoad_ = *index;
}

void World::loadScene(int buildIndex) {
    if (!scenes_ || buildIndex < 0 || buildIndex >= scenes_->count()) {
        log_.engine(fmt::format("scene load: no scene with build index {}", buildIndex));
        return;
    }
    pendingLoad_ = buildIndex;
}

void World::reloadScene() {
    if (sceneIndex_ < 0) {
        log_.engine("scene reload: no scene is loaded");
        return;
    }
    pendingLoad_ = sceneIndex_;
}

bool World::loadSceneNow(std::string_view nameOrIndex) {
    std::optional<int> index = scenes_ ? scenes_->resolve(nameOrIndex) : std::nullopt;
    if (!index) {
        log_.engine(fmt::format("scene load: no scene '{}' in the build", nameOrIndex));
        return false;
    }
    // Loads at once instead of at the end of the frame, so the current scene's objects are gone
    // when this returns true.
    return performLoad(*index);
}

void World::unloadScene() {
    unloading_ = true;  // the dying scene sends no disabled events
    std::vector<std::unique_ptr<SceneObject>> survivors;
    std::vector<std::unique_ptr<SceneObject>> dying;
    for (auto& r : roots_)
        (r->survive_ ? survivors : dying).push_back(std::move(r));
    // The survivors become the roots before anything is deleted, so searches made during teardown
    // do not reach the dying objects.
    roots_ = std::move(survivors);
    walkScene(dying, [&](SceneObject& o) {
        o.pendingDestroy_ = true;
        indexTag(o, false);
        for (auto& c : o.components_) {
            // Set directly instead of through updateLive, so no disabled event is sent.
            c->live_ = false;
            if (c->type().isBehaviour) untrack(static_cast<Behaviour&>(*c));
        }
    });
    dying.clear();
    destroyQueue_.clear();
    unloading_ = false;
    for (auto& s : systems_)
        s->sceneUnloaded();
}

bool World::performLoad(int index) {
    std::string error;
    // Prepared before the unload, so a scene that fails to prepare leaves the current one running.
    std::unique_ptr<PreparedScene> scene = scenes_->prepare(index, error);
    if (!scene) {
        log_.engine("scene load failed: " + error);
        return false;
    }
    unloadScene();
    // The slots of the old scene are closed up first, so the new behaviours are appended to lists
    // without holes.
    compactLists();
    sceneIndex_ = index;
    sceneName_ = scenes_->name(index);
    SceneBuilder builder = sceneBuilder();
    SceneBuild built = scene->build(builder);
    sceneAssets_ = std::move(built.assets);
    for (const auto& issue : built.issues)
        log_.engine(issue);
    // The roots are activated after the whole scene is built, so an enable event can already reach
    // objects under any other root.
    for (SceneObject* root : built.roots)
        root->propagateActive(true, false);
    return true;
}

// ---- the scene builder ----------------------------------------------------

SceneObject& SceneBuilder::newObject(std::string name, SceneObject* parent) {
    return world_.newObject(std::move(name), parent, false);
}
Component& SceneBuilder::attach(SceneObject& object, const TypeInfo& type) {
    return world_.attach(object, type, false);
}
void SceneBuilder::setActive(SceneObject& object, bool active) {
    // Sets the flag and sends no events; it counts when performLoad activates the roots.
    object.active_ = active;
}
void SceneBuilder::setEnabled(Component& component, bool enabled) {
    component.enabled_ = enabled;
}
void SceneBuilder::keepOnLoad(SceneObject& object) {
    object.survive_ = true;
}
void SceneBuilder::finished(Component& component) {
    component.attached();
}

// ---- operations and faults ------------------------------------------------

bool World::callOperation(Behaviour& behaviour, std::string_view name, const OpArg& arg) {
    int index = behaviour.type().operationIndex(name);
    if (index < 0) {
        log_.engine(fmt::format("{} on '{}': no operation '{}'", behaviour.type().name,
                                behaviour.object().path(), name));
        return false;
    }
    return callOperation(behaviour, index, arg);
}

namespace {
// Brings an argument to the kind the operation takes; a button's text "3" may feed an int operation.
std::optional<OpArg> convertArg(const OpArg& arg, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return OpArg{};
        case ArgKind::Int:
            if (const int* i = std::get_if<int>(&arg)) return OpArg{*i};
            // The whole text must be a number: "12" gives 12, while "12a", an empty text and a
            // number too large for int are refused. A missing argument counts as 0.
            if (const std::string* s = std::get_if<std::string>(&arg)) {
                int v = 0;
                auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
                if (ec == std::errc() && p == s->data() + s->size()) return OpArg{v};
            }
            if (std::holds_alternative<std::monostate>(arg)) return OpArg{0};
            return std::nullopt;
        case ArgKind::Text:
            if (const std::string* s = std::get_if<std::string>(&arg)) return OpArg{*s};
            if (const int* i = std::get_if<int>(&arg)) return OpArg{std::to_string(*i)};
            return OpArg{std::string()};
    }
    return std::nullopt;
}
}  // namespace

bool World::callOperation(Behaviour& behaviour, int index, const OpArg& arg) {
    const auto& ops = behaviour.type().operations;
    // An index kept from elsewhere may not fit this type, so it is checked and refused without a
    // log line.
    if (index < 0 || static_cast<std::size_t>(index) >= ops.size()) return false;
    const OperationInfo& op = ops[static_cast<std::size_t>(index)];
    std::optional<OpArg> converted = convertArg(arg, op.arg);
    if (!converted) {
        log_.engine(fmt::format("{} on '{}' in {}: the argument is not a whole number", behaviour.type().name,
                                behaviour.object().path(), op.name));
        return false;
    }
    return guarded(behaviour, op.name, [&] { op.call(behaviour, *converted); });
}

namespace {
// Which registered field (or element of one) the fault happened in.
std::optional<std::string> faultField(Component& c, const void* site) {
    if (site == nullptr) return std::nullopt;
    // The class-wide fields are searched too, after the instance's own, since a fault may lie in
    // either.
    for (const auto* fields : {&c.type().fields, &c.type().classFields}) {
        for (const auto& f : *fields) {
            if (!f.locate) continue;
            if (auto suffix = f.locate(f.address(&c), site)) return f.name + *suffix;
        }
    }
    return std::nullopt;
}
}  // namespace

void World::reportFault(Component& component, std::string_view what, const ScriptFault& fault) {
    // A fault met inside a call into another component is that component's: it is named
    // first, with the one whose event or operation called it.
    Component* owner = &component;
    std::optional<std::string> field = faultField(component, fault.site());
    // The component whose call was running is tried first; the scene is walked only if the site is
    // in none of its fields. If no field matches, the fault is reported against the calling
    // component without a field name.
    if (!field && fault.site() != nullptr) {
        walkScene(roots_, [&](const SceneObject& o) {
            for (const auto& c : o.components())
                if ((field = faultField(*c, fault.site()))) {
                    owner = c.get();
                    return Walk::Stop;
                }
            return Walk::Continue;
        });
    }
    std::string detail = fault.what();
    if (field) {
        // Names the element asked for: index 7 in a field "doors" of 5 reads "field 'doors' has no
        // element 7 (it has 5)".
        if (const auto* range = dynamic_cast<const IndexOutOfRange*>(&fault)) {
            detail = fmt::format("field '{}' has no element {} (it has {})", *field, range->index(),
                                 range->size());
        } else {
            detail = fmt::format("field '{}' is {}", *field, fault.what());
        }
    }
    if (owner == &component) {
        log_.engine(fmt::format("{} on '{}' in {}: {}", component.type().name, component.object().path(),
                                what, detail));
        return;
    }
    log_.engine(fmt::format("{} on '{}' (called from {} on '{}' in {}): {}", owner->type().name,
                            owner->object().path(), component.type().name, component.object().path(), what,
                            detail));
}

// A plain exception carries no fault site, so the line names just the component whose call was
// running.
void World::reportFailure(Component& component, std::string_view what, const std::exception& e) {
    log_.engine(fmt::format("{} on '{}' in {}: failed: {}", component.type().name, component.object().path(),
                            what, e.what()));
}

}  // namespace croc
