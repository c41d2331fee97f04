#include "engine/physics/grid_broadphase.hpp"

#include <algorithm>
#include <cmath>

namespace croc::physics_detail {

namespace {

// A proxy spanning more cells than this along any axis is big: it is not filed in cells.
constexpr std::int32_t maxSpan = 4;
// Cell coordinates stay below this in size, so a cell key packs into 21 bits an axis.
constexpr std::int32_t cellBias = 1 << 20;
constexpr btScalar cellLimit = static_cast<btScalar>(cellBias - 2);

std::uint64_t cellKey(std::int32_t x, std::int32_t y, std::int32_t z) {
    auto field = [](std::int32_t c) { return static_cast<std::uint64_t>(std::int64_t{c} + cellBias); };
    return field(x) << 42 | field(y) << 21 | field(z);
}

bool sameBounds(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

bool overlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
}

struct RayTester : btDbvt::ICollide {
    explicit RayTester(btBroadphaseRayCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override {
        callback.process(static_cast<const btBroadphaseProxy*>(leaf->data));
    }
    btBroadphaseRayCallback& callback;
};

struct AabbTester : btDbvt::ICollide {
    explicit AabbTester(btBroadphaseAabbCallback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override {
        callback.process(static_cast<const btBroadphaseProxy*>(leaf->data));
    }
    btBroadphaseAabbCallback& callback;
};

}  // namespace

namespace {

template <class P>
void addTo(std::vector<P*>& list, P& p, std::uint32_t P::*indexOf) {
    if (p.*indexOf != ~0u) return;
    p.*indexOf = static_cast<std::uint32_t>(list.size());
    list.push_back(&p);
}

template <class P>
void dropFrom(std::vector<P*>& list, P& p, std::uint32_t P::*indexOf) {
    const std::uint32_t i = p.*indexOf;
    if (i == ~0u) return;
    P* last = list.back();
    list[i] = last;
    last->*indexOf = i;
    list.pop_back();
    p.*indexOf = ~0u;
}

}  // namespace

GridBroadphase::GridBroadphase(btOverlappingPairCache& pairs, PartnersOf partnersOf, btScalar cellSize)
    : pairs_(pairs), partnersOf_(partnersOf), inverseCell_(1 / cellSize) {}

// False for bounds too big for the grid, far out or not numbers. The origin lies mid-cell,
// so things standing on the ground at y = 0 take one cell in height, not two.
bool GridBroadphase::rangeOf(const btVector3& lo, const btVector3& hi, Range& range) const {
    for (int k = 0; k < 3; ++k) {
        const btScalar a = lo[k] * inverseCell_ + btScalar(0.5);
        const btScalar b = hi[k] * inverseCell_ + btScalar(0.5);
        if (!(a > -cellLimit && b < cellLimit)) return false;
        range.lo[k] = static_cast<std::int32_t>(std::floor(a));
        range.hi[k] = static_cast<std::int32_t>(std::floor(b));
        if (range.hi[k] - range.lo[k] >= maxSpan) return false;
    }
    return true;
}

std::vector<GridBroadphase::Proxy*>& GridBroadphase::cell(std::int32_t x, std::int32_t y, std::int32_t z) {
    std::uint64_t k = cellKey(x, y, z);
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return buckets_[static_cast<std::size_t>(k) & (buckets_.size() - 1)];
}

// Twice as many buckets as proxies at least: every proxy filed again.
void GridBroadphase::growBuckets() {
    if (all_.size() * 2 <= buckets_.size()) return;
    std::size_t size = std::max<std::size_t>(buckets_.size(), 1024);
    while (size < all_.size() * 2)
        size *= 2;
    buckets_.assign(size, {});
    for (Proxy* p : all_)
        if (!p->big) file(*p);
}

void GridBroadphase::file(Proxy& p) {
    p.big = !rangeOf(p.m_aabbMin, p.m_aabbMax, p.range);
    if (p.big) {
        addTo(big_, p, &Proxy::bigIndex);
        return;
    }
    const Range& r = p.range;
    for (std::int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (std::int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
            for (std::int32_t z = r.lo[2]; z <= r.hi[2]; ++z)
                cell(x, y, z).push_back(&p);
}

void GridBroadphase::unfile(Proxy& p) {
    if (p.big) {
        dropFrom(big_, p, &Proxy::bigIndex);
        return;
    }
    const Range& r = p.range;
    for (std::int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (std::int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
            for (std::int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
                std::vector<Proxy*>& c = cell(x, y, z);
                *std::find(c.begin(), c.end(), &p) = c.back();
                c.pop_back();
            }
}

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int shapeType, void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher*) {
    Proxy* p;
    if (free_.empty()) {
        p = &storage_.emplace_back();
    } else {
        p = free_.back();
        free_.pop_back();
        *p = Proxy{};
    }
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = collisionFilterGroup;
    p->m_collisionFilterMask = collisionFilterMask;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->m_uniqueId = ++nextId_;
    (void)shapeType;
    p->leaf = tree_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), p);
    addTo(all_, *p, &Proxy::allIndex);
    addTo(moved_, *p, &Proxy::movedIndex);  // its pairs are found at the next update
    file(*p);
    growBuckets();
    return p;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto& p = static_cast<Proxy&>(*proxy);
    pairs_.removeOverlappingPairsContainingProxy(&p, dispatcher);
    tree_.remove(p.leaf);
    p.leaf = nullptr;
    unfile(p);
    dropFrom(all_, p, &Proxy::allIndex);
    dropFrom(moved_, p, &Proxy::movedIndex);
    dropFrom(stale_, p, &Proxy::staleIndex);
    free_.push_back(&p);
}

void GridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher*) {
    auto& p = static_cast<Proxy&>(*proxy);
    if (sameBounds(aabbMin, p.m_aabbMin) && sameBounds(aabbMax, p.m_aabbMax)) return;
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    addTo(moved_, p, &Proxy::movedIndex);
    addTo(stale_, p, &Proxy::staleIndex);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (moved_.empty()) return;
    ++pass_;
    for (Proxy* p : moved_) {  // all refiled first: each pair is then looked at with both bounds current
        Range r;
        const bool big = !rangeOf(p->m_aabbMin, p->m_aabbMax, r);
        if (big == p->big && (big || r == p->range)) continue;
        unfile(*p);
        file(*p);
    }
    for (Proxy* p : moved_) {
        findPairs(*p, dispatcher);
        p->pass = pass_;
    }
    for (Proxy* p : moved_)
        p->movedIndex = none;
    moved_.clear();
}

// Drops the proxy's pairs whose bounds parted and adds those it overlaps now; a partner
// already handled in this update found the pair itself.
void GridBroadphase::findPairs(Proxy& p, btDispatcher* dispatcher) {
    const std::vector<btBroadphaseProxy*>& partners = partnersOf_(&p);
    for (std::size_t i = partners.size(); i-- > 0;)  // removal puts the last partner in place of the gone one
        if (!overlap(p, *partners[i])) pairs_.removeOverlappingPair(&p, partners[i], dispatcher);

    auto consider = [&](Proxy& q) {
        if (&q != &p && q.pass != pass_ && overlap(p, q)) pairs_.addOverlappingPair(&p, &q);
    };
    if (p.big) {
        for (Proxy* q : all_)
            consider(*q);
        return;
    }
    const Range& r = p.range;
    for (std::int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (std::int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
            for (std::int32_t z = r.lo[2]; z <= r.hi[2]; ++z)
                for (Proxy* q : cell(x, y, z)) {
                    // The pair belongs to the cell where both ranges begin: looked at once (a bucket
                    // shared by cells may show it again, which adds nothing).
                    const Range& s = q->range;
                    if (std::max(r.lo[0], s.lo[0]) == x && std::max(r.lo[1], s.lo[1]) == y &&
                        std::max(r.lo[2], s.lo[2]) == z)
                        consider(*q);
                }
    for (Proxy* q : big_)
        consider(*q);
}

void GridBroadphase::refreshTree() {
    if (stale_.empty()) return;
    for (Proxy* p : stale_) {
        btDbvtVolume volume = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
        tree_.update(p->leaf, volume);
        p->staleIndex = none;
    }
    stale_.clear();
    tree_.optimizeIncremental(1);
}

void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                             btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                             const btVector3& aabbMax) {
    refreshTree();
    RayTester tester(rayCallback);
    tree_.rayTestInternal(tree_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                          rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, tester);
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    refreshTree();
    AabbTester tester(callback);
    tree_.collideTV(tree_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), tester);
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    if (tree_.m_root == nullptr) {
        aabbMin = aabbMax = btVector3(0, 0, 0);
        return;
    }
    aabbMin = tree_.m_root->volume.Mins();
    aabbMax = tree_.m_root->volume.Maxs();
}

}  // namespace croc::physics_detail
