#include "engine/scene/scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/scene/world.hpp"

namespace croc {

namespace {
// Game time is a sum of frame times; this keeps a call due at 2.0 from
// slipping a frame because 120 frames of 1/60 add up to 1.9999999.
constexpr double dueSlack = 1e-9;

constexpr double bucketsPerSecond = 64;  // a power of two: a due time's bucket is exact
constexpr std::size_t wheelSize = 4096;  // 64 s of buckets
constexpr std::size_t arity = 4;         // shallower than binary: fewer cache misses per push and pop
}  // namespace

std::int64_t Scheduler::bucketOf(double due) {
    // Far beyond any game's time (and NaN, and infinities) all land in the last bucket.
    constexpr double last = 1e15;
    const double scaled = due * bucketsPerSecond;
    if (!(scaled < last)) return static_cast<std::int64_t>(last);
    return static_cast<std::int64_t>(std::floor(std::max(scaled, -last)));
}

void Scheduler::heapPush(const Key& key) {
    far_.push_back(key);
    std::size_t i = far_.size() - 1;
    while (i > 0) {
        const std::size_t parent = (i - 1) / arity;
        if (!before(key, far_[parent])) break;
        far_[i] = far_[parent];
        i = parent;
    }
    far_[i] = key;
}

void Scheduler::heapPop() {
    const Key key = far_.back();
    far_.pop_back();
    const std::size_t n = far_.size();
    if (n == 0) return;
    std::size_t i = 0;
    for (;;) {
        const std::size_t first = i * arity + 1;
        if (first >= n) break;
        std::size_t best = first;
        for (std::size_t c = first + 1; c < first + arity && c < n; ++c)
            if (before(far_[c], far_[best])) best = c;
        if (!before(far_[best], key)) break;
        far_[i] = far_[best];
        i = best;
    }
    far_[i] = key;
}

void Scheduler::file(const Key& key) {
    const std::int64_t bucket = std::max(bucketOf(key.due), cursor_);
    if (bucket - cursor_ < static_cast<std::int64_t>(wheelSize)) {
        wheel_[static_cast<std::size_t>(bucket) % wheelSize].keys.push_back(key);
        ++inWheel_;
    } else {
        heapPush(key);
    }
}

void Scheduler::push(double due, Call call) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        calls_[slot] = std::move(call);
    } else {
        slot = static_cast<std::uint32_t>(calls_.size());
        calls_.push_back(std::move(call));
    }
    if (wheel_.empty()) wheel_.resize(wheelSize);
    const Key key{due, nextSeq_++, slot};
    if (inPass_) {
        arrivals_.push_back(key);
    } else {
        file(key);
    }
}

void Scheduler::schedule(Behaviour& owner, int operation, OpArg arg, double due, double interval) {
    push(due, {Handle<Behaviour>(&owner), owner.callEpoch(), operation, interval, std::move(arg)});
}

// Brings the keys appended to `bucket` since it was last in order into order with the rest.
void Scheduler::settle(Bucket& bucket) {
    auto& keys = bucket.keys;
    if (bucket.sortedEnd == keys.size()) return;
    const auto tail = keys.begin() + static_cast<std::ptrdiff_t>(bucket.sortedEnd);
    if (!std::is_sorted(tail, keys.end(), before)) std::sort(tail, keys.end(), before);
    const auto from = keys.begin() + static_cast<std::ptrdiff_t>(bucket.head);
    if (from != tail && before(*tail, *(tail - 1))) {
        merged_.clear();
        std::merge(from, tail, tail, keys.end(), std::back_inserter(merged_), before);
        std::copy(merged_.begin(), merged_.end(), from);
    }
    bucket.sortedEnd = keys.size();
}

// Moves the cursor on to `bucket` (the buckets passed are empty) and brings in range what was far.
void Scheduler::advanceTo(std::int64_t bucket) {
    cursor_ = bucket;
    while (!far_.empty() && bucketOf(far_.front().due) - cursor_ < static_cast<std::int64_t>(wheelSize)) {
        const Key key = far_.front();
        heapPop();
        file(key);
    }
    settle(wheel_[static_cast<std::size_t>(cursor_) % wheelSize]);
}

