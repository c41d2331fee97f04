#include "engine/physics/grid_broadphase.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace croc::physics_detail {

namespace {

// Cell coordinates stay below this in size, so a cell key packs into 20 bits an axis, beside
// its level and whether it holds finer proxies' shadows.
constexpr std::int32_t cellBias = 1 << 19;
constexpr btScalar cellLimit = static_cast<btScalar>(cellBias - 2);

// `shadow`: the entries of finer proxies filed at a coarser level, apart from the level's own.
std::uint64_t cellKey(int level, bool shadow, std::int32_t x, std::int32_t y, std::int32_t z) {
    auto field = [](std::int32_t c) { return static_cast<std::uint64_t>(std::int64_t{c} + cellBias); };
    return std::uint64_t(level) << 61 | std::uint64_t(shadow) << 60 | field(x) << 40 | field(y) << 20 |
           field(z);
}

bool sameBounds(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

// Bullet's bounds test (bounds that are not numbers overlap everything) without a branch an
// axis: which axis parts two bounds is hard to foresee, and a missed guess costs more than the
// other axes' checks.
template <class A, class B>
bool overlapAtOnce(const A& aLo, const A& aHi, const B& bLo, const B& bHi) {
    const int apart = int{aLo[0] > bHi[0]} | int{aHi[0] < bLo[0]} | int{aLo[2] > bHi[2]} |
                      int{aHi[2] < bLo[2]} | int{aLo[1] > bHi[1]} | int{aHi[1] < bLo[1]};
    return apart == 0;
}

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
    : pairs_(pairs), partnersOf_(partnersOf) {
    for (int level = 0; level < levels; ++level)
        inverseCell_[level] = 1 / (cellSize * btScalar(1 << level));
}

// The finest level where the bounds cover at most two cells a side; big for bounds too big
// for every level, far out or not numbers.
std::uint8_t GridBroadphase::levelOf(const btVector3& lo, const btVector3& hi) const {
    Range range;
    if (!cellsOf(lo, hi, 0, range)) return bigLevel;
    const btScalar size = std::max({hi.x() - lo.x(), hi.y() - lo.y(), hi.z() - lo.z()});
    for (int level = 0; level < levels; ++level)
        if (size * inverseCell_[level] <= 1) return static_cast<std::uint8_t>(level);
    return bigLevel;
}

// The cells bounds cover at a level, however many; false for bounds far out or not numbers. The
// origin lies mid-cell, so things standing on the ground at y = 0 take one cell in height, not two.
bool GridBroadphase::cellsOf(const btVector3& lo, const btVector3& hi, int level, Range& range) const {
    const btScalar inverse = inverseCell_[level];
    for (int k = 0; k < 3; ++k) {
        const btScalar a = lo[k] * inverse + btScalar(0.5);
        const btScalar b = hi[k] * inverse + btScalar(0.5);
        if (!(a > -cellLimit && b < cellLimit)) return false;
        range.lo[k] = static_cast<std::int32_t>(std::floor(a));
        range.hi[k] = static_cast<std::int32_t>(std::floor(b));
    }
    return true;
}

// A row of cells along x takes a run of neighbouring buckets, each row starting at a hashed
// bucket: proxies filed or looked at in the order they lie along x (a field made row by row, a
// burst) walk the buckets in memory order instead of all over them.
GridBroadphase::Entry& GridBroadphase::slot(std::uint64_t cell) {
    constexpr std::uint64_t xField = std::uint64_t{0xfffff} << 40;
    std::uint64_t k = cell & ~xField;
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k += (cell & xField) >> 40;
    return slots_[static_cast<std::size_t>(k) & (slots_.size() - 1)];
}

// Every entry of the cell.
template <class Visit>
void GridBroadphase::forEachIn(std::uint64_t cell, Visit visit) {
    const Entry& first = slot(cell);
    if (first.cell == cell) visit(first);
    for (std::uint32_t i = first.next; i != none; i = pool_[i].next)
        if (pool_[i].cell == cell) visit(pool_[i]);
}

// The bucket's first entry stays in its slot; the one it displaces goes to the pool.
void GridBroadphase::addEntry(std::uint64_t cell, std::uint8_t starts, Proxy& p) {
    Entry& first = slot(cell);
    ++entries_;
    if (first.cell == emptyCell) {
        first = {cell, none, p.number, starts};
        return;
    }
    std::uint32_t i = freeEntry_;
    if (i != none) {
        freeEntry_ = pool_[i].next;
        pool_[i] = first;
    } else {
        i = static_cast<std::uint32_t>(pool_.size());
        pool_.push_back(first);
    }
    first = {cell, i, p.number, starts};
}

void GridBroadphase::removeEntry(std::uint64_t cell, const Proxy& p) {
    --entries_;
    Entry& first = slot(cell);
    auto release = [this](std::uint32_t i) {
        pool_[i].next = freeEntry_;
        freeEntry_ = i;
    };
    if (first.number == p.number && first.cell == cell) {
        const std::uint32_t i = first.next;
        if (i == none) {
            first = emptyEntry;
            return;
        }
        first = pool_[i];
        release(i);
        return;
    }
    std::uint32_t* link = &first.next;
    while (pool_[*link].number != p.number || pool_[*link].cell != cell)
        link = &pool_[*link].next;
    const std::uint32_t i = *link;
    *link = pool_[i].next;
    release(i);
}

// Buckets at least twice the proxies and half their entries: every proxy filed again.
// (Shadows at coarser levels add entries beyond one a proxy; the pool keeps its room.)
void GridBroadphase::growBuckets() {
    const std::size_t wanted = std::max(all_.size() * 2, entries_ / 2);
    if (wanted <= slots_.size()) return;
    std::size_t size = std::max<std::size_t>(slots_.size(), 1024);
    while (size < wanted)
        size *= 2;
    slots_.assign(size, emptyEntry);
    pool_.clear();
    freeEntry_ = none;
    entries_ = 0;
    for (Proxy* p : all_)
        if (p->level != bigLevel)
            for (int level = p->level; level < levels; ++level)
                if (filedAt(*p, level)) fileAt(*p, level);
}

// Lays the pool out again bucket by bucket, each chain in a run of its own: once many proxies
// were refiled, the chains are spread over the pool, and walking one costs a cache miss an entry.
void GridBroadphase::compactChains() {
    std::vector<Entry>& laid = spare_;
    laid.clear();
    laid.reserve(pool_.size());  // no reallocation below: `link` points into it
    for (Entry& first : slots_) {
        std::uint32_t* link = &first.next;
        while (*link != none) {
            const Entry e = pool_[*link];
            *link = static_cast<std::uint32_t>(laid.size());
            laid.push_back(e);
            link = &laid.back().next;
        }
    }
    pool_.swap(laid);
    freeEntry_ = none;
}

// A proxy is filed at its own level and, as a shadow, at every coarser level that has had its own.
bool GridBroadphase::filedAt(const Proxy& p, int level) const {
    return p.level != bigLevel && (level == p.level || (level > p.level && shadowed_[level]));
}

// Each cell key of the proxy's range at `level`, and along which axes it starts the range.
template <class F>
void GridBroadphase::forEachCell(const Proxy& p, int level, F&& f) const {
    const Range& r = p.ranges[level];
    const bool shadow = level != p.level;
    for (std::int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (std::int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
            for (std::int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
                const auto starts = static_cast<std::uint8_t>(
                    (x == r.lo[0] ? 1 : 0) | (y == r.lo[1] ? 2 : 0) | (z == r.lo[2] ? 4 : 0));
                f(cellKey(level, shadow, x, y, z), starts);
            }
}

void GridBroadphase::fileAt(Proxy& p, int level) {
    forEachCell(p, level, [&](auto key, std::uint8_t starts) { addEntry(key, starts, p); });
}

void GridBroadphase::unfileAt(Proxy& p, int level) {
    forEachCell(p, level, [&](auto key, std::uint8_t) { removeEntry(key, p); });
}

// Files the proxy anew from its bounds: its level, and its cells at every level it is filed at.
void GridBroadphase::file(Proxy& p) {
    p.level = levelOf(p.m_aabbMin, p.m_aabbMax);
    if (p.level == bigLevel) {
        addTo(big_, p, &Proxy::bigIndex);
        return;
    }
    if (ownCount_[p.level]++ == 0 && !shadowed_[p.level]) shadowLevel(p.level);
    for (int level = p.level; level < levels; ++level)
        if (filedAt(p, level)) {
            cellsOf(p.m_aabbMin, p.m_aabbMax, level, p.ranges[level]);
            fileAt(p, level);
        }
}

void GridBroadphase::unfile(Proxy& p) {
    if (p.level == bigLevel) {
        dropFrom(big_, p, &Proxy::bigIndex);
        return;
    }
    for (int level = p.level; level < levels; ++level)
        if (filedAt(p, level)) unfileAt(p, level);
    --ownCount_[p.level];
}

// A level's first own proxy: every finer one is filed there too, so the pairs across levels
// are found from the coarser level's cells.
void GridBroadphase::shadowLevel(int level) {
    shadowed_[level] = true;
    for (Proxy* q : all_)
        if (q->level != bigLevel && q->level < level) {
            cellsOf(q->m_aabbMin, q->m_aabbMax, level, q->ranges[level]);
            fileAt(*q, level);
        }
}

// Moved bounds: filed anew where its level changed, else only at the levels whose cells changed.
void GridBroadphase::refile(Proxy& p) {
    if (levelOf(p.m_aabbMin, p.m_aabbMax) != p.level) {
        unfile(p);
        file(p);
        return;
    }
    if (p.level == bigLevel) return;
    for (int level = p.level; level < levels; ++level) {
        if (!filedAt(p, level)) continue;
        Range r;
        cellsOf(p.m_aabbMin, p.m_aabbMax, level, r);
        if (r == p.ranges[level]) continue;
        unfileAt(p, level);
        p.ranges[level] = r;
        fileAt(p, level);
    }
}

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int shapeType, void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher*) {
    Proxy* p;
    if (free_.empty()) {
        p = &storage_.emplace_back();
        p->number = static_cast<std::uint32_t>(proxies_.size());
        proxies_.push_back(p);
        boxes_.emplace_back();
    } else {
        p = free_.back();
        free_.pop_back();
        const std::uint32_t number = p->number;
        *p = Proxy{};
        p->number = number;
    }
    boxes_[p->number] = {};
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = collisionFilterGroup;
    p->m_collisionFilterMask = collisionFilterMask;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->m_uniqueId = ++nextId_;
    (void)shapeType;
    addTo(all_, *p, &Proxy::allIndex);
    addTo(moved_, *p, &Proxy::movedIndex);  // its pairs are found at the next update
    file(*p);
    growBuckets();
    return p;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto& p = static_cast<Proxy&>(*proxy);
    pairs_.removeOverlappingPairsContainingProxy(&p, dispatcher);
    unfile(p);
    dropFrom(all_, p, &Proxy::allIndex);
    dropFrom(moved_, p, &Proxy::movedIndex);
    free_.push_back(&p);
}

void GridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher*) {
    auto& p = static_cast<Proxy&>(*proxy);
    if (sameBounds(aabbMin, p.m_aabbMin) && sameBounds(aabbMax, p.m_aabbMax)) return;
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    addTo(moved_, p, &Proxy::movedIndex);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (moved_.empty()) return;
    ++pass_;
    for (Proxy* p : moved_) {  // all refiled first: each pair is then looked at with both bounds current
        refile(*p);
        keepBox(*p);
    }
    growBuckets();
    if (moved_.size() * 4 >= all_.size()) compactChains();
    for (Proxy* p : moved_) {
        findPairs(*p, dispatcher);
        boxes_[p->number].pass = pass_;
    }
    for (Proxy* p : moved_)
        p->movedIndex = none;
    moved_.clear();
}

void GridBroadphase::keepBox(const Proxy& p) {
    Box& box = boxes_[p.number];
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = p.m_aabbMin[k];
        box.hi[k] = p.m_aabbMax[k];
    }
}

// Drops the proxy's pairs whose bounds parted and adds those it overlaps now; a partner
// already handled in this update found the pair itself.
void GridBroadphase::findPairs(Proxy& p, btDispatcher* dispatcher) {
    const std::vector<btBroadphaseProxy*>& partners = partnersOf_(&p);
    // The parted ones of up to 64 partners are marked first, their bounds all fetched at once,
    // then dropped from the last: a removal moves only partners after the gone one.
    for (std::size_t end = partners.size(); end > 0;) {
        const std::size_t begin = end > 64 ? end - 64 : 0;
        std::uint64_t parted = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const btBroadphaseProxy& q = *partners[i];
            parted |= std::uint64_t{!overlapAtOnce(p.m_aabbMin, p.m_aabbMax, q.m_aabbMin, q.m_aabbMax)}
                      << (i - begin);
        }
        while (parted != 0) {
            const int last = 63 - std::countl_zero(parted);
            parted &= ~(std::uint64_t{1} << last);
            pairs_.removeOverlappingPair(&p, partners[begin + static_cast<std::size_t>(last)], dispatcher);
        }
        end = begin;
    }

