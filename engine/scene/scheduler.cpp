#include "engine/scene/scheduler.hpp"

#include <algorithm>

#include "engine/scene/world.hpp"

namespace croc {

namespace {
// Game time is a sum of frame times; this keeps a call due at 2.0 from
// slipping a frame because 120 frames of 1/60 add up to 1.9999999.
constexpr double dueSlack = 1e-9;
}  // namespace

constexpr std::size_t arity = 4;  // shallower than binary: fewer cache misses per push and pop

void Scheduler::siftUp(std::size_t i) {
    Key key = heap_[i];
    while (i > 0) {
        std::size_t parent = (i - 1) / arity;
        if (!before(key, heap_[parent])) break;
        heap_[i] = heap_[parent];
        i = parent;
    }
    heap_[i] = key;
}

void Scheduler::siftDown(std::size_t i) {
    const std::size_t n = heap_.size();
    Key key = heap_[i];
    for (;;) {
        std::size_t first = i * arity + 1;
        if (first >= n) break;
        std::size_t best = first;
        for (std::size_t c = first + 1; c < first + arity && c < n; ++c)
            if (before(heap_[c], heap_[best])) best = c;
        if (!before(heap_[best], key)) break;
        heap_[i] = heap_[best];
        i = best;
    }
    heap_[i] = key;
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
    heap_.push_back({due, slot});
    siftUp(heap_.size() - 1);
}

void Scheduler::popTop() {
    freeSlots_.push_back(heap_.front().slot);
    heap_.front() = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) siftDown(0);
}

void Scheduler::schedule(Behaviour& owner, int operation, OpArg arg, double due, double interval) {
    push(due,
         {nextSeq_++, Handle<Behaviour>(&owner), owner.callEpoch(), operation, interval, std::move(arg)});
}

void Scheduler::runDue(World& world, double now) {
    const std::uint64_t passStart = nextSeq_;
    while (!heap_.empty() && heap_.front().due <= now + dueSlack &&
           calls_[heap_.front().slot].seq < passStart) {
        const double due = heap_.front().due;
        Call call = std::move(calls_[heap_.front().slot]);
        popTop();
        Behaviour* owner = call.owner.get();
        if (owner == nullptr || owner->callEpoch() != call.epoch) continue;  // destroyed or cancelled
        if (call.interval >= 0) {
            // Re-armed before the call runs, so a cancel inside it drops the repeat too.
            Call again = call;
            again.seq = nextSeq_++;
            push(std::max(due + call.interval, now), std::move(again));
        }
        world.callOperation(*owner, call.operation, call.arg);
    }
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
    heap_.clear();
    calls_.clear();
    freeSlots_.clear();
    sequences_.clear();
}

}  // namespace croc
