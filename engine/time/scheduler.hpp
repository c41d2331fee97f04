#pragma once
// Delayed calls and timed sequences.
//
// A delayed call names one of its behaviour's registered operations, resolved
// to an index when it is scheduled, so firing it costs no string lookup. Calls
// wait in a binary heap ordered by (due time, scheduling order): firing in due
// order with ties in scheduling order falls out of the ordering. Cancelling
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
        double due;
        std::uint64_t seq;
        Handle<Behaviour> owner;
        std::uint32_t epoch;
        int operation;
        double interval;  // < 0: once
        OpArg arg;
    };
    struct Later {
        bool operator()(const Call& a, const Call& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct Running {
        Handle<Behaviour> owner;
        Sequence sequence;
        std::string name;
        double resumeAt;
        bool unscaled;
        bool stopped = false;
    };
    void push(Call call);
    void armWait(Running& r, double now, double unscaledNow);
    bool resume(World& world, Running& r);

    std::vector<Call> heap_;
    std::uint64_t nextSeq_ = 0;
    std::vector<std::unique_ptr<Running>> sequences_;
};

}  // namespace croc
