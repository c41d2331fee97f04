#pragma once
// The contact world's broadphase: pairs of overlapping bounds, and the
// candidates of queries (rays, sweeps, bounds), from a hash grid with levels.
//
// Cells of 3 m and four coarser levels, each twice the one before. Each proxy is
// filed at its own level, the finest where it covers at most two cells a side, so
// filing costs a few cells whatever its size; it is filed again, as a shadow, at
// every coarser level that has proxies of its own, and a pair belongs to the
// coarser proxy's level. A proxy too big for every level (the ground, a wall)
// goes on a list of big ones instead, which every moved proxy checks. Cells are
// hashed into buckets at least twice the proxies and half their entries, a row of
// cells along x into neighbouring buckets (so
// memory follows the proxies, not the ground they have covered; a bucket shared
// by two cells costs only a look at the cell each entry names); a bucket keeps
// its first entry in place and chains the rest through a pool of reused entries,
// so a warm grid files without allocating. Setting bounds that did not change
// costs nothing; a proxy whose bounds changed is refiled at the next pair update
// (only at the levels whose cells changed), which then drops its pairs whose
// bounds parted (through its own list of partners) and adds the new ones from
// the cells it covers, each pair found in one cell only, testing each candidate's
// bounds from one dense array by proxy number. Nothing else is looked at, so a
// still proxy costs nothing at all there.
//
// A query looks at the cells its ray, sweep or bounds cross at every level with
// proxies of its own (a long ray cell by cell along its length), the big proxies
// and those refiled at the next update; each proxy it meets is tested once,
// exactly as a bounding-volume tree tests its leaves, so the callback sees the
// same proxies. Where the cells would outnumber the proxies, it tests every
// proxy instead.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace croc::physics_detail {

class GridBroadphase final : public btBroadphaseInterface {
  public:
    // The proxies a proxy shares a pair with in the pair cache.
    using PartnersOf = const std::vector<btBroadphaseProxy*>& (*)(btBroadphaseProxy*);

    GridBroadphase(btOverlappingPairCache& pairs, PartnersOf partnersOf, btScalar cellSize);
    GridBroadphase(const GridBroadphase&) = delete;
    GridBroadphase& operator=(const GridBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    std::size_t bigCount() const { return big_.size(); }

  private:
    static constexpr std::uint32_t none = ~0u;
    // Levels of cells, each twice as coarse as the one before it.
    static constexpr int levels = 5;
    static constexpr std::uint8_t bigLevel = 0xff;
    struct Range {
        std::int32_t lo[3], hi[3];
        bool operator==(const Range&) const = default;
    };
    struct Proxy : btBroadphaseProxy {
        Range ranges[levels]{};         // the cells it is filed in at its own level and those above
        std::uint8_t level = bigLevel;  // its own level, where it covers at most two cells a side
        std::uint32_t number = none;    // its place in `proxies_` and `boxes_`, kept for life
        std::uint32_t allIndex = none;
        std::uint32_t bigIndex = none;
        std::uint32_t movedIndex = none;
        std::uint64_t seen = 0;  // the last query that tested it
    };

    std::uint8_t levelOf(const btVector3& lo, const btVector3& hi) const;
    // What the pair search reads of a candidate, by proxy number in one dense array: its bounds
    // as of the last pair update and the last update that found its pairs.
    struct alignas(32) Box {
        btScalar lo[3], hi[3];
        std::uint64_t pass;
    };
    // A bucket's entry: the cell it is filed in, so other cells' entries are passed over without
    // reaching their proxies; the bucket's next entry; the proxy's number; along which axes the
    // cell is the first of the proxy's range (bit k for axis k), so the cell a pair belongs to is
    // known without reaching the proxy either. An empty slot names no cell (`emptyCell`).
    struct Entry {
        std::uint64_t cell;
        std::uint32_t next;
        std::uint32_t number : 29;
        std::uint32_t starts : 3;
    };
    static constexpr std::uint64_t emptyCell = ~std::uint64_t{0};
    static constexpr Entry emptyEntry{emptyCell, none, 0, 0};
    Entry& slot(std::uint64_t cell);
    template <class Visit>
    void forEachIn(std::uint64_t cell, Visit visit);
    void addEntry(std::uint64_t cell, std::uint8_t starts, Proxy& p);
    void removeEntry(std::uint64_t cell, const Proxy& p);
    void growBuckets();
    void compactChains();
    bool filedAt(const Proxy& p, int level) const;
    void file(Proxy& p);
    void unfile(Proxy& p);
    template <class F>
    void forEachCell(const Proxy& p, int level, F&& f) const;
    void fileAt(Proxy& p, int level);
    void unfileAt(Proxy& p, int level);
    void refile(Proxy& p);
    void shadowLevel(int level);
    void findPairs(Proxy& p, btDispatcher* dispatcher);
    void keepBox(const Proxy& p);
    bool cellsOf(const btVector3& lo, const btVector3& hi, int level, Range& range) const;
    template <class Test>
    void queryCells(const Range& range, const Range* skip, int level, Test& test);
    template <class Test>
    void queryList(const std::vector<Proxy*>& list, Test& test);

    btOverlappingPairCache& pairs_;
    PartnersOf partnersOf_;
    btScalar inverseCell_[levels];
    std::uint32_t ownCount_[levels] = {};  // proxies whose own level it is
    bool shadowed_[levels] = {};           // finer proxies are filed here too (once it had its own)
    std::deque<Proxy> storage_;            // proxies never move; freed ones are reused
    std::vector<Proxy*> free_;
    std::vector<Proxy*> proxies_;  // by number: every proxy ever made, freed ones too
    std::vector<Box> boxes_;       // by number
    std::vector<Proxy*> all_;      // live proxies, for a moved big one
    std::vector<Proxy*> big_;      // proxies too big for the grid
    std::vector<Proxy*> moved_;    // bounds changed since the last pair update
    // A bucket's first entry sits in its slot, the others chain through one pool whose freed
    // entries are reused, so filing allocates nothing once the pool has held as many entries as
    // the proxies ever needed.
    std::vector<Entry> slots_ = std::vector<Entry>(1024, emptyEntry);
    std::vector<Entry> pool_;
    std::vector<Entry> spare_;  // the pool's next layout, kept so laying it out allocates only to grow
    std::uint32_t freeEntry_ = none;
    std::size_t entries_ = 0;  // in all buckets
    std::uint64_t pass_ = 0;
    std::uint64_t query_ = 0;
    int nextId_ = 0;
};

}  // namespace croc::physics_detail
