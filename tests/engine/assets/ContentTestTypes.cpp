/*
 * Makes the test component and data types known to the content loader and gives the probe its
 * logging hooks. Each registration block ties a JSON key to a member, so a key in a test file must
 * match the string here exactly. When the scene manager calls a hook on a probe, the hook writes
 * its own name and the object's name to the log, where tests look for it.
 */
#include "tests/engine/assets/ContentTestTypes.h"

#include "engine/assets/DataAssetTypeBuilder.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"

namespace content_test {

void ContentProbe::Awake() { engine::Log::Info("Awake " + GetSceneObject()->name); }
void ContentProbe::OnDisable() { engine::Log::Info("OnDisable " + GetSceneObject()->name); }
// Reads the object's name, so the scene object must still be reachable while its components are
// being destroyed.
void ContentProbe::OnDestroy() { engine::Log::Info("OnDestroy " + GetSceneObject()->name); }

PELLAR_COMPONENT(ContentProbe) {
    t.Field("Count", &ContentProbe::Count);
    t.Field("Speed", &ContentProbe::Speed);
    t.Field("Label", &ContentProbe::Label);
    t.Field("Flag", &ContentProbe::Flag);
    t.Field("Offset", &ContentProbe::Offset);
    t.Field("Tint", &ContentProbe::Tint);
    t.Field("Mode", &ContentProbe::Mode);
    t.Field("Steps", &ContentProbe::Steps);
    t.Field("Target", &ContentProbe::Target);
    t.Field("Peer", &ContentProbe::Peer);
    t.Field("Marker", &ContentProbe::Marker);
    t.Field("Item", &ContentProbe::Item);
}

PELLAR_COMPONENT(ContentMarker) { t.Field("Id", &ContentMarker::Id); }

PELLAR_DATA_ASSET(TestRecord) {
    t.Field("Title", &TestRecord::Title);
    t.Field("Rank", &TestRecord::Rank);
    t.Field("Accent", &TestRecord::Accent);
    t.Field("Next", &TestRecord::Next);
    t.Field("Related", &TestRecord::Related);
}

PELLAR_DATA_ASSET(TestShelf) {
    t.Field("Label", &TestShelf::Label);
    t.Field("Records", &TestShelf::Records);
}

}  // namespace content_test
