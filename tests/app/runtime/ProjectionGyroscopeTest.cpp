/*
 * Drives two motion components with scripted gyroscope, accelerometer and touch input and compares
 * the result with figures worked out by hand. ProjectionGyroscope turns accumulated input angles
 * into an eye position, GyroscopeRotation turns them into an object's pitch and yaw. In both,
 * input moves a clamped target, the current angles follow it at a limited speed, and two seconds
 * without activity send the target back to zero. Sensors have to be set before the first Step,
 * because the input source is chosen there and then kept.
 */
#include "app/runtime/ProjectionGyroscope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/runtime/GyroEnable.h"
#include "app/runtime/GyroscopeRotation.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "tests/app/runtime/RuntimeFixture.h"

using app::GyroscopeRotation;
using app::ProjectionGyroscope;
using app::RotationAxis;
using engine::Vector2;
using engine::Vector3;
using runtimetest::kFrame;
using runtimetest::Near;

namespace {

constexpr float kRadToDeg = 57.29578f;
// A gyroscope rate (rad/s) that turns by `degrees` in one 1/60 s frame.
float RateForDegreesPerFrame(float degrees) { return degrees / kRadToDeg / kFrame; }

// Holds the newest eye and turner for the helper methods. Tests that loop destroy the object and
// make another, so the pointers must not be used between those two steps.
class MotionTest : public runtimetest::RuntimeFixture {
protected:
    // The eye sits under a rig, as in the wallpaper scenes: its local position is what moves.
    ProjectionGyroscope* MakeEye() {
        engine::SceneObject* rig = Make("Rig");
        rig->GetTransform().SetPosition(Vector3(0, 0, -3));
        eye = Make("Eye", rig);
        return eye->AddComponent<ProjectionGyroscope>();
    }
    GyroscopeRotation* MakeTurner() {
        turner = Make("Model");
        return turner->AddComponent<GyroscopeRotation>();
    }
    Vector3 EyePosition() const { return eye->GetTransform().LocalPosition(); }
    Vector3 Euler() const {
        // Folds angles above 180 into the negative half, so a pitch of -30 compares as -30 and not
        // as 330.
        Vector3 e = turner->GetTransform().EulerAngles();
        for (int i = 0; i < 3; ++i)
            if (e[i] > 180.0f) e[i] -= 360.0f;
        return e;
    }
    engine::SceneObject* eye = nullptr;
    engine::SceneObject* turner = nullptr;
};

// ---- source choice, shared by both motion components ----

struct SourceCase {
    // What the device offers, and the log line expected for it. The gyroscope wins when both are
    // present, and touch is left when neither is.
    bool gyro, accel;
    const char* line;
};

class SourceChoiceTest : public MotionTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceChoiceTest, ChosenBeforeTheFirstFrameAndLogged) {
    const SourceCase& c = GetParam();
    input.SetSensors(c.gyro, c.accel);
    ProjectionGyroscope* parallax = MakeEye();
    MakeTurner();
    Step();  // both start before this frame's input is taken
    // Two matches, one from the eye component and one from the turner.
    EXPECT_EQ(log.Count(c.line), 2) << c.line;
    EXPECT_EQ(parallax->GyroEnabled(), c.gyro);
    EXPECT_EQ(parallax->AccelerometerEnabled(), !c.gyro && c.accel);
    EXPECT_EQ(engine::Input::Gyro().Enabled(), c.gyro);
    // The choice is not revisited when the device changes later.
    input.SetSensors(!c.gyro, !c.accel);
    Step(3);
    EXPECT_EQ(parallax->GyroEnabled(), c.gyro);
    // The three possible messages all begin with this word, so a count still at 2 shows that
    // neither component chose again after the sensors were flipped.
    EXPECT_EQ(log.Count("Gyroscope"), 2);
}

INSTANTIATE_TEST_SUITE_P(Motion, SourceChoiceTest,
                         ::testing::Values(SourceCase{true, true, "Gyroscope enabled."},
                                           SourceCase{true, false, "Gyroscope enabled."},
                                           SourceCase{false, true, "Gyroscope not found. Falling back to accelerometer."},
                                           SourceCase{false, false, "Gyroscope/Accelerometer not available. Falling back to touch input."}));

// ---- ProjectionGyroscope ----

