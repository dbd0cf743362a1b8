#pragma once

namespace engine { class SceneObject; }

namespace app {

// Builds the box mesh of one brick of a destructible wall while the wall is authored: x spans the
// length, y the width, z the height, centred on the object; four vertices per face so each face has its
// own normal and a whole brick picture.
class DWGCreateBrick {
public:
    static void CreateBrick(engine::SceneObject* newPiece, float length, float width, float height);
};

}  // namespace app
