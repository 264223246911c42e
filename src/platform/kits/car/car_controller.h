#pragma once
// The car kit: the player's vehicle on Bullet's raycast vehicle model. The chassis is the
// object's Rigidbody and collider; each CarWheel casts a suspension ray, and the engine force,
// brake and steering act through the wheels' friction, so the car grips, slides when it turns
// too fast, and stops against a wall like any other body.
//
// Throttle against the direction of travel brakes, then backs up.
// Input: named axes "Throttle" (-1 reverse .. 1), "Brake" (0..1) and "Steer" (-1 left .. 1
// right) for scripts; keys W/S/A/D and Space (a press holds for keyHoldSeconds, as a held key
// repeats); and SetThrottle/SetBrake/SetSteer for touch buttons and drivers. The three add up,
// clamped. The speed and position are traced every traceInterval seconds.
#include <memory>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/kits/car/car_wheel.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class Rigidbody;

class CarController : public Behaviour {
public:
    std::vector<Ref<CarWheel>> wheels;
    float maxEngineForce = 5000;     // newtons at full throttle, shared by the driven wheels
    float maxSpeed = 30;             // metres per second at which the engine stops pulling
    float maxBrakeForce = 2500;      // newtons per wheel at full brake
    float rollingResistance = 60;    // newtons per wheel with no throttle
    float maxSteerAngle = 30;        // degrees
    float steerSpeed = 120;          // degrees per second the wheels turn towards the input
    float suspensionStiffness = 30;  // per unit of chassis mass
    float suspensionCompression = 2.4f;
    float suspensionDamping = 3.2f;
    float frictionSlip = 1.4f;  // tyre grip: above it a wheel slides
    float rollInfluence = 0.15f;
    float keyHoldSeconds = 0.3f;
    float traceInterval = 0.5f;

    CarController();
    ~CarController() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetThrottle(float value);
    void SetBrake(float value);
    void SetSteer(float value);
    void ReleaseAll();

    // Forward speed in metres per second (negative backing up); 0 before the model runs.
    float speed() const { return speed_; }
    float steeringDegrees() const { return steering_; }
    int wheelsOnGround() const { return wheelsOnGround_; }
    // A wheel's grip is saturated: the car is sliding.
    bool sliding() const { return sliding_; }
    float throttleInput() const;
    float brakeInput() const;
    float steerInput() const;
    Rigidbody* body() const { return body_.get(); }

    static void Describe(TypeBuilder<CarController>& t);

private:
    struct Model;
    friend struct Model;
    void Step(Model& m, float dt);
    void BuildVehicle(Model& m);
    void ShowWheels(Model& m);
    void TraceState();

    Ref<Rigidbody> body_;
    std::unique_ptr<Model> model_;
    bool added_ = false;
    float touchThrottle_ = 0, touchBrake_ = 0, touchSteer_ = 0;
    double keyThrottleUntil_ = -1, keyReverseUntil_ = -1, keyLeftUntil_ = -1, keyRightUntil_ = -1, keyBrakeUntil_ = -1;
    float keyThrottle_ = 0, keyBrake_ = 0, keySteer_ = 0;
    float axisThrottle_ = 0, axisBrake_ = 0, axisSteer_ = 0;
    float speed_ = 0;
    float steering_ = 0;
    int wheelsOnGround_ = 0;
    bool sliding_ = false;
    bool slidSinceTrace_ = false;
    double nextTrace_ = 0;
};

}  // namespace sk
