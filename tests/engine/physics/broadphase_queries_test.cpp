// The grid broadphase answers rays, sweeps and bounds queries from its cells: a query's
// callback sees exactly the proxies a bounding-volume tree of the same bounds shows it, whatever the bounds'
// sizes (in cells, several cells, big, far out), whether they were refiled since they moved, and whatever the
// ray's length or direction. Its pairs, whatever levels of cells the proxies' sizes put them in, are
// exactly those whose bounds overlap.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/grid_broadphase.hpp"
#include "engine/physics/physics_state.hpp"

namespace croc::test {
namespace {

using physics_detail::GridBroadphase;

const std::vector<btBroadphaseProxy*>& noPartners(btBroadphaseProxy*) {
    static const std::vector<btBroadphaseProxy*> none;
    return none;
}

// The ids of the proxies a query's callback was shown, as a ray query in Bullet's world sets it up.
struct RaySeen : btBroadphaseRayCallback {
    RaySeen(const btVector3& from, const btVector3& to) {
        const btVector3 direction = (to - from).normalized();
        for (int k = 0; k < 3; ++k)
            m_rayDirectionInverse[k] = direction[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[k];
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        seen.insert(static_cast<int>(reinterpret_cast<std::intptr_t>(proxy->m_clientObject)));
        return true;
    }
    std::multiset<int> seen;
};

struct BoundsSeen : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        seen.insert(static_cast<int>(reinterpret_cast<std::intptr_t>(proxy->m_clientObject)));
        return true;
    }
    std::multiset<int> seen;
};

// The reference: Bullet's bounding-volume tree holding every proxy's bounds exactly.
class Tree {
  public:
    ~Tree() { tree_.clear(); }
    void set(int id, const btVector3& lo, const btVector3& hi) {
        btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
        if (leaves_.size() <= static_cast<std::size_t>(id)) leaves_.resize(static_cast<std::size_t>(id) + 1);
        btDbvtNode*& leaf = leaves_[static_cast<std::size_t>(id)];
        if (leaf == nullptr) {
            leaf = tree_.insert(volume, &proxies_.emplace_back(id));
        } else {
            tree_.update(leaf, volume);
        }
    }
    void remove(int id) {
        tree_.remove(leaves_[static_cast<std::size_t>(id)]);
        leaves_[static_cast<std::size_t>(id)] = nullptr;
    }
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& shapeLo, const btVector3& shapeHi) {
        Shown shown(callback);
        tree_.rayTestInternal(tree_.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                              callback.m_lambda_max, shapeLo, shapeHi, stack_, shown);
    }
    void aabbTest(const btVector3& lo, const btVector3& hi, btBroadphaseAabbCallback& callback) {
        Shown shown(callback);
        tree_.collideTV(tree_.m_root, btDbvtVolume::FromMM(lo, hi), shown);
    }

  private:
    struct Proxy : btBroadphaseProxy {
        explicit Proxy(int id) { m_clientObject = reinterpret_cast<void*>(static_cast<std::intptr_t>(id)); }
    };
    struct Shown : btDbvt::ICollide {
        explicit Shown(btBroadphaseAabbCallback& c) : callback(c) {}
        void Process(const btDbvtNode* leaf) override {
            callback.process(static_cast<const btBroadphaseProxy*>(leaf->data));
        }
        btBroadphaseAabbCallback& callback;
    };
    btDbvt tree_;
    std::deque<Proxy> proxies_;
    std::vector<btDbvtNode*> leaves_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
};

class Bounds {
  public:
    explicit Bounds(std::uint32_t seed) : random_(seed) {}

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    btVector3 point(float half) { return {uniform(-half, half), uniform(-2, 6), uniform(-half, half)}; }

    // Mostly within a cell, some over several, some big (a ground, a wall), a few far out.
    void next(btVector3& lo, btVector3& hi) {
        const int kind = pick(20);
        const btVector3 c = kind == 0 ? btVector3(uniform(-1, 1), 0, 1) * 4e6f : point(40);
        const float size = kind < 12   ? uniform(0.05f, 2.5f)
                           : kind < 18 ? uniform(2.5f, 12)
                                       : uniform(20, 200);
        const btVector3 half(size * uniform(0.2f, 1), size * uniform(0.2f, 1), size * uniform(0.2f, 1));
        lo = c - half;
        hi = c + half;
    }

  private:
    std::mt19937 random_;
};