TEST_F(MotionTest, GyroTurnAccumulatesToTheClampAndPullsTheEyeBack) {
    input.SetSensors(true, false);
    ProjectionGyroscope* g = MakeEye();
    input.SetGyro(Vector3(0.5f, 0, 0));
    const float perFrame = 0.5f * kFrame * kRadToDeg;  // 0.477, above the 0.1 threshold
    ASSERT_NEAR(perFrame, 0.477f, 1e-3f);

    Step();
    EXPECT_NEAR(g->TargetAngles().x, perFrame, 1e-5f);
    EXPECT_NEAR(g->CurrentAngles().x, perFrame, 1e-5f);  // 100 deg/s allows 1.667 a frame
    // The input range of -45 to 45 maps linearly onto offsets of -30 to 30: 0.477 gives 45.477 *
    // 60 / 90 - 30 = 0.318. The distance grows with the offset, from -80 at the centre to -110 at
    // 30, so z is about -80.318 here.
    const float camX = (perFrame + 45) * 60 / 90 - 30;
    EXPECT_TRUE(Near(EyePosition(), Vector3(camX, 0, -80 + camX / 30 * -30)));

    Step(9);
    EXPECT_NEAR(g->TargetAngles().x, 10 * perFrame, 1e-4f);
    // 110 frames of 0.477 would add up to 52.5, past the limit of 45.
    Step(100);
    EXPECT_FLOAT_EQ(g->TargetAngles().x, 45.0f);
    EXPECT_FLOAT_EQ(g->TargetAngles().y, 0.0f);
    EXPECT_TRUE(Near(EyePosition(), Vector3(30, 0, -110)));
    EXPECT_FLOAT_EQ(g->GetCameraAngleX(), 30.0f);
}

TEST_F(MotionTest, CurrentAngleFollowsAtTheRotationSpeed) {
    input.SetSensors(true, false);
    ProjectionGyroscope* g = MakeEye();
    input.SetGyro(Vector3(RateForDegreesPerFrame(2.25f), 0, 0));
    // target, current after each frame: the target runs ahead by 2.25 a frame, the current by 100/60.
    const float follow = 100.0f * kFrame;
    for (int frame = 1; frame <= 10; ++frame) {
        Step();
        EXPECT_NEAR(g->TargetAngles().x, 2.25f * static_cast<float>(frame), 1e-3f) << "frame " << frame;
        EXPECT_NEAR(g->CurrentAngles().x, follow * static_cast<float>(frame), 1e-3f) << "frame " << frame;
    }
    input.SetGyro(Vector3(0.0f));
    // The target leads by 22.5 - 16.67 = 5.83 degrees, which takes four frames at 1.667 each. At
    // 22.5 the offset is 67.5 * 60 / 90 - 30 = 15, hence z at -95.
    Step(10);  // catches up with 22.5
    EXPECT_FLOAT_EQ(g->CurrentAngles().x, 22.5f);
    EXPECT_TRUE(Near(EyePosition(), Vector3(15, 0, -95)));
}

TEST_F(MotionTest, IdleEyeReturnsToTheCentreAfterTwoSeconds) {
    input.SetSensors(true, false);
    ProjectionGyroscope* g = MakeEye();
    input.SetGyro(Vector3(RateForDegreesPerFrame(3.0f), 0, 0));
    // The current angle needs 27 frames to reach 45 at 100 degrees a second, so 40 frames bring
    // both angles to the limit.
    Step(40);
    ASSERT_FLOAT_EQ(g->CurrentAngles().x, 45.0f);
    // Still: 0.099 a frame is below the threshold on every axis.
    input.SetGyro(Vector3(RateForDegreesPerFrame(0.099f)));
    const float stillSince = g->LastRotationTime();
    int resetFrame = -1, restFrame = -1;
    // The wait is about 120 frames and the return about 135; the cap of 600 only ends the loop if
    // one of them never happens.
    for (int frame = 1; frame <= 600 && restFrame < 0; ++frame) {
        Step();
        if (resetFrame < 0 && g->TargetAngles().x == 0.0f) {
            resetFrame = frame;
            EXPECT_GT(engine::Time::TimeSinceStart() - stillSince, 2.0);
            EXPECT_LT(engine::Time::TimeSinceStart() - stillSince, 2.0 + 1.5 * kFrame);
            EXPECT_FLOAT_EQ(g->CameraRotationSpeed(), 20.0f);
        }
        // Compares with exactly zero on purpose: the current angle has to land on its target, not
        // merely approach it.
        if (resetFrame > 0 && g->CurrentAngles().x == 0.0f) restFrame = frame;
    }
    ASSERT_GT(resetFrame, 0);
    ASSERT_GT(restFrame, 0);
    // 45 degrees at 20 degrees a second: 2.25 s, 135 frames (the reset frame moves too).
    EXPECT_NEAR(restFrame - resetFrame + 1, 135, 1);
    EXPECT_TRUE(Near(EyePosition(), Vector3(0, 0, -80)));

    // The slow speed stays until the next active frame.
    input.SetGyro(Vector3(RateForDegreesPerFrame(0.5f), 0, 0));
    Step();
    EXPECT_FLOAT_EQ(g->CameraRotationSpeed(), 100.0f);
}

