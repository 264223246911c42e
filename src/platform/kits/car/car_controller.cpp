/*
 * Drives a car by feeding summed player input into a Bullet raycast vehicle and copying the result
 * back onto the wheel objects. Update samples keys and axes each frame; the physics world calls
 * Step through Model, which reads those stored inputs, sets engine force, brake and steering on
 * the wheels, advances the vehicle and reads back speed, contact and sliding. OnEnable registers
 * the Model; OnDisable removes it and drops the vehicle, which Step builds again when needed. The
 * Model itself stays, because it holds the wheel mounts measured at the first build.
 */
#include "platform/kits/car/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sk {

namespace {

constexpr int kCarLayer = 8;
constexpr float kReverseBelow = 0.5f;  // m/s: throttle against the travel brakes above this speed

// The suspension rays see solid colliders only, never the car's own layer or a trigger volume.
class LayerRaycaster : public btVehicleRaycaster {
public:
    LayerRaycaster(PhysicsWorld& p, int mask) : physics_(p), mask_(mask) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Vector3 f = FromBt(from), d = FromBt(to) - f;
        float len = d.magnitude();
        RaycastHit hit;
        // A zero-length ray is turned away before d / len divides by it. Null tells Bullet that
        // the wheel hangs free; a non-null pointer counts as ground.
        if (len <= 0 || !physics_.Raycast(f, d / len, len, mask_, hit, false)) return nullptr;
        result.m_hitPointInWorld = ToBt(hit.point);
        result.m_hitNormalInWorld = ToBt(hit.normal);
        // Bullet scales its ray length by this fraction: a hit 0.35 m down a 0.7 m ray gives 0.5.
        result.m_distFraction = hit.distance / len;
        return hit.collider;
    }

private:
    PhysicsWorld& physics_;
    int mask_;
};

float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

}  // namespace

// Bullet calls the model once per physics step, after the bodies have moved.
struct CarController::Model : btActionInterface {
    // Inverting 1 << 8 leaves the mask's bits set except bit 8, the car's layer.
    Model(CarController& c, PhysicsWorld& p) : car(c), physics(p), raycaster(p, ~(1 << kCarLayer)) {}
    void updateAction(btCollisionWorld*, btScalar dt) override { car.Step(*this, dt); }
    void debugDraw(btIDebugDraw*) override {}

    CarController& car;
    PhysicsWorld& physics;
    // Must stay declared before vehicle, which keeps a pointer to it: members are destroyed in
    // reverse order, so the raycaster outlives the vehicle.
    LayerRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    // Not owned; Step compares it with the body's current Bullet object to notice a rebuild.
    btRigidBody* chassis = nullptr;
    Vector3 centre;                  // the chassis collider's centre in the car's local space
    // Null entries in wheels are skipped, so an index here can differ from the one in wheels.
    std::vector<CarWheel*> wheelOf;  // the wheel behind each vehicle wheel index
    std::vector<Vector3> mounts;     // each wheel's mount in the car's local space, as authored
};

CarController::CarController() = default;
CarController::~CarController() {
    // The physics world must let go of the Model before model_ frees it.
    if (added_ && model_) model_->physics.RemoveAction(*model_);
}

void CarController::Awake() { body_ = gameObject().GetComponent<Rigidbody>(); }

void CarController::OnEnable() {
    World* w = gameObject().world();
    if (!w) return;
    // Made once and kept while disabled: by then the wheel objects have been moved by the
    // suspension, so the mounts could not be measured again.
    if (!model_) model_ = std::make_unique<Model>(*this, w->Get<PhysicsWorld>());
    if (!added_) model_->physics.AddAction(*model_);
    added_ = true;
    nextTrace_ = w->time();
}

void CarController::OnDisable() {
    if (added_ && model_) model_->physics.RemoveAction(*model_);
    added_ = false;
    if (model_) {
        // With no vehicle left, the first step after enabling builds a new one, and the wheels'
        // spin starts afresh.
        model_->vehicle.reset();
        model_->chassis = nullptr;
    }
}

void CarController::SetThrottle(float v) { touchThrottle_ = std::clamp(v, -1.0f, 1.0f); }
void CarController::SetBrake(float v) { touchBrake_ = std::clamp(v, 0.0f, 1.0f); }
void CarController::SetSteer(float v) { touchSteer_ = std::clamp(v, -1.0f, 1.0f); }
// Clears the touch inputs only; held keys and script axes still count.
void CarController::ReleaseAll() { touchThrottle_ = touchBrake_ = touchSteer_ = 0; }