// Fires one key taken off its bucket; false when a clear during the call ended the pass.
bool Scheduler::fire(World& world, const Key& key, double now) {
    Call call = std::move(calls_[key.slot]);
    freeSlots_.push_back(key.slot);
    Behaviour* owner = call.owner.get();
    if (owner == nullptr || owner->callEpoch() != call.epoch) return true;  // destroyed or cancelled
    const std::uint64_t clears = clears_;
    if (call.interval >= 0) {
        // Re-armed before the call runs, so a cancel inside it drops the repeat too.
        const double next = std::max(key.due + call.interval, now);
        push(next, call);
    }
    world.callOperation(*owner, call.operation, call.arg);
    return clears == clears_;
}

void Scheduler::fileArrivals() {
    for (const Key& key : arrivals_)
        file(key);
    arrivals_.clear();
}

void Scheduler::runDue(World& world, double now) {
    if (wheel_.empty() || inPass_) return;
    const double limit = now + dueSlack;
    const std::int64_t last = bucketOf(limit);
    inPass_ = true;
    for (;;) {
        Bucket& bucket = wheel_[static_cast<std::size_t>(cursor_) % wheelSize];
        settle(bucket);
        while (bucket.head < bucket.keys.size() && bucket.keys[bucket.head].due <= limit) {
            const Key key = bucket.keys[bucket.head++];
            --inWheel_;
            if (!fire(world, key, now)) {
                inPass_ = false;
                fileArrivals();
                return;
            }
        }
        if (bucket.head == bucket.keys.size()) {
            bucket.keys.clear();
            bucket.head = 0;
            bucket.sortedEnd = 0;
        }
        if (cursor_ >= last) break;
        // Skip the empty stretch at once when the wheel holds nothing.
        std::int64_t next = cursor_ + 1;
        if (inWheel_ == 0) next = far_.empty() ? last : std::clamp(bucketOf(far_.front().due), next, last);
        advanceTo(next);
    }
    inPass_ = false;
    fileArrivals();
}

void Scheduler::armWait(Running& r, double now, double unscaledNow) {
    const SequenceWait& w = r.sequence.pendingWait();
    r.unscaled = w.unscaled;
    r.resumeAt = (w.unscaled ? unscaledNow : now) + w.seconds;
}

bool Scheduler::resume(World& world, Running& r) {
    Behaviour* owner = r.owner.get();
    if (owner == nullptr) return false;
    bool ok = world.guarded(*owner, r.name, [&] { r.sequence.resume(); });
    return ok && !r.sequence.done();
}

void Scheduler::startSequence(World& world, Behaviour& owner, Sequence sequence, std::string name) {
    auto running = std::make_unique<Running>(
        Running{Handle<Behaviour>(&owner), std::move(sequence), std::move(name), 0, false});
    if (!resume(world, *running)) return;
    armWait(*running, world.clock().time(), world.clock().unscaledTime());
    sequences_.push_back(std::move(running));
}

void Scheduler::runSequences(World& world, double now, double unscaledNow) {
    // Sequences started during this pass have run their first step already and wait for the next pass.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running& r = *sequences_[i];  // entries are heap-allocated, so this stays valid as the list grows
        if (r.stopped || r.owner.get() == nullptr) {
            r.stopped = true;
            continue;
        }
        if ((r.unscaled ? unscaledNow : now) + dueSlack < r.resumeAt) continue;
        if (resume(world, r)) {
            armWait(r, now, unscaledNow);
        } else {
            r.stopped = true;
        }
    }
    std::erase_if(sequences_, [](const std::unique_ptr<Running>& r) { return r->stopped; });
}

void Scheduler::stopSequences(const Behaviour& owner) {
    for (auto& r : sequences_)
        if (r->owner.get() == &owner) r->stopped = true;
}

void Scheduler::clear() {
    wheel_.clear();
    cursor_ = 0;
    inWheel_ = 0;
    far_.clear();
    arrivals_.clear();
    calls_.clear();
    freeSlots_.clear();
    sequences_.clear();
    ++clears_;
}

}  // namespace croc
