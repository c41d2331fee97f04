#pragma once
// CarGet: the race scene's set-up. When created it shows the player's car by
// `BusNumber`, puts all ten cars on the grid of `TrackNumber` (with that
// track's camera animation and waypoint set) and keeps a single rival on the
// one-versus-one levels. When started it shows the knockout objects and hides
// the finish lines as the mode wants, and 25 s later the start lines go.

#include <array>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class SceneObject;
}

namespace croc::game {

class CarGet : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> Jafreerson;
    croc::Handle<croc::SceneObject> Smithcoupe;
    croc::Handle<croc::SceneObject> Shubert;
    croc::Handle<croc::SceneObject> Mercedes;
    croc::Handle<croc::SceneObject> Lassiter;
    croc::Handle<croc::SceneObject> JafreersonAI;
    croc::Handle<croc::SceneObject> SmithcoupeAI;
    croc::Handle<croc::SceneObject> ShubertAI;
    croc::Handle<croc::SceneObject> MercedesAI;
    croc::Handle<croc::SceneObject> LassiterAI;
    croc::Handle<croc::SceneObject> WayPoint1;
    croc::Handle<croc::SceneObject> WayPoint2;
    croc::Handle<croc::SceneObject> WayPoint3;
    croc::Handle<croc::SceneObject> knockout;
    croc::Handle<croc::SceneObject> RccCamera;  // carries the Animator with "R1", "R2", "R3"
    croc::Handle<croc::SceneObject> StartLine1;
    croc::Handle<croc::SceneObject> StartLine2;
    croc::Handle<croc::SceneObject> StartLine3;
    croc::Handle<croc::SceneObject> EndLine1;
    croc::Handle<croc::SceneObject> EndLine2;
    croc::Handle<croc::SceneObject> EndLine3;

    static constexpr double startLineTime = 25;  // s the start lines stay

    // A track's grid: the heading of every car, the spot shared by the five player
    // models, and the rivals' spots in the order JafreersonAI to LassiterAI.
    struct Grid {
        float heading;  // degrees about y
        croc::Vec3 player;
        std::array<croc::Vec3, 5> rivals;
    };
    // The grid of track 1 to 3, or nullptr for any other track.
    static const Grid* gridOf(int track);

    static void describe(croc::TypeBuilder<CarGet>& t);

    void onCreated() override;
    void onStarted() override;

    void startLine();

  private:
    void showPlayerCar(int bus);
    void placeOnGrid(int track);
    void keepOneRival(int level);
};

}  // namespace croc::game