    // A pair the proxy already has is known from its own short list of partners, without a look
    // in the pair cache's table; a proxy with many partners (the ground) asks the cache.
    constexpr std::size_t shortList = 32;
    const bool askList = !partners.empty() && partners.size() <= shortList;
    auto known = [&](const Proxy& q) {
        return askList && std::find(partners.begin(), partners.end(), &q) != partners.end();
    };
    // Every check of a candidate at once, without a branch each: most candidates fail one of
    // them, and which one is hard to foresee.
    const Box own = boxes_[p.number];
    const std::uint32_t self = p.number;
    const std::uint64_t pass = pass_;
    auto candidate = [&](std::uint32_t number) {
        const Box& b = boxes_[number];
        return (int{number != self} & int{b.pass != pass} & int{overlapAtOnce(own.lo, own.hi, b.lo, b.hi)}) !=
               0;
    };
    auto add = [&](std::uint32_t number) {
        Proxy& q = *proxies_[number];
        if (!known(q)) pairs_.addOverlappingPair(&p, &q);
    };
    auto consider = [&](std::uint32_t number) {
        if (candidate(number)) add(number);
    };
    if (p.level == bigLevel) {
        for (const Proxy* q : all_)
            consider(q->number);
        return;
    }
    // A pair belongs to the coarser proxy's level, and there to the cell where both ranges
    // begin: looked at once. At its own level a proxy meets that level's own and the finer
    // ones' shadows; at a coarser one, that level's own only.
    auto walk = [&](int level, bool shadow) {
        const Range& r = p.ranges[level];
        for (std::int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
            for (std::int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
                for (std::int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
                    // Both ranges hold the cell: it is where both begin if, along each axis,
                    // one of them begins there.
                    const auto starts = static_cast<std::uint8_t>(
                        (x == r.lo[0] ? 1 : 0) | (y == r.lo[1] ? 2 : 0) | (z == r.lo[2] ? 4 : 0));
                    forEachIn(cellKey(level, shadow, x, y, z), [&](const Entry& e) {
                        if ((starts | e.starts) == 7 && candidate(e.number)) add(e.number);
                    });
                }
    };
    walk(p.level, false);
    if (p.level > 0) walk(p.level, true);
    for (int level = p.level + 1; level < levels; ++level)
        if (ownCount_[level] > 0 && shadowed_[level]) walk(level, false);
    for (const Proxy* q : big_)
        consider(q->number);
}

// Every proxy filed in the cells of `range` (but not in those of `skip`), each tested once a query.
template <class Test>
void GridBroadphase::queryCells(const Range& range, const Range* skip, int level, Test& test) {
    auto skipped = [skip](std::int32_t x, std::int32_t y, std::int32_t z) {
        return skip != nullptr && x >= skip->lo[0] && x <= skip->hi[0] && y >= skip->lo[1] &&
               y <= skip->hi[1] && z >= skip->lo[2] && z <= skip->hi[2];
    };
    for (std::int32_t x = range.lo[0]; x <= range.hi[0]; ++x)
        for (std::int32_t y = range.lo[1]; y <= range.hi[1]; ++y)
            for (std::int32_t z = range.lo[2]; z <= range.hi[2]; ++z) {
                if (skipped(x, y, z)) continue;
                forEachIn(cellKey(level, false, x, y, z), [&](const Entry& e) {
                    Proxy& q = *proxies_[e.number];
                    if (q.seen == query_) return;
                    q.seen = query_;
                    test(q);
                });
            }
}

template <class Test>
void GridBroadphase::queryList(const std::vector<Proxy*>& list, Test& test) {
    for (Proxy* q : list)
        if (q->seen != query_) {
            q->seen = query_;
            test(*q);
        }
}

namespace {

// Cells a query may look at before testing every proxy is cheaper.
std::size_t cellBudget(std::size_t proxies) {
    return std::max<std::size_t>(proxies, 64);
}

std::size_t cellCount(const btVector3& extent, btScalar inverseCell) {
    btScalar count = 1;
    for (int k = 0; k < 3; ++k)
        count *= std::floor(extent[k] * inverseCell) + 2;
    return count < btScalar(1e15) ? static_cast<std::size_t>(count) : ~std::size_t{0};
}

// Room for rounding between a segment's ends and where the exact test meets a proxy.
constexpr btScalar queryMargin = btScalar(0.01);

}  // namespace

// A proxy is tested as a bounding-volume tree tests a leaf: its bounds, widened by the swept
// shape's, against the ray up to the callback's length.
void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                             btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                             const btVector3& aabbMax) {
    ++query_;
    auto test = [&](Proxy& q) {
        btVector3 bounds[2] = {q.m_aabbMin - aabbMax, q.m_aabbMax - aabbMin};
        btScalar tmin = 1;
        if (btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, tmin, 0,
                       rayCallback.m_lambda_max))
            rayCallback.process(&q);
    };
    queryList(big_, test);  // where no cell shows them: the big ones, those refiled at the next update
    queryList(moved_, test);
    // At each level with proxies of its own, along the ray in segments of about a cell, each
    // covering its piece of the sweep.
    const btVector3 along = rayTo - rayFrom;
    const btVector3 margin(queryMargin, queryMargin, queryMargin);
    btScalar segments[levels] = {};
    btScalar cells = 0;
    for (int level = 0; level < levels; ++level) {
        if (ownCount_[level] == 0) continue;
        segments[level] = std::max(std::ceil(along.length() * inverseCell_[level]), btScalar(1));
        const btVector3 extent = along / segments[level] + (aabbMax - aabbMin) + 2 * margin;
        cells += static_cast<btScalar>(cellCount(extent.absolute(), inverseCell_[level])) * segments[level];
    }
    if (!(cells <= static_cast<btScalar>(cellBudget(all_.size())))) {
        queryList(all_, test);
        return;
    }
    for (int level = 0; level < levels; ++level) {
        if (ownCount_[level] == 0) continue;
        const int count = static_cast<int>(segments[level]);
        Range last{};
        bool haveLast = false;
        for (int i = 0; i < count; ++i) {
            const btVector3 a = rayFrom + along * (btScalar(i) / btScalar(count));
            const btVector3 b =
                i + 1 == count ? rayTo : rayFrom + along * (btScalar(i + 1) / btScalar(count));
            btVector3 lo = a, hi = a;
            lo.setMin(b);
            hi.setMax(b);
            Range range;
            if (!cellsOf(lo + aabbMin - margin, hi + aabbMax + margin, level, range)) continue;
            queryCells(range, haveLast ? &last : nullptr, level, test);
            last = range;
            haveLast = true;
        }
    }
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    ++query_;
    auto test = [&](Proxy& q) {
        if (TestAabbAgainstAabb2(aabbMin, aabbMax, q.m_aabbMin, q.m_aabbMax)) callback.process(&q);
    };
    queryList(big_, test);
    queryList(moved_, test);
    const btVector3 margin(queryMargin, queryMargin, queryMargin);
    Range ranges[levels];
    std::size_t cells = 0;
    for (int level = 0; level < levels; ++level) {
        if (ownCount_[level] == 0) continue;
        if (!cellsOf(aabbMin - margin, aabbMax + margin, level, ranges[level])) {
            cells = ~std::size_t{0};
            break;
        }
        cells +=
            std::min(cellCount(aabbMax - aabbMin + 2 * margin, inverseCell_[level]), ~std::size_t{0} / 8);
    }
    if (cells > cellBudget(all_.size())) {
        queryList(all_, test);
        return;
    }
    for (int level = 0; level < levels; ++level)
        if (ownCount_[level] > 0) queryCells(ranges[level], nullptr, level, test);
}

// The bounds of every proxy (an empty box at the origin without any).
void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    if (all_.empty()) {
        aabbMin = aabbMax = btVector3(0, 0, 0);
        return;
    }
    aabbMin = all_.front()->m_aabbMin;
    aabbMax = all_.front()->m_aabbMax;
    for (const Proxy* p : all_) {
        aabbMin.setMin(p->m_aabbMin);
        aabbMax.setMax(p->m_aabbMax);
    }
}

}  // namespace croc::physics_detail
