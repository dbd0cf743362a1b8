// Loading scenes in place of others, additively and asynchronously, unloading, and names that
// name no scene, with scenes from a content build list.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/engine/assets/ContentTestTypes.h"

using namespace engine;
using content_test::ContentProbe;

namespace {

// Asks for an additive load from inside a frame, as scene code does.
class LoadAsker : public Behaviour {
public:
    // Kept so that the load is asked for once and the test can follow it after the frame.
    std::shared_ptr<AsyncOperation> op;
    // Starts as true so that the test's check for false passes only if LateUpdate really ran and
    // saw the load unfinished.
    bool doneInSameFrame = true;
    void Update() override {
        if (!op) op = SceneManager::Current()->LoadSceneAsync(2);
    }
    void LateUpdate() override {
        if (op && !op->IsDone()) doneInSameFrame = false;
    }
};

// Keeps its object across scene loads from Awake, as the bridge and the ad manager do.
class Survivor : public Behaviour {
public:
    // Awake runs while the scene is still being loaded, so the object leaves the scene's roots in
    // the middle of that work.
    void Awake() override { SceneManager::Current()->DontDestroyOnLoad(GetSceneObject()); }
};

// Gives each test a content build of three scenes, with Start already loaded and one frame run.
// The order of the build list sets the indexes the tests use: Start is 0, Second is 1 and Extra is
// 2.
class SceneLoading : public testing_support::ContentFixture {
protected:
    SceneLoading() {
        // Target names an object by its path, and loading must turn that path into a reference to
        // the child Hand. The first test checks that the reference outlives a scene change.
        Write("scenes/Start.json", R"({"objects": [
          {"name": "Keeper", "components": [{"type": "ContentProbe", "fields": {"Target": "Keeper/Hand"}}],
           "children": [{"name": "Hand"}]},
          {"name": "Temp", "components": [{"type": "ContentProbe"}]}]})");
        Write("scenes/Second.json", R"({"objects": [{"name": "Arrival", "components": [{"type": "ContentProbe"}]}]})");
        // Extra repeats the name Temp on an inactive object, so that a search with both scenes
        // loaded has two candidates to choose from.
        Write("scenes/Extra.json", R"({"objects": [{"name": "Addon", "components": [{"type": "ContentProbe"}]},
                                                   {"name": "Temp", "active": false}]})");
        Build(R"(["scenes/Start.json", "scenes/Second.json", "scenes/Extra.json"])");
        // LoadSceneNow loads at once, without waiting for a frame. The check is an EXPECT because
        // the fatal ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(Scenes().LoadSceneNow(0));
        engine.Frames(1);
    }
    // Gives an empty string when no scene is active, so a comparison fails with a readable message
    // instead of following a null pointer.
    std::string ActiveName() { return Scenes().GetActiveScene() ? Scenes().GetActiveScene()->Name() : ""; }
    // Names of the loaded scenes in load order.
    std::string Loaded() {
        std::string s;
        for (int i = 0; i < Scenes().SceneCount(); ++i) s += (s.empty() ? "" : ",") + Scenes().GetSceneAt(i)->Name();
        return s;
    }
};

