#pragma once
// Delayed calls and timed sequences.
//
// A delayed call names one of its behaviour's registered operations, resolved
// to an index when it is scheduled, so firing it costs no string lookup. Calls
// wait in a 4-ary heap of small keys (due time, slot) ordered by due time and
// then scheduling order, so calls fire in due order with ties in scheduling
// order; the rest of a call waits in a pool slot that never moves. Cancelling
// all of a behaviour's calls bumps the behaviour's call epoch; stale entries
// are dropped when they reach the top, so a cancel is O(1). An entry whose
// behaviour is destroyed reads its handle as missing and is dropped the same
// way. A pass only fires entries scheduled before it began, so a call that
// schedules itself with delay 0 runs at the next pass, not in a loop.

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
    std::size_t pendingCalls() const { return heap_.size(); }

    void startSequence(World& world, Behaviour& owner, Sequence sequence, std::string name);
    void runSequences(World& world, double now, double unscaledNow);
    void stopSequences(const Behaviour& owner);
    std::size_t runningSequences() const { return sequences_.size(); }

    void clear();

  private:
    struct Call {
        std::uint64_t seq;
        Handle<Behaviour> owner;
        std::uint32_t epoch;
        int operation;
        double interval;  // < 0: once
        OpArg arg;
    };
    struct Key {
        double due;
        std::uint32_t slot;
    };
    struct Running {
        Handle<Behaviour> owner;
        Sequence sequence;
        std::string name;
        double resumeAt;
        bool unscaled;
        bool stopped = false;
    };
    void push(double due, Call call);
    void popTop();
    bool before(const Key& a, const Key& b) const {
        return a.due != b.due ? a.due < b.due : calls_[a.slot].seq < calls_[b.slot].seq;
    }
    void siftUp(std::size_t i);
    void siftDown(std::size_t i);
    void armWait(Running& r, double now, double unscaledNow);
    bool resume(World& world, Running& r);

    std::vector<Key> heap_;
    std::vector<Call> calls_;  // by slot
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t nextSeq_ = 0;
    std::vector<std::unique_ptr<Running>> sequences_;
};

}  // namespace croc