float CarController::throttleInput() const {
    // Opposite sources cancel and equal ones do not stack: touch 1 with key -1 gives 0, touch 1
    // with key 1 gives 1.
    return std::clamp(touchThrottle_ + keyThrottle_ + axisThrottle_, -1.0f, 1.0f);
}
float CarController::brakeInput() const { return std::clamp(touchBrake_ + keyBrake_ + axisBrake_, 0.0f, 1.0f); }
float CarController::steerInput() const { return std::clamp(touchSteer_ + keySteer_ + axisSteer_, -1.0f, 1.0f); }

void CarController::Update() {
    World& w = *gameObject().world();
    const double now = w.time();
    const double hold = keyHoldSeconds;
    // A press sets a deadline rather than a state: with a hold of 0.3 s, W pressed at 10.0 pulls
    // until 10.3, and a further press moves the deadline on.
    if (Input::GetKeyDown("W")) keyThrottleUntil_ = now + hold;
    if (Input::GetKeyDown("S")) keyReverseUntil_ = now + hold;
    if (Input::GetKeyDown("A")) keyLeftUntil_ = now + hold;
    if (Input::GetKeyDown("D")) keyRightUntil_ = now + hold;
    if (Input::GetKeyDown("Space")) keyBrakeUntil_ = now + hold;
    keyThrottle_ = (now < keyThrottleUntil_ ? 1.0f : 0.0f) - (now < keyReverseUntil_ ? 1.0f : 0.0f);
    keySteer_ = (now < keyRightUntil_ ? 1.0f : 0.0f) - (now < keyLeftUntil_ ? 1.0f : 0.0f);
    keyBrake_ = now < keyBrakeUntil_ ? 1.0f : 0.0f;
    axisThrottle_ = Input::GetAxis("Throttle");
    axisBrake_ = Input::GetAxis("Brake");
    axisSteer_ = Input::GetAxis("Steer");
    // The small tolerance lets a clock that falls a rounding error short of the deadline still
    // trace on this frame.
    if (traceInterval > 0 && now + 1e-9 >= nextTrace_) {
        // Counted from now, not from the missed deadline, so a long frame is followed by one
        // record and not a burst.
        nextTrace_ = now + traceInterval;
        if (w.observations().Wants<observed::CarMoved>()) TraceState();
    }
}

void CarController::TraceState() {
    Vector3 p = transform().position();
    // Slides are short: the record says whether the car slid at all since the last one.
    gameObject().world()->observations().Publish(observed::CarMoved{
        gameObject().path(), Round2(speed_), {Round2(p.x), Round2(p.y), Round2(p.z)}, slidSinceTrace_});
    // Cleared only here, so a slide that happens while nobody wants the records is kept for the
    // next one published.
    slidSinceTrace_ = false;
}

void CarController::BuildVehicle(Model& m) {
    // The chassis body is rebuilt when its collider changes: start a model on the new one and
    // carry the wheels' motion over.
    std::vector<btWheelInfo> previous;
    // Copied by value, since the wheel infos belong to the vehicle replaced below.
    if (m.vehicle)
        for (int i = 0; i < m.vehicle->getNumWheels(); ++i) previous.push_back(m.vehicle->getWheelInfo(i));
    // The tuning fields are read only during a build, so changing them on a running car has no
    // effect until the next one.
    m.tuning.m_suspensionStiffness = suspensionStiffness;
    m.tuning.m_suspensionCompression = suspensionCompression;
    m.tuning.m_suspensionDamping = suspensionDamping;
    m.tuning.m_frictionSlip = frictionSlip;
    // In centimetres: Bullet lets the suspension move 0.5 m either way from its rest length.
    m.tuning.m_maxSuspensionTravelCm = 50;
    m.vehicle = std::make_unique<btRaycastVehicle>(m.tuning, m.chassis, &m.raycaster);
    // Axis indices for right, up and forward: x, y and z.
    m.vehicle->setCoordinateSystem(0, 1, 2);
    m.centre = {};
    if (auto* col = gameObject().GetComponent<Collider>()) m.centre = col->center;
    const float mass = body_ ? std::max(body_->mass, 1.0f) : 1.0f;
    // Mounts are taken once: afterwards the wheel objects show the suspension's travel.
    const bool firstBuild = m.mounts.empty();
    m.wheelOf.clear();
    for (const Ref<CarWheel>& ref : wheels) {
        CarWheel* wheel = ref.get();
        if (!wheel) continue;
        if (firstBuild) m.mounts.push_back(transform().InverseTransformPoint(wheel->transform().position()));
        // Wheels added to the list after the first build have no mount, so the loop ends before
        // reading past the stored ones.
        if (m.wheelOf.size() >= m.mounts.size()) break;
        // The mount point in the chassis body's frame, which sits at the collider's centre.
        Vector3 mount = m.mounts[m.wheelOf.size()] - m.centre;
        // The suspension ray points down the chassis's y axis, and the axle lies along -x.
        btWheelInfo& info = m.vehicle->addWheel(ToBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                wheel->suspensionRestLength, wheel->radius, m.tuning, wheel->steered);
        info.m_rollInfluence = rollInfluence;
        // Each wheel may carry up to four times the car's weight: 39240 N for a mass of 1000.
        info.m_maxSuspensionForce = mass * 9.81f * 4;
        m.wheelOf.push_back(wheel);
    }
    // Carries spin and steering over by index, so the visible wheels do not jump when the chassis
    // is rebuilt.
    for (size_t i = 0; i < previous.size() && i < m.wheelOf.size(); ++i) {
        btWheelInfo& info = m.vehicle->getWheelInfo(static_cast<int>(i));
        info.m_rotation = previous[i].m_rotation;
        info.m_deltaRotation = previous[i].m_deltaRotation;
        info.m_steering = previous[i].m_steering;
    }
}