TEST_F(SceneLoading, SingleLoadReplacesScenesAtFrameEndAndKeepsSurvivors) {
    SceneObject* keeper = Scenes().FindObject("Keeper");
    ASSERT_NE(keeper, nullptr);
    // A Ref gives null once its object is destroyed, so it can be asked after the load, when a
    // plain pointer could be left dangling.
    Ref<SceneObject> keeperRef = keeper;
    Ref<SceneObject> tempRef = Scenes().FindObject("Temp");
    // This moves Keeper to the scene for survivors at once, before the load is asked for, so the
    // load no longer finds it among the objects of Start.
    Scenes().DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper->GetScene(), Scenes().DontDestroyOnLoadScene());

    ASSERT_TRUE(Scenes().LoadScene("Second"));
    // Nothing changes until the end of the frame.
    EXPECT_EQ(ActiveName(), "Start");
    EXPECT_NE(tempRef.Get(), nullptr);
    engine.Frames(1);

    EXPECT_EQ(ActiveName(), "Second");
    // Keeper is still alive in the survivors' scene, yet that scene is not counted among the
    // loaded ones.
    EXPECT_EQ(Loaded(), "Second");
    EXPECT_EQ(tempRef.Get(), nullptr);
    EXPECT_EQ(engine.Log().Count("OnDisable Temp"), 1);
    EXPECT_EQ(engine.Log().Count("OnDestroy Temp"), 1);
    EXPECT_EQ(engine.Log().Count("Awake Arrival"), 1);
    // The survivor stays whole: same object, its children, its references, no teardown calls.
    ASSERT_EQ(keeperRef.Get(), keeper);
    EXPECT_EQ(Scenes().FindObjectByPath("Keeper/Hand"), keeper->Children()[0].get());
    EXPECT_EQ(keeper->GetComponent<ContentProbe>()->Target.Get(), keeper->Children()[0].get());
    EXPECT_EQ(engine.Log().Count("OnDestroy Keeper"), 0);
    EXPECT_EQ(engine.Log().Count("OnDisable Keeper"), 0);
    EXPECT_TRUE(keeper->ActiveInHierarchy());
    EXPECT_EQ(Scenes().FindObject("Arrival")->GetScene(), Scenes().GetActiveScene());

    // By build index too, and the same scene again gives fresh objects.
    Ref<SceneObject> arrival = Scenes().FindObject("Arrival");
    ASSERT_TRUE(Scenes().LoadScene(1));
    engine.Frames(1);
    EXPECT_EQ(arrival.Get(), nullptr);
    EXPECT_NE(Scenes().FindObject("Arrival"), nullptr);
    // The log was not cleared since the first load, so the count of 2 is one Awake for each of the
    // two loads of Second.
    EXPECT_EQ(engine.Log().Count("Awake Arrival"), 2);
    EXPECT_EQ(keeperRef.Get(), keeper);
}

// Registers the type so that a scene file can name it in "type"; the body is empty because no
// field is read from the file. LoadAsker and SingleLoadAsker are added from code only and go
// without this.
PELLAR_COMPONENT(Survivor) {}

// A and B both leave the scene from their own Awake. If the loader walked a list of roots that
// shrank under it, the departure of A would move B into the place just visited and B would be
// skipped.
TEST_F(SceneLoading, ARootThatLeavesItsSceneWhileWakingDoesNotKeepTheNextOneAsleep) {
    Write("scenes/Survivors.json", R"({"objects": [{"name": "A", "components": [{"type": "Survivor"}]},
                                                  {"name": "B", "components": [{"type": "Survivor"}]},
                                                  {"name": "C", "components": [{"type": "ContentProbe"}]}]})");
    // The new list has one entry, so index 0 now means Survivors and no longer Start.
    Build(R"(["scenes/Survivors.json"])");
    ASSERT_TRUE(Scenes().LoadSceneNow(0));
    engine.Frames(1);
    for (const char* name : {"A", "B", "C"}) {
        SceneObject* o = Scenes().FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        // Asking for the base type Component finds the Survivor on A and B and the ContentProbe on
        // C, so one check serves all three.
        EXPECT_TRUE(o->GetComponent<Component>()->HasStarted()) << name;
    }
    // B can be in this scene only if its Awake ran, which shows that it was not skipped after A
    // left.
    EXPECT_EQ(Scenes().FindObject("B")->GetScene(), Scenes().DontDestroyOnLoadScene());
}

// Records the frame of its first Start, Update and camera pass, as a wallpaper's window and camera do.
class FirstFrameProbe : public Behaviour {
public:
    // Static, so a test can read the numbers without finding the probe, and they outlast its
    // scene. That also means a test has to set them back to -1, which stands for "has not
    // happened", before each load it measures.
    static inline long startFrame = -1, updateFrame = -1, preRenderFrame = -1;
    void Start() override { startFrame = Time::FrameCount(); }
    void Update() override {
        if (updateFrame < 0) updateFrame = Time::FrameCount();
    }
    void OnPreRender() override {
        if (preRenderFrame < 0) preRenderFrame = Time::FrameCount();
    }
};
PELLAR_COMPONENT(FirstFrameProbe) {}

// Asks for a single load from inside a frame.
class SingleLoadAsker : public Behaviour {
public:
    bool asked = false;
    void Update() override {
        // The result is stored as the flag, so a refused load would be asked for again in the next
        // Update.
        if (!asked) asked = SceneManager::Current()->LoadScene("Probed");
    }
};

