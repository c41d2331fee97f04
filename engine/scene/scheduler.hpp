#pragma once
// Delayed calls and timed sequences.
//
// A delayed call names one of its behaviour's registered operations, resolved
// to an index when it is scheduled, so firing it costs no string lookup. Calls
// fire in due order, ties in scheduling order. They wait as small keys (due
// time, scheduling number, slot) in a timing wheel: one bucket per 1/64 s of
// game time over the next 64 s, plus a 4-ary heap for calls due further out
// that moves them into the wheel as their bucket comes in range. Scheduling
// appends to a bucket; a bucket is sorted once, when the pass of delayed calls
// reaches it, and fired from its front, so a call's life costs O(1) memory
// moves whatever number are pending. The rest of a call waits in a pool slot
// that never moves. A call due in or before the bucket being fired (a short or
// negative delay) is appended to it too; the next pass sorts what was appended
// and merges it with the rest, so order holds and a burst of them costs no
// more than sorting it.
//
// Cancelling all of a behaviour's calls bumps the behaviour's call epoch; stale
// entries are dropped when they come due, so a cancel is O(1). An entry whose
// behaviour is destroyed reads its handle as missing and is dropped the same
// way. A pass only fires entries scheduled before it began: what a call
// schedules (a repeat's next run included) is held aside and filed after the
// pass, so a call that schedules itself with delay 0 runs at the next pass, not
// in a loop.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/handle.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/time/sequence.hpp"

namespace croc {

class Behaviour;
class World;

class Scheduler {
  public:
    void schedule(Behaviour& owner, int operation, OpArg arg, double due, double interval = -1);
    void runDue(World& world, double now);
    std::size_t pendingCalls() const { return inWheel_ + far_.size() + arrivals_.size(); }

    void startSequence(World& world, Behaviour& owner, Sequence sequence, std::string name);
    void runSequences(World& world, double now, double unscaledNow);
    void stopSequences(const Behaviour& owner);
    std::size_t runningSequences() const { return sequences_.size(); }

    void clear();

  private:
    struct Call {
        Handle<Behaviour> owner;
        std::uint32_t epoch;
        int operation;
        double interval;  // < 0: once
        OpArg arg;
    };
    struct Key {
        double due;
        std::uint64_t seq;  // scheduling order, for ties
        std::uint32_t slot;
    };
    struct Bucket {
        std::vector<Key> keys;
        std::size_t head = 0;       // keys before it have fired
        std::size_t sortedEnd = 0;  // keys from head to here are in order; later ones were appended
    };
    struct Running {
        Handle<Behaviour> owner;
        Sequence sequence;
        std::string name;
        double resumeAt;
        bool unscaled;
        bool stopped = false;
    };
    static bool before(const Key& a, const Key& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; }
    static std::int64_t bucketOf(double due);

    void push(double due, Call call);
    void file(const Key& key);
    void heapPush(const Key& key);
    void heapPop();
    void advanceTo(std::int64_t bucket);
    void settle(Bucket& bucket);
    bool fire(World& world, const Key& key, double now);
    void fileArrivals();
    void armWait(Running& r, double now, double unscaledNow);
    bool resume(World& world, Running& r);

    std::vector<Bucket> wheel_;  // bucket b in wheel_[b % size]
    std::int64_t cursor_ = 0;    // the bucket being fired; the wheel holds cursor_ .. cursor_ + size - 1
    std::size_t inWheel_ = 0;    // keys in the wheel's buckets, fired ones excluded
    std::vector<Key> far_;       // 4-ary heap of keys beyond the wheel
    std::vector<Key> arrivals_;  // scheduled during a pass, filed after it
    std::vector<Key> merged_;    // scratch for settle()
    bool inPass_ = false;
    std::uint64_t clears_ = 0;  // a clear during a pass ends it
    std::vector<Call> calls_;   // by slot
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t nextSeq_ = 0;
    std::vector<std::unique_ptr<Running>> sequences_;
};

}  // namespace croc