TEST_F(MotionTest, TouchDragPushesTheTargetByItsDistanceFromTheStart) {
    ProjectionGyroscope* g = MakeEye();
    input.PointerDown(Vector2(500, 500));
    input.PointerMove(Vector2(600, 500));
    Step();  // down: end equals start, nothing yet
    EXPECT_TRUE(Near(g->TargetAngles(), Vector2(0, 0)));
    for (int frame = 1; frame <= 5; ++frame) {
        Step();  // held 100 px right of where it went down
        EXPECT_NEAR(g->TargetAngles().y, 100.0f / 60.0f * static_cast<float>(frame), 1e-4f) << "frame " << frame;
        EXPECT_EQ(g->TargetAngles().x, 0.0f);
    }
    // A sideways drag feeds the second and third axes alike, which the third-axis test below
    // relies on.
    EXPECT_TRUE(Near(g->Motion().TouchRotationRate(), Vector3(0, 100.0f / 60, 100.0f / 60)));
    input.PointerUp();
    Step(3);
    // The target stays where the drag left it, since three frames are far short of the two-second
    // idle delay.
    EXPECT_NEAR(g->TargetAngles().y, 500.0f / 60.0f, 1e-4f);

    // A vertical drag drives x: upwards is negative.
    input.PointerDown(Vector2(500, 500));
    input.PointerMove(Vector2(500, 530));
    Step(2);
    EXPECT_NEAR(g->TargetAngles().x, -30.0f / 60.0f, 1e-4f);
}

