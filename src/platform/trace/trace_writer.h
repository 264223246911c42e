/*
 * Declares the subscriber that has one Record overload per record type, each overriding a virtual
 * of RecordWriter. A record reaches its overload by its static type, and the overload emits at
 * most one line into the Trace given at construction. The writer keeps only a reference to that
 * trace, so lines come out in the order the Record calls are made.
 */
#pragma once
// The trace writer: the one subscriber that turns each record of the run into its line.
#include "platform/observe/record_writer.h"

namespace sk {

// A forward declaration is enough, as the class only holds and takes a reference; users of this
// header do not pull in the trace's own.
class Trace;

class TraceWriter final : public RecordWriter {
public:
    // The trace is not owned and must outlive the writer, since the base also receives the address
    // of its enabled flag.
    explicit TraceWriter(Trace& trace);

    // A new record type needs its overload declared here and defined with its line; override makes
    // the compiler reject one that matches no virtual in the base.
    void Record(const observed::LogWritten&) override;
    void Record(const observed::EventRaised&) override;
    void Record(const observed::ScreenChanged&) override;
    void Record(const observed::StoreSaved&) override;
    void Record(const observed::SceneLoadBegun&) override;
    void Record(const observed::SceneActivated&) override;
    void Record(const observed::TimeScaleChanged&) override;
    void Record(const observed::UiTapped&) override;
    void Record(const observed::PointerMoved&) override;
    void Record(const observed::ListenerVolumeSet&) override;
    void Record(const observed::SoundPlayed&) override;
    void Record(const observed::SoundAtPoint&) override;
    void Record(const observed::HapticPlayed&) override;
    void Record(const observed::FeedbackPlayed&) override;
    void Record(const observed::HighlightSet&) override;
    void Record(const observed::BlurStarted&) override;
    void Record(const observed::BlurReached&) override;
    void Record(const observed::MarkerHidden&) override;
    void Record(const observed::PlayerDamaged&) override;
    void Record(const observed::PlayerHealed&) override;
    void Record(const observed::PlayerMoved&) override;
    void Record(const observed::WeaponSelected&) override;
    void Record(const observed::ShotFired&) override;
    void Record(const observed::HeadShot&) override;
    void Record(const observed::EnemyShot&) override;
    void Record(const observed::CarMoved&) override;
    void Record(const observed::AdSdkAction&) override;
    void Record(const observed::AdNoticeDelivered&) override;
    void Record(const observed::AdSteered&) override;
    void Record(const observed::AdCalled&) override;
    void Record(const observed::AnalyticsCheckStarted&) override;
    void Record(const observed::AnalyticsChecked&) override;
    void Record(const observed::AnalyticsCollection&) override;
    void Record(const observed::AnalyticsSent&) override;
    void Record(const observed::AnalyticsSteered&) override;
    void Record(const observed::EngineAnalyticsSent&) override;
    void Record(const observed::UrlOpened&) override;
    void Record(const observed::PackageChanged&) override;
    void Record(const observed::ToastShown&) override;
    void Record(const observed::ShareStarted&) override;
    void Record(const observed::ActivityStarted&) override;
    void Record(const observed::InstalledQueried&) override;
    void Record(const observed::LevelStarted&) override;
    void Record(const observed::LevelEnded&) override;
    void Record(const observed::LevelCannotStart&) override;
    void Record(const observed::AutoplaySwitched&) override;
    void Record(const observed::FieldEdited&) override;

private:
    // Being a reference, it cannot be pointed at another trace later.
    Trace& trace_;
};

}  // namespace sk