// A load asked for between frames (as the host's and the Android side's messages arrive) is in place
// when the next frame begins, so that frame starts, updates and draws the new scene; asked for during
// a frame, it still waits for that frame's end.
TEST_F(SceneLoading, ALoadAskedForBetweenFramesHasItsFirstFrameInTheNextOne) {
    Write("scenes/Probed.json", R"({"objects": [{"name": "Window", "components": [{"type": "FirstFrameProbe"}]}]})");
    Build(R"(["scenes/Start.json", "scenes/Probed.json"])");
    FirstFrameProbe::startFrame = FirstFrameProbe::updateFrame = FirstFrameProbe::preRenderFrame = -1;
    ASSERT_TRUE(Scenes().LoadScene("Probed"));
    EXPECT_EQ(ActiveName(), "Start");
    engine.Frames(1);
    // Read after the frame has run, so this is the number of the frame just finished, the one in
    // which the probe should have done everything.
    const long frame = Time::FrameCount();
    EXPECT_EQ(ActiveName(), "Probed");
    EXPECT_EQ(FirstFrameProbe::startFrame, frame);
    EXPECT_EQ(FirstFrameProbe::updateFrame, frame);
    EXPECT_EQ(FirstFrameProbe::preRenderFrame, frame);

    // Goes back to Start so that Keeper exists again and can carry the component that asks from
    // inside a frame.
    ASSERT_TRUE(Scenes().LoadScene(0));
    engine.Frames(1);
    ASSERT_EQ(ActiveName(), "Start");
    FirstFrameProbe::startFrame = FirstFrameProbe::updateFrame = FirstFrameProbe::preRenderFrame = -1;
    Scenes().FindObject("Keeper")->AddComponent<SingleLoadAsker>();
    // Update asks for the load and the swap follows at the end of this same frame, so the scene is
    // already active although none of its objects has started.
    engine.Frames(1);
    EXPECT_EQ(ActiveName(), "Probed");
    EXPECT_EQ(FirstFrameProbe::startFrame, -1) << "loaded at the frame's end, it starts in the next one";
    engine.Frames(1);
    EXPECT_EQ(FirstFrameProbe::startFrame, Time::FrameCount());
}

TEST_F(SceneLoading, AdditiveLoadCompletesOnALaterFrameThenUnloads) {
    std::shared_ptr<AsyncOperation> op = Scenes().LoadSceneAsync(2);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    // A scene has no entry under its build index until it is loaded, so null here shows that the
    // request alone added nothing.
    EXPECT_EQ(Scenes().GetSceneByBuildIndex(2), nullptr);
    engine.Frames(1);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);

    // Both loaded; the first stays active; objects of either are found, active ones first.
    EXPECT_EQ(Loaded(), "Start,Extra");
    EXPECT_EQ(ActiveName(), "Start");
    Scene* extra = Scenes().GetSceneByBuildIndex(2);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->Name(), "Extra");
    SceneObject* addon = Scenes().FindObject("Addon");
    ASSERT_NE(addon, nullptr);
    EXPECT_EQ(addon->GetScene(), extra);
    EXPECT_EQ(engine.Log().Count("Awake Addon"), 1);
    EXPECT_TRUE(Scenes().FindObject("Temp")->ActiveInHierarchy());
    EXPECT_EQ(Scenes().FindObject("Temp")->GetScene(), Scenes().GetSceneByName("Start"));

    // Extra is made active first so that the unload below takes away the active scene and the
    // manager has to pick another.
    ASSERT_TRUE(Scenes().SetActiveScene(extra));
    EXPECT_EQ(ActiveName(), "Extra");

    Ref<SceneObject> addonRef = addon;
    std::shared_ptr<AsyncOperation> unload = Scenes().UnloadSceneAsync(2);
    ASSERT_NE(unload, nullptr);
    EXPECT_FALSE(unload->IsDone());
    // An unload waits for the frame as a load does, so the objects can still be used until then.
    EXPECT_NE(addonRef.Get(), nullptr);
    engine.Frames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(addonRef.Get(), nullptr);
    EXPECT_EQ(engine.Log().Count("OnDestroy Addon"), 1);
    EXPECT_EQ(Loaded(), "Start");
    EXPECT_EQ(Scenes().GetSceneByBuildIndex(2), nullptr);
    // The active scene went with it: another loaded one takes its place.
    EXPECT_EQ(ActiveName(), "Start");
    EXPECT_NE(Scenes().FindObject("Keeper"), nullptr);
}

