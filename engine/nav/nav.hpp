#pragma once
// The navigation module: NavAgent components and the Navigation system that
// moves every live agent once a frame, on scaled game time.

#include "engine/nav/nav_agent.hpp"
#include "engine/scene/live_list.hpp"
#include "engine/scene/system.hpp"

namespace croc {

class TypeRegistry;
class World;

class Navigation : public System {
  public:
    void add(NavAgent& agent) { agents_.add(agent); }
    void frame(double scaledDt) override;

  private:
    LiveList<NavAgent> agents_;
};

// Both are safe to call twice.
void registerNavTypes(TypeRegistry& registry);
void installNav(World& world);

}  // namespace croc
