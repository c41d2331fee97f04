#pragma once
// The physics module's script commands and expectations: rays, overlaps and
// sweeps against the scene's colliders, rigid-body velocities and impulses.

namespace croc {

class ScriptRunner;

void addPhysicsCommands(ScriptRunner& runner);

}  // namespace croc