TEST(BroadphaseQueries, SeeTheSameProxiesAsABoundingVolumeTree) {
    btHashedOverlappingPairCache gridPairs;
    GridBroadphase grid(gridPairs, &noPartners, physics_detail::gridCell);
    Tree tree;
    Bounds random(20261225);
    struct Entry {
        btBroadphaseProxy* inGrid;
        int id;
    };
    std::vector<Entry> entries;
    int nextId = 1;
    auto add = [&] {
        btVector3 lo, hi;
        random.next(lo, hi);
        const int id = nextId++;
        void* user = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
        entries.push_back({grid.createProxy(lo, hi, SPHERE_SHAPE_PROXYTYPE, user, 1, -1, nullptr), id});
        tree.set(id, lo, hi);
    };
    for (int i = 0; i < 400; ++i)
        add();

    int rayHits = 0, boundsHits = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Some proxies move (small steps and jumps), a few go and others come; every other round
        // the grid refiles them before the queries, else the queries meet them still unfiled.
        for (int i = 0; i < 60; ++i) {
            Entry& e = entries[static_cast<std::size_t>(random.pick(static_cast<int>(entries.size())))];
            btVector3 lo = e.inGrid->m_aabbMin, hi = e.inGrid->m_aabbMax;
            if (random.pick(3) == 0) {
                random.next(lo, hi);
            } else {
                const btVector3 step(random.uniform(-2, 2), random.uniform(-0.5f, 0.5f),
                                     random.uniform(-2, 2));
                lo += step;
                hi += step;
            }
            grid.setAabb(e.inGrid, lo, hi, nullptr);
            tree.set(e.id, lo, hi);
        }
        for (int i = 0; i < 5; ++i) {
            const std::size_t k = static_cast<std::size_t>(random.pick(static_cast<int>(entries.size())));
            grid.destroyProxy(entries[k].inGrid, nullptr);
            tree.remove(entries[k].id);
            entries[k] = entries.back();
            entries.pop_back();
            add();
        }
        if (round % 2 == 0) grid.calculateOverlappingPairs(nullptr);

        for (int q = 0; q < 60; ++q) {
            const btVector3 from = random.point(45);
            btVector3 to;
            switch (q % 4) {
                case 0:
                    to =
                        from + btVector3(random.uniform(-3, 3), random.uniform(-3, 3), random.uniform(-3, 3));
                    break;
                case 1:
                    to = random.point(60);
                    break;
                case 2:
                    to = from + btVector3(0, -random.uniform(0.5f, 8), 0);
                    break;  // straight down
                default:
                    to = from + btVector3(random.uniform(-1, 1), 0, random.uniform(-1, 1)) * 2000;
                    break;
            }
            // Half as rays, half as sweeps of a shape's bounds.
            const float r = q % 2 == 0 ? 0 : random.uniform(0.1f, 2);
            const btVector3 shapeLo(-r, -2 * r, -r), shapeHi(r, 2 * r, r);
            RaySeen inGrid(from, to), inTree(from, to);
            grid.rayTest(from, to, inGrid, shapeLo, shapeHi);
            tree.rayTest(from, to, inTree, shapeLo, shapeHi);
            EXPECT_EQ(inGrid.seen, inTree.seen) << "ray " << q;
            rayHits += static_cast<int>(inTree.seen.size());

            const btVector3 c = random.point(45);
            const float h = q % 5 == 0 ? random.uniform(10, 80) : random.uniform(0.1f, 3);
            BoundsSeen boxGrid, boxTree;
            grid.aabbTest(c - btVector3(h, h, h), c + btVector3(h, h, h), boxGrid);
            tree.aabbTest(c - btVector3(h, h, h), c + btVector3(h, h, h), boxTree);
            EXPECT_EQ(boxGrid.seen, boxTree.seen) << "bounds " << q;
            boundsHits += static_cast<int>(boxTree.seen.size());
        }
    }
    // The queries met plenty of proxies, so the comparison says something.
    EXPECT_GT(rayHits, 5000);
    EXPECT_GT(boundsHits, 5000);
}

// A pair cache that keeps each proxy's partners, as the grid needs to drop parted pairs.
class PartneredPairs : public btHashedOverlappingPairCache {
  public:
    static const std::vector<btBroadphaseProxy*>& partnersOf(btBroadphaseProxy* proxy) {
        return partners()[proxy];
    }
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
        const int before = getNumOverlappingPairs();
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(p0, p1);
        if (getNumOverlappingPairs() > before) {
            partners()[p0].push_back(p1);
            partners()[p1].push_back(p0);
        }
        return pair;
    }
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher* d) override {
        const int before = getNumOverlappingPairs();
        void* data = btHashedOverlappingPairCache::removeOverlappingPair(p0, p1, d);
        if (getNumOverlappingPairs() < before) {
            unlink(p0, p1);
            unlink(p1, p0);
        }
        return data;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* d) override {
        const std::vector<btBroadphaseProxy*> copy = partners()[proxy];
        for (btBroadphaseProxy* other : copy)
            removeOverlappingPair(proxy, other, d);
    }
    ~PartneredPairs() override { partners().clear(); }

  private:
    static std::map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>>& partners() {
        static std::map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> all;
        return all;
    }
    static void unlink(btBroadphaseProxy* from, btBroadphaseProxy* other) {
        std::vector<btBroadphaseProxy*>& list = partners()[from];
        list.erase(std::find(list.begin(), list.end(), other));
    }
};