void CarController::Step(Model& m, float dt) {
    // Looked up at each step because the Bullet body can be replaced between steps.
    btRigidBody* chassis = body_ ? m.physics.BulletBody(*body_) : nullptr;
    if (!chassis) {
        // The vehicle points at the lost body, so it must go too.
        m.vehicle.reset();
        m.chassis = nullptr;
        speed_ = 0;
        wheelsOnGround_ = 0;
        return;
    }
    if (chassis != m.chassis || !m.vehicle) {
        m.chassis = chassis;
        BuildVehicle(m);
    }
    btRaycastVehicle& v = *m.vehicle;
    const int n = v.getNumWheels();
    if (n == 0) return;

    // Steering eases towards the input, as a driver turns a wheel.
    const float target = steerInput() * maxSteerAngle;
    const float stepDeg = steerSpeed * dt;
    // Clamping the change prevents overshoot. At 120 degrees per second and a step of 1/60 s the
    // wheels move at most 2 degrees, so 0 to 30 takes 15 steps.
    steering_ += std::clamp(target - steering_, -stepDeg, stepDeg);

    // Left by the previous updateAction and negative when backing up; a newly built vehicle reads
    // 0.
    const float forward = static_cast<float>(v.getCurrentSpeedKmHour()) / 3.6f;
    float throttle = throttleInput();
    float brake = brakeInput();
    // Throttle against the direction of travel brakes first.
    if ((throttle < 0 && forward > kReverseBelow) || (throttle > 0 && forward < -kReverseBelow)) {
        // At 10 m/s, throttle -1 becomes brake 1 and throttle 0; once the speed is down to 0.5 m/s
        // the same input drives the car backwards.
        brake = std::max(brake, std::fabs(throttle));
        throttle = 0;
    }
    int driven = 0;
    for (CarWheel* w : m.wheelOf) driven += w->driven ? 1 : 0;
    // The engine's pull fades towards the top speed.
    const float fade = maxSpeed > 0 ? std::clamp(1.0f - std::fabs(forward) / maxSpeed, 0.0f, 1.0f) : 1.0f;
    // With maxSpeed 30 and 5000 N, full throttle at 15 m/s fades to 2500 N, or 1250 N for each of
    // two driven wheels.
    const float engine = driven > 0 ? throttle * fade * maxEngineForce / static_cast<float>(driven) : 0.0f;
    // Bullet takes the brake as the largest rolling impulse of one step.
    const float brakeImpulse = (brake * maxBrakeForce + (throttle == 0 ? rollingResistance : 0.0f)) * dt;
    for (int i = 0; i < n; ++i) {
        CarWheel* w = m.wheelOf[static_cast<size_t>(i)];
        v.applyEngineForce(w->driven ? engine : 0.0f, i);
        v.setBrake(brakeImpulse, i);
        // A positive angle about the up axis turns the wheel's forward towards +x, to the right.
        if (w->steered) v.setSteeringValue(steering_ * kDeg2Rad, i);
    }

    // Called by hand after the inputs are set, because only the Model is registered with the
    // physics world. Bullet's vehicle ignores the world argument, so null will do.
    v.updateAction(nullptr, dt);

    speed_ = static_cast<float>(v.getCurrentSpeedKmHour()) / 3.6f;
    wheelsOnGround_ = 0;
    sliding_ = false;
    for (int i = 0; i < n; ++i) {
        const btWheelInfo& info = v.getWheelInfo(i);
        if (info.m_raycastInfo.m_isInContact) ++wheelsOnGround_;
        // Bullet's skid value is 1 at full grip and drops as the tyre's limit cuts the impulse
        // asked of it; below 0.6 counts as sliding.
        if (info.m_raycastInfo.m_isInContact && info.m_skidInfo < 0.6f) sliding_ = true;
    }
    // Several steps can pass between two traces, so the flag gathers them.
    slidSinceTrace_ = slidSinceTrace_ || sliding_;
    ShowWheels(m);
}

