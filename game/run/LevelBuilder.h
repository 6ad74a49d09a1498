#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/Prefab.h"
#include "platform/spline/Spline.h"

namespace rd {
class AudioSource;
class Slider;
} // namespace rd

#include <string>
#include <vector>

// Builds a level from its compact file under assets/levels/ (LevelPlan.h; the format is in
// assets/levels/README.md): the main line laid piece by piece with the track-side volumes at
// their distances, the branches on their junctions, the rival's parallel line and the crossing
// lines with the scene's trains put on them. Everything is created under this component's object
// when the level object is first switched on (so that the level's tracks exist before the run
// hands the first one to the train), or when Build is called; a bad file leaves nothing built and
// writes one error line naming the file, the place in it and the reason.
class LevelBuilder : public rd::Component {
public:
    std::string levelFile; // relative to the game's assets folder, e.g. "levels/career-01.json"

    // Scene objects that the built volumes work with; the same for every level of a scene.
    rd::Ref<rd::GameObject> chaseCamera;   // moved by the camera volumes (carries SmoothFollow)
    rd::Asset<rd::Prefab> hurdleButton;    // the button copied for every hurdle (a template)
    rd::Ref<rd::GameObject> hurdleButtons; // where the copies go, named Hurdle<distance>
    rd::Ref<rd::GameObject> throttle;      // hidden in swap zones (carries the throttle Slider)
    rd::Ref<rd::GameObject> swapSlider;    // shown in swap zones in the throttle's place
    rd::Ref<rd::Slider> turnSlider;        // the junction lever
    rd::Ref<rd::AudioSource> changeSound;  // played by the train-change volumes
    // The scenery templates, named env_<environment>: the level file's environment chooses the
    // one that the level object's SpawnEnv copies.
    std::vector<rd::Asset<rd::Prefab>> environments;

    // Filled from the file once built.
    std::string missionText;
    float time = 0;
    std::string environment;
    // Entry 0: the main line; then the branches, the rival's line and the crossing lines.
    std::vector<rd::Ref<rd::Spline>> splines;

    void awake() override;
    void start() override;
    // Builds the level named by levelFile, replacing what an earlier build made. A file that
    // cannot be used leaves nothing built (see built()) and writes its error line.
    void Build();
    bool built() const { return built_.get() != nullptr; }
    // What `raildrive validate` reports: a missing or unusable level file.
    static void findProblems(const LevelBuilder& builder, std::vector<std::string>& problems);

private:
    friend class LevelAssembly;
    bool buildFrom(const std::string& file);
    void clearBuilt();
    void chooseScenery();
    std::string levelPath() const;

    rd::Ref<rd::GameObject> built_;
};