using IdPair = std::pair<int, int>;

int idOf(const btBroadphaseProxy* proxy) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(proxy->m_clientObject));
}

std::set<IdPair> pairsIn(btOverlappingPairCache& cache) {
    std::set<IdPair> pairs;
    const btBroadphasePairArray& all = cache.getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i) {
        const int a = idOf(all[i].m_pProxy0), b = idOf(all[i].m_pProxy1);
        pairs.insert({std::min(a, b), std::max(a, b)});
    }
    return pairs;
}

// Proxies of every size, from a few centimetres to grounds, move in steps and jumps, grow and
// shrink from one level of cells to another, come and go: after every pair update the pairs
// are exactly those whose bounds overlap. Every third update refiles about half of them at
// once, so the grid lays its buckets' chains out again between updates that leave them spread.
TEST(BroadphasePairs, AreExactlyTheOverlappingBoundsAcrossLevels) {
    PartneredPairs pairs;
    GridBroadphase grid(pairs, &PartneredPairs::partnersOf, physics_detail::gridCell);
    Bounds random(20270101);
    std::vector<btBroadphaseProxy*> proxies;
    int nextId = 1;
    auto add = [&] {
        btVector3 lo, hi;
        random.next(lo, hi);
        void* user = reinterpret_cast<void*>(static_cast<std::intptr_t>(nextId++));
        proxies.push_back(grid.createProxy(lo, hi, SPHERE_SHAPE_PROXYTYPE, user, 1, -1, nullptr));
    };
    auto expected = [&] {
        std::set<IdPair> overlapping;
        for (std::size_t i = 0; i < proxies.size(); ++i)
            for (std::size_t j = i + 1; j < proxies.size(); ++j)
                if (TestAabbAgainstAabb2(proxies[i]->m_aabbMin, proxies[i]->m_aabbMax, proxies[j]->m_aabbMin,
                                         proxies[j]->m_aabbMax)) {
                    const int a = idOf(proxies[i]), b = idOf(proxies[j]);
                    overlapping.insert({std::min(a, b), std::max(a, b)});
                }
        return overlapping;
    };
    for (int i = 0; i < 300; ++i)
        add();
    grid.calculateOverlappingPairs(nullptr);
    EXPECT_EQ(pairsIn(pairs), expected());

    std::size_t seenPairs = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int moves = round % 3 == 0 ? 200 : 50;
        for (int i = 0; i < moves; ++i) {
            btBroadphaseProxy* p =
                proxies[static_cast<std::size_t>(random.pick(static_cast<int>(proxies.size())))];
            btVector3 lo = p->m_aabbMin, hi = p->m_aabbMax;
            switch (random.pick(4)) {
                case 0:  // somewhere else, another size
                    random.next(lo, hi);
                    break;
                case 1: {  // grown or shrunk about its centre, often into another level
                    const btVector3 centre = (lo + hi) / 2;
                    const btScalar scale = random.uniform(0.2f, 5);
                    lo = centre + (lo - centre) * scale;
                    hi = centre + (hi - centre) * scale;
                    break;
                }
                default: {
                    const btVector3 step(random.uniform(-2, 2), random.uniform(-0.5f, 0.5f),
                                         random.uniform(-2, 2));
                    lo += step;
                    hi += step;
                }
            }
            grid.setAabb(p, lo, hi, nullptr);
        }
        for (int i = 0; i < 4; ++i) {
            const auto k = static_cast<std::size_t>(random.pick(static_cast<int>(proxies.size())));
            grid.destroyProxy(proxies[k], nullptr);
            proxies[k] = proxies.back();
            proxies.pop_back();
            add();
        }
        grid.calculateOverlappingPairs(nullptr);
        const std::set<IdPair> now = expected();
        EXPECT_EQ(pairsIn(pairs), now);
        seenPairs += now.size();
    }
    EXPECT_GT(seenPairs, 3000u);  // plenty of pairs, so the comparison says something
}

}  // namespace
}  // namespace croc::test