void CarController::ShowWheels(Model& m) {
    btRaycastVehicle& v = *m.vehicle;
    const btTransform inv = m.chassis->getCenterOfMassTransform().inverse();
    for (int i = 0; i < v.getNumWheels(); ++i) {
        CarWheel* w = m.wheelOf[static_cast<size_t>(i)];
        // Placed in the car's local space: the car's own transform is written after the step.
        v.updateWheelTransform(i, false);
        btTransform local = inv * v.getWheelInfo(i).m_worldTransform;
        Transform& t = w->transform();
        if (t.parent() != &transform()) continue;  // a wheel mounted elsewhere keeps its place
        // Adding the centre undoes the shift made in BuildVehicle. A mount at y 0.5 with the
        // centre at 0.6 sits at -0.1 in the chassis; 0.3 of suspension puts the wheel at -0.4,
        // which is 0.2 in the car's space.
        t.set_localPosition(FromBt(local.getOrigin()) + m.centre);
        t.set_localRotation(FromBt(local.getRotation()));
    }
}

void CarController::Describe(TypeBuilder<CarController>& t) {
    t.About("The player's car: engine, brakes, steering and suspension, steered by touch, keys or a bot.");
    using C = CarController;
    t.Field("wheels", &C::wheels)
        .Doc("The car's wheels.")
        .NonEmpty()
        .Field("maxEngineForce", &C::maxEngineForce)
        .Doc("Engine force at full throttle, shared by the driven wheels.", Unit::Newtons)
        .Field("maxSpeed", &C::maxSpeed)
        .Doc("Speed at which the engine stops pulling.", Unit::MetresPerSecond)
        .Field("maxBrakeForce", &C::maxBrakeForce)
        .Doc("Brake force per wheel at full brake.", Unit::Newtons)
        .Field("rollingResistance", &C::rollingResistance)
        .Doc("Force slowing each wheel with no throttle.", Unit::Newtons)
        .Field("maxSteerAngle", &C::maxSteerAngle)
        .Doc("Largest angle of the steered wheels.", Unit::Degrees)
        .Field("steerSpeed", &C::steerSpeed)
        .Doc("Speed at which the wheels turn towards the steering input.", Unit::DegreesPerSecond)
        .Field("suspensionStiffness", &C::suspensionStiffness)
        .Doc("Stiffness of the suspension per unit of the car's mass.")
        .Field("suspensionCompression", &C::suspensionCompression)
        .Doc("Damping of the suspension while it compresses.")
        .Field("suspensionDamping", &C::suspensionDamping)
        .Doc("Damping of the suspension while it extends.")
        .Field("frictionSlip", &C::frictionSlip)
        .Doc("Grip of the tyres; a wheel pushed harder slides.")
        .Field("rollInfluence", &C::rollInfluence)
        .Doc("How much cornering tips the car; 0 never.")
        .Field("keyHoldSeconds", &C::keyHoldSeconds)
        .Doc("How long one key press keeps its input on.", Unit::Seconds)
        .Field("traceInterval", &C::traceInterval)
        .Doc("Time between the trace's lines of the car's position; 0 writes none.", Unit::Seconds)
        .Op("SetThrottle", &C::SetThrottle)
        .Op("SetBrake", &C::SetBrake)
        .Op("SetSteer", &C::SetSteer)
        .Op("ReleaseAll", &C::ReleaseAll)
        .Check([](const C& car, const ContentProblem& problem) {
            // Without this body Step returns early and the car never drives.
            if (!car.gameObject().GetComponent<Rigidbody>())
                problem("", "a car needs a Rigidbody on its own object for its chassis");
            if (!car.gameObject().GetComponent<Collider>()) problem("", "a car needs a collider on its own object");
            // BuildVehicle passes over an empty entry silently, so the car would run a wheel
            // short; the index reported counts from 0.
            for (size_t i = 0; i < car.wheels.size(); ++i)
                if (!car.wheels[i]) problem("wheels", "wheel " + std::to_string(i) + " is not a CarWheel");
        });
}

}  // namespace sk