TEST_F(MotionTest, ThirdAxisOnlyKeepsTheEyeFromIdling) {
    // With RotateY off, a sideways drag reaches only the z input. When RotateZ takes it, it counts
    // as activity and x keeps its 10 degrees; otherwise the eye idles and x returns to 0, although
    // the finger is still dragging.
    for (bool rotateZ : {true, false}) {
        SCOPED_TRACE(rotateZ ? "RotateZ" : "no RotateZ");
        ProjectionGyroscope* g = MakeEye();
        g->RotateY = false;
        g->RotateZ = rotateZ;
        input.PointerDown(Vector2(500, 500));
        input.PointerMove(Vector2(500, 440));  // 1 degree a frame on x
        // The first frame only registers the press, so 11 frames give ten steps of 60 / 60 = 1
        // degree.
        Step(11);
        input.PointerUp();
        Step();
        ASSERT_NEAR(g->TargetAngles().x, 10.0f, 1e-3f);
        input.PointerDown(Vector2(500, 500));
        input.PointerMove(Vector2(600, 500));  // y and z input only
        // 200 frames are 3.3 seconds, enough to pass the idle delay.
        Step(200);
        EXPECT_NEAR(g->TargetAngles().x, rotateZ ? 10.0f : 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(g->CameraRotationSpeed(), rotateZ ? 100.0f : 20.0f);
        input.PointerUp();
        // Destroys the rig rather than the eye alone, so the next pass starts without a leftover
        // parent; the Step lets a frame pass before the new eye is made.
        engine::Object::Destroy(eye->Parent());
        Step();
    }
}

TEST_F(MotionTest, AccelerometerChangesBelowTheThresholdAreIgnoredAndNotRemembered) {
    input.SetSensors(false, true);
    ProjectionGyroscope* g = MakeEye();
    // The zero reading comes first so that the next one is measured as a change from rest.
    input.SetAcceleration(Vector3(0, 0, 0));
    Step();
    ASSERT_TRUE(g->AccelerometerEnabled());

    struct Reading {
        Vector3 acceleration;
        Vector2 wantTarget;
        Vector3 wantRemembered;
    };
    const float jump = 2 * (0.5f / 60 * kRadToDeg);  // 0.955
    // Order matters: each row is compared with the value remembered from the row before. The first
    // angle follows the device's negated y, so -0.5 is remembered as 0.5.
    const Reading readings[] = {
        {{0, -0.5f, 0}, {jump, 0}, {0.5f, 0, 0}},
        // 0.02 moves nothing and leaves the remembered value.
        {{0, -0.52f, 0}, {jump, 0}, {0.5f, 0, 0}},
        // 0.04 from the remembered value passes the threshold, but 0.076 of input is no activity.
        {{0, -0.54f, 0}, {jump, 0}, {0.54f, 0, 0}},
        // x of the device drives the second angle; z only counts as activity.
        {{0.5f, -0.54f, 0.5f}, {jump, jump}, {0.54f, 0.5f, 0.5f}},
    };
    for (const Reading& r : readings) {
        input.SetAcceleration(r.acceleration);
        Step();
        EXPECT_TRUE(Near(g->TargetAngles(), r.wantTarget)) << "ay " << r.acceleration.y;
        EXPECT_TRUE(Near(g->Motion().AccelerometerLastRotation(), r.wantRemembered)) << "ay " << r.acceleration.y;
    }
}

struct MappingCase {
    const char* name;
    RotationAxis sceneX, sceneY;
    Vector3 wantEye;
};

class AxisMappingTest : public MotionTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(AxisMappingTest, EyeOffsetsComeFromTheChosenAngles) {
    const MappingCase& c = GetParam();
    input.SetSensors(true, false);
    ProjectionGyroscope* g = MakeEye();
    g->SceneXToGyro = c.sceneX;
    g->SceneYToGyro = c.sceneY;
    // x target 22.5 (camera 15), y target 45 (camera 30 on the y axis).
    input.SetGyro(Vector3(RateForDegreesPerFrame(2.25f), RateForDegreesPerFrame(4.5f), 0));
    // Ten frames set the targets to 22.5 and 45. The 30 still frames let the current angles catch
    // up, 45 needing 27 frames in all, yet last only half a second, so the idle return does not
    // interfere.
    Step(10);
    input.SetGyro(Vector3(0.0f));
    Step(30);
    EXPECT_TRUE(Near(EyePosition(), c.wantEye, 1e-3f));
}

// The rig stands at world z -3, so Z picks -3 for the axis it drives.
INSTANTIATE_TEST_SUITE_P(
    Motion, AxisMappingTest,
    ::testing::Values(MappingCase{"Default", RotationAxis::X, RotationAxis::Y, {15, 30, -110}},
                      MappingCase{"NoneForX", RotationAxis::None, RotationAxis::Y, {0, 30, -110}},
                      MappingCase{"NoneForBoth", RotationAxis::None, RotationAxis::None, {0, 0, -80}},
                      MappingCase{"Swapped", RotationAxis::Y, RotationAxis::X, {30, 15, -110}},
                      MappingCase{"ZForX", RotationAxis::Z, RotationAxis::None, {-3, 0, -83}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// With no axis taken the eye component does not write the position at all, unlike
// GyroscopeRotation, which in the same situation turns pitch and yaw to zero.
TEST_F(MotionTest, NoAxisTakenLeavesThePositionAlone) {
    input.SetSensors(true, false);
    ProjectionGyroscope* g = MakeEye();
    g->RotateX = g->RotateY = g->RotateZ = false;
    eye->GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    input.SetGyro(Vector3(5, 5, 5));
    Step(30);
    EXPECT_TRUE(Near(EyePosition(), Vector3(1, 2, 3)));
}

TEST_F(MotionTest, InvertedAxesTurnTheOtherWay) {
    input.SetSensors(true, false);
    ProjectionGyroscope* g = MakeEye();
    g->InvertX = true;
    input.SetGyro(Vector3(RateForDegreesPerFrame(1.0f), RateForDegreesPerFrame(1.0f), 0));
    Step(5);
    EXPECT_TRUE(Near(g->TargetAngles(), Vector2(-5, 5), 1e-3f));
}

TEST_F(MotionTest, DisablingCentresTheEyeAndKeepsTheSpeed) {
    input.SetSensors(true, false);
    ProjectionGyroscope* g = MakeEye();
    input.SetGyro(Vector3(RateForDegreesPerFrame(1.0f), RateForDegreesPerFrame(1.0f), 0));
    Step(20);
    // The angles are cleared by the call itself, as the checks run before another Step. The eye's
    // position is checked only after enabling again and stepping a frame.
    g->SetEnabled(false);
    EXPECT_TRUE(Near(g->TargetAngles(), Vector2(0, 0)));
    EXPECT_TRUE(Near(g->CurrentAngles(), Vector2(0, 0)));
    EXPECT_TRUE(Near(g->CameraAngles(), Vector2(0, 0)));
    EXPECT_EQ(g->LastRotationTime(), 0.0f);
    EXPECT_FLOAT_EQ(g->CameraRotationSpeed(), 100.0f);
    input.SetGyro(Vector3(0.0f));
    g->SetEnabled(true);
    Step();
    EXPECT_TRUE(Near(EyePosition(), Vector3(0, 0, -80)));
}

TEST_F(MotionTest, AutoRotateCirclesAndNeverIdles) {
    input.SetSensors(true, false);
    ProjectionGyroscope* g = MakeEye();
    g->AutoRotate = true;
    Step();
    EXPECT_TRUE(Near(g->TargetAngles(), Vector2(15, 0)));  // phase 0: (15 cos 0, 15 sin 0)
    Step();
    // The circling vector is added to the target each frame, not assigned, so after two frames x
    // is close to 30. The angle of the circle advances by the frame time.
    EXPECT_TRUE(Near(g->TargetAngles(), Vector2(15 + 15 * std::cos(kFrame), 15 * std::sin(kFrame)), 1e-3f));
    // Ten seconds without gyroscope input would idle the eye if circling did not count as
    // activity.
    Step(600);
    EXPECT_NE(g->TargetAngles(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(g->CameraRotationSpeed(), 100.0f);
}

TEST_F(MotionTest, NonPositiveRangesAreReportedAndLeaveTheEye) {
    input.SetSensors(true, false);
    ProjectionGyroscope* g = MakeEye();
    GyroscopeRotation* r = MakeTurner();
    g->MaxCameraAngleX = 0;
    r->MaxGyroAngleY = -1;
    eye->GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    turner->GetTransform().SetEulerAngles(Vector3(10, 20, 30));
    input.SetGyro(Vector3(1, 1, 1));
    Step(5);
    EXPECT_TRUE(Near(EyePosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(Euler(), Vector3(10, 20, 30), 1e-3f));
    // Five frames with a bad range leave one message per component, so the report is not repeated
    // every frame.
    EXPECT_EQ(log.Count("ProjectionGyroscope: MaxCameraAngleX"), 1);
    EXPECT_EQ(log.Count("GyroscopeRotation: MaxCameraAngleX"), 1);
    // Putting a valid range back is enough to get the eye moving again on the next frame; no
    // restart is needed.
    g->MaxCameraAngleX = 30;
    Step();
    EXPECT_TRUE(std::isfinite(EyePosition().x));
    EXPECT_NE(EyePosition(), Vector3(1, 2, 3));
}

// ---- GyroscopeRotation ----

TEST_F(MotionTest, RotationReachesItsLimitsFromTheClampedTargets) {
    struct Case {
        float degreesPerFrame;
        int frames;
        float wantTarget, wantPitch;
    };
    // The target is clamped to 25 and scaled to a pitch of at most 30, a factor of 1.2, so 12.5
    // gives 15. The 60-frame rows would reach 60 without the clamp.
    const Case cases[] = {{1.25f, 10, 12.5f, 15.0f}, {1.0f, 60, 25.0f, 30.0f}, {-1.0f, 60, -25.0f, -30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wantTarget);
        input.SetSensors(true, false);
        GyroscopeRotation* r = MakeTurner();
        input.SetGyro(Vector3(RateForDegreesPerFrame(c.degreesPerFrame), 0, 0));
        Step(c.frames);
        input.SetGyro(Vector3(0.0f));
        Step(20);
        EXPECT_NEAR(r->TargetAngles().x, c.wantTarget, 1e-3f);
        EXPECT_TRUE(Near(Euler(), Vector3(c.wantPitch, 0, 0), 1e-3f));
        engine::Object::Destroy(turner);
        Step();
    }
}

TEST_F(MotionTest, RotationReturnsToRestAndKeepsTheRoll) {
    input.SetSensors(true, false);
    GyroscopeRotation* r = MakeTurner();
    turner->GetTransform().SetEulerAngles(Vector3(0, 0, 40));
    input.SetGyro(Vector3(RateForDegreesPerFrame(1.0f), RateForDegreesPerFrame(-1.0f), 0));
    Step(40);
    EXPECT_TRUE(Near(Euler(), Vector3(30, -30, 40), 1e-3f));

    // Another component rolls the object: the roll stays from then on.
    turner->GetTransform().SetRotation(engine::Quat::Euler(30, -30, 70));
    input.SetGyro(Vector3(0.0f));
    const float stillSince = r->LastRotationTime();
    int resetFrame = -1, restFrame = -1;
    for (int frame = 1; frame <= 400 && restFrame < 0; ++frame) {
        Step();
        EXPECT_NEAR(Euler().z, 70.0f, 1e-3f);
        if (resetFrame < 0 && r->TargetAngles() == Vector2(0, 0)) {
            resetFrame = frame;
            EXPECT_GT(engine::Time::TimeSinceStart() - stillSince, 2.0);
            EXPECT_LT(engine::Time::TimeSinceStart() - stillSince, 2.0 + 1.5 * kFrame);
        }
        if (resetFrame > 0 && r->CurrentAngles() == Vector2(0, 0)) restFrame = frame;
    }
    ASSERT_GT(restFrame, 0);
    // 25 gyro degrees at 20 a second: 1.25 s.
    EXPECT_NEAR(restFrame - resetFrame + 1, 75, 1);
    EXPECT_TRUE(Near(Euler(), Vector3(0, 0, 70), 1e-3f));
}

TEST_F(MotionTest, RotationHeldAtRestWhenNoAxisIsTaken) {
    input.SetSensors(true, false);
    GyroscopeRotation* r = MakeTurner();
    r->RotateX = r->RotateY = false;
    turner->GetTransform().SetEulerAngles(Vector3(10, 20, 30));
    input.SetGyro(Vector3(3, 3, 0));
    Step(10);
    // Pitch and yaw are driven to zero even though neither axis is taken; only the roll of 30
    // survives.
    EXPECT_TRUE(Near(Euler(), Vector3(0, 0, 30), 1e-3f));
}

TEST_F(MotionTest, RotationMotionOnAnUntakenAxisStillCountsAsMovement) {
    // Motion about y keeps x at 10 although RotateY is off, whereas the eye component ignores an
    // axis it does not take. The zero rate is the counterpart that does idle within the 200
    // frames.
    for (float yRate : {RateForDegreesPerFrame(0.5f), 0.0f}) {
        SCOPED_TRACE(yRate);
        input.SetSensors(true, false);
        GyroscopeRotation* r = MakeTurner();
        r->RotateY = false;
        input.SetGyro(Vector3(RateForDegreesPerFrame(1.0f), 0, 0));
        Step(10);
        input.SetGyro(Vector3(0, yRate, 0));
        Step(200);
        EXPECT_NEAR(r->TargetAngles().x, yRate > 0 ? 10.0f : 0.0f, 1e-3f);
        engine::Object::Destroy(turner);
        Step();
    }
}

TEST_F(MotionTest, RotationAccelerometerGain) {
    input.SetSensors(false, true);
    GyroscopeRotation* r = MakeTurner();
    input.SetAcceleration(Vector3(0, 0, 0));
    Step();
    input.SetAcceleration(Vector3(0, -0.06f, 0));
    Step();
    // The gain is 10 here against 2 for the eye component, so a change of only 0.06 already turns
    // the target by more than half a degree.
    EXPECT_NEAR(r->TargetAngles().x, 10 * (0.06f / 60 * kRadToDeg), 1e-4f);  // 0.573
    EXPECT_NEAR(r->TargetAngles().x, 0.573f, 1e-3f);
}

TEST_F(MotionTest, GyroEnableSwitchesTheGyroscopeOnAtStart) {
    input.SetSensors(true, false);
    Make("Sensors")->AddComponent<app::GyroEnable>();
    // Adding the component does nothing yet; the switch happens when it starts in the first Step.
    EXPECT_FALSE(engine::Input::Gyro().Enabled());
    Step();
    EXPECT_TRUE(engine::Input::Gyro().Enabled());
}

}  // namespace
