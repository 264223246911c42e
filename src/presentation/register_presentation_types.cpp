/*
 * Declares the presentation events and component types to the registry passed in, in one call. The
 * events come first, then the components in groups by purpose. KDR_UI_Element and
 * KDR_UI_ImagesSetting bring their field or operation in a static Describe of their own, while two
 * other components get their descriptive text here.
 */
#include "platform/reflect/type_registry.h"
#include "presentation/kdr_all_fonts_settings.h"
#include "presentation/kdr_arrange_objects_in_sequence.h"
#include "presentation/kdr_bg_rescale.h"
#include "presentation/kdr_camera_blur.h"
#include "presentation/kdr_disable_scene_object.h"
#include "presentation/kdr_enable_after_delays.h"
#include "presentation/kdr_enable_disable_events.h"
#include "presentation/kdr_fade_camera.h"
#include "presentation/kdr_material_of_fsetter.h"
#include "presentation/kdr_move_around_object.h"
#include "presentation/kdr_object_visible_by_camera.h"
#include "presentation/kdr_play_all_tweens_on_enable.h"
#include "presentation/kdr_play_and_stop_all_tweens.h"
#include "presentation/kdr_rotate_object_with_finger.h"
#include "presentation/kdr_ui_element.h"
#include "presentation/kdr_ui_images_setting.h"
#include "presentation/register_presentation_types.h"
#include "presentation/rotate.h"
#include "presentation/presentation_events.h"

namespace sk {

// Passes the EventId constants rather than string literals, so each name is spelled in one place,
// presentation_events.h, and the declared and raised ids cannot drift apart.
void RegisterPresentationTypes(TypeRegistry& r) {
    // Names the showcase content raises.
    r.DeclareEvent(PresentationEvents::TIPS_SHOWN);
    r.DeclareEvent(PresentationEvents::SHOWCASE_VISIBLE);
    r.DeclareEvent(PresentationEvents::SHOWCASE_HIDDEN);

    // Camera effects.
    SK_COMPONENT(r, KDR_CameraBlur);
    SK_COMPONENT(r, KDR_FadeCamera);

    // Tweens and reveals.
    SK_COMPONENT(r, KDR_PlayAllTweensOnEnable);
    SK_COMPONENT(r, KDR_PlayAndStopAllTweens);
    SK_COMPONENT(r, KDR_EnableAfterDelays);
    SK_COMPONENT(r, KDR_MaterialOfFsetter);
    SK_COMPONENT(r, KDR_EnableDisableEvents);
    SK_COMPONENT(r, KDR_ObjectVisibleByCamera);
    SK_COMPONENT(r, KDR_DisableSceneObject).About("Switches its own object off on the first frame.");

    // Touch orbit controls.
    SK_COMPONENT(r, KDR_MoveAroundObject);
    SK_COMPONENT(r, KDR_RotateObjectWithFinger);
    // Rotate has no Describe in its class, so its text is attached here. The 100 repeats
    // Rotate::kDegreesPerSecond by hand; change both together.
    SK_COMPONENT(r, Rotate).About("Spins its object about the vertical axis at 100 degrees a second of game time.");

    // UI styling.
    SK_COMPONENT(r, KDR_UI_Element);
    SK_COMPONENT(r, KDR_AllFontsSettings);
    SK_COMPONENT(r, KDR_UI_ImagesSetting);
    SK_COMPONENT(r, KDR_BgRescale);
    SK_COMPONENT(r, KDR_ArrangeObjectsInSequence);
}

}  // namespace sk
