#pragma once
// The one subscriber of every kind of record (the trace writer): an overload per record, so a
// record nobody writes down does not compile.
#include "platform/observe/level_report.h"
#include "platform/observe/records.h"

namespace sk {

class RecordWriter {
public:
    // recording: a flag that says whether records go anywhere now, outliving the writer.
    explicit RecordWriter(const bool* recording) : recording_(recording) {}
    virtual ~RecordWriter() = default;
    // Whether records go anywhere now; publishers skip gathering one when nothing wants it. A
    // load, not a call: the event bus asks it on every raise.
    bool Recording() const { return *recording_; }

    virtual void Record(const observed::LogWritten&) = 0;
    virtual void Record(const observed::EventRaised&) = 0;
    virtual void Record(const observed::ScreenChanged&) = 0;
    virtual void Record(const observed::StoreSaved&) = 0;
    virtual void Record(const observed::SceneLoadBegun&) = 0;
    virtual void Record(const observed::SceneActivated&) = 0;
    virtual void Record(const observed::TimeScaleChanged&) = 0;
    virtual void Record(const observed::UiTapped&) = 0;
    virtual void Record(const observed::PointerMoved&) = 0;
    virtual void Record(const observed::ListenerVolumeSet&) = 0;
    virtual void Record(const observed::SoundPlayed&) = 0;
    virtual void Record(const observed::SoundAtPoint&) = 0;
    virtual void Record(const observed::HapticPlayed&) = 0;
    virtual void Record(const observed::FeedbackPlayed&) = 0;
    virtual void Record(const observed::HighlightSet&) = 0;
    virtual void Record(const observed::BlurStarted&) = 0;
    virtual void Record(const observed::BlurReached&) = 0;
    virtual void Record(const observed::MarkerHidden&) = 0;
    virtual void Record(const observed::PlayerDamaged&) = 0;
    virtual void Record(const observed::PlayerHealed&) = 0;
    virtual void Record(const observed::PlayerMoved&) = 0;
    virtual void Record(const observed::WeaponSelected&) = 0;
    virtual void Record(const observed::ShotFired&) = 0;
    virtual void Record(const observed::HeadShot&) = 0;
    virtual void Record(const observed::EnemyShot&) = 0;
    virtual void Record(const observed::CarMoved&) = 0;
    virtual void Record(const observed::AdSdkAction&) = 0;
    virtual void Record(const observed::AdNoticeDelivered&) = 0;
    virtual void Record(const observed::AdSteered&) = 0;
    virtual void Record(const observed::AdCalled&) = 0;
    virtual void Record(const observed::AnalyticsCheckStarted&) = 0;
    virtual void Record(const observed::AnalyticsChecked&) = 0;
    virtual void Record(const observed::AnalyticsCollection&) = 0;
    virtual void Record(const observed::AnalyticsSent&) = 0;
    virtual void Record(const observed::AnalyticsSteered&) = 0;
    virtual void Record(const observed::EngineAnalyticsSent&) = 0;
    virtual void Record(const observed::UrlOpened&) = 0;
    virtual void Record(const observed::PackageChanged&) = 0;
    virtual void Record(const observed::ToastShown&) = 0;
    virtual void Record(const observed::ShareStarted&) = 0;
    virtual void Record(const observed::ActivityStarted&) = 0;
    virtual void Record(const observed::InstalledQueried&) = 0;
    virtual void Record(const observed::LevelStarted&) = 0;
    virtual void Record(const observed::LevelEnded&) = 0;
    virtual void Record(const observed::LevelCannotStart&) = 0;
    virtual void Record(const observed::AutoplaySwitched&) = 0;
    virtual void Record(const observed::FieldEdited&) = 0;

private:
    const bool* recording_;
};

}  // namespace sk