// Asked for between frames, an additive load is done after one frame; asked for from Update it is
// still pending when that frame is over and needs the next one. This differs from a single load,
// which is in place at the end of the frame that asked.
TEST_F(SceneLoading, AnAdditiveLoadAskedForDuringAFrameCompletesOnALaterOne) {
    auto* asker = Scenes().FindObject("Temp")->AddComponent<LoadAsker>();
    engine.Frames(1);
    ASSERT_NE(asker->op, nullptr);
    EXPECT_FALSE(asker->doneInSameFrame);
    EXPECT_FALSE(asker->op->IsDone());
    EXPECT_EQ(Scenes().FindObject("Addon"), nullptr);
    engine.Frames(1);
    EXPECT_TRUE(asker->op->IsDone());
    EXPECT_NE(Scenes().FindObject("Addon"), nullptr);
}

TEST_F(SceneLoading, AnAdditiveLoadNotAllowedToActivateWaitsAtNinetyPercent) {
    std::shared_ptr<AsyncOperation> op = Scenes().LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    // Has to be set before the next frame, because one frame is enough to finish a load that may
    // activate.
    op->allowSceneActivation = false;
    engine.Frames(3);
    EXPECT_FALSE(op->IsDone());
    // Progress stops at 0.9 however many frames pass, so code that waits for 1.0 before allowing
    // activation would wait for ever.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(Scenes().FindObject("Arrival"), nullptr);
    op->allowSceneActivation = true;
    engine.Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(Scenes().FindObject("Arrival"), nullptr);
    EXPECT_EQ(Loaded(), "Start,Second");
}

TEST_F(SceneLoading, NamesAndIndexesOfNoBuiltSceneAreLoggedAndChangeNothing) {
    struct Case {
        const char* what;
        // Brings every request down to one bool: the asynchronous calls compare their operation
        // with null, so false means refused in each case.
        std::function<bool(SceneManager&)> ask;
        const char* log;
    } cases[] = {
        {"unknown name", [](SceneManager& s) { return s.LoadScene("Nowhere"); }, "LoadScene: \"Nowhere\" is not a scene of the build list"},
        {"empty name", [](SceneManager& s) { return s.LoadScene(""); }, "LoadScene: \"\" is not a scene of the build list"},
        {"name with extension of no scene", [](SceneManager& s) { return s.LoadScene("scenes/Nowhere.json"); }, "\"scenes/Nowhere.json\" is not a scene"},
        {"index past the end", [](SceneManager& s) { return s.LoadScene(3); }, "LoadScene: no scene with build index 3"},
        {"negative index", [](SceneManager& s) { return s.LoadScene(-1); }, "LoadScene: no scene with build index -1"},
        {"async past the end", [](SceneManager& s) { return s.LoadSceneAsync(9) != nullptr; }, "LoadSceneAsync: no scene with build index 9"},
        {"unload of a scene not loaded", [](SceneManager& s) { return s.UnloadSceneAsync(1) != nullptr; }, "UnloadSceneAsync: no loaded scene has build index 1"},
        {"unload of no scene", [](SceneManager& s) { return s.UnloadSceneAsync(-4) != nullptr; }, "UnloadSceneAsync: no loaded scene has build index -4"},
    };
    Ref<SceneObject> temp = Scenes().FindObject("Temp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a message or an OnDestroy left by an earlier case cannot
        // decide this one.
        engine.Log().Clear();
        EXPECT_FALSE(c.ask(Scenes()));
        // Two frames give a request that was queued in spite of the refusal time to take effect
        // and be noticed.
        engine.Frames(2);
        EXPECT_TRUE(engine.Log().Contains(c.log)) << Logs();
        EXPECT_EQ(Loaded(), "Start");
        EXPECT_EQ(ActiveName(), "Start");
        EXPECT_NE(temp.Get(), nullptr);
        EXPECT_EQ(engine.Log().Count("OnDestroy"), 0);
    }
    // A scene is found by its name or any tail of its path.
    EXPECT_TRUE(Scenes().LoadScene("scenes/Second.json"));
    engine.Frames(1);
    EXPECT_EQ(ActiveName(), "Second");
}

}  // namespace
