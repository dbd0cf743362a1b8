#pragma once

namespace engine {
class Scene;
}

namespace app {

// The person's parallax strength for a running wallpaper (0 = still, 1 = as the scene was authored),
// handed to every device-motion component of the scene: the eye movers and the rotators. A settings
// screen or the wallpaper service calls it after the scene has loaded and whenever the choice
// changes. Main thread only.
class ParallaxStrength {
public:
    // Returns how many components took it.
    static int Apply(engine::Scene& scene, float scale);
};

}  // namespace app
