/*
 * Fills a type registry for the presentation layer: three event names first, then the behaviour
 * classes, each under a string equal to its class name. The component call is a template over the
 * class, which is why the registered classes' headers are included here. The strings are
 * independent of the C++ identifiers, so renaming a class does not rename its entry.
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

namespace sk {

void RegisterPresentationTypes(TypeRegistry& r) {
    // Names the showcase content raises.
    r.DeclareEvent("TIPS_SHOWN");
    r.DeclareEvent("SHOWCASE_VISIBLE");
    r.DeclareEvent("SHOWCASE_HIDDEN");

    // Camera effects.
    r.Component<KDR_CameraBlur>("KDR_CameraBlur");
    r.Component<KDR_FadeCamera>("KDR_FadeCamera");

    // Tweens and reveals.
    r.Component<KDR_PlayAllTweensOnEnable>("KDR_PlayAllTweensOnEnable");
    // Finds its tweens by identifier, whereas the entry above collects them from its own
    // hierarchy.
    r.Component<KDR_PlayAndStopAllTweens>("KDR_PlayAndStopAllTweens");
    r.Component<KDR_EnableAfterDelays>("KDR_EnableAfterDelays");
    r.Component<KDR_MaterialOfFsetter>("KDR_MaterialOfFsetter");
    r.Component<KDR_EnableDisableEvents>("KDR_EnableDisableEvents");
    r.Component<KDR_ObjectVisibleByCamera>("KDR_ObjectVisibleByCamera");
    r.Component<KDR_DisableSceneObject>("KDR_DisableSceneObject");

    // Touch orbit controls.
    r.Component<KDR_MoveAroundObject>("KDR_MoveAroundObject");
    // Shares the FingerTurn base with the entry above; both describe the base's fields through
    // DescribeFingerTurn.
    r.Component<KDR_RotateObjectWithFinger>("KDR_RotateObjectWithFinger");
    // Declares no fields of its own to author: its speed is a compile-time constant.
    r.Component<Rotate>("Rotate");

    // UI styling.
    r.Component<KDR_UI_Element>("KDR_UI_Element");
    r.Component<KDR_AllFontsSettings>("KDR_AllFontsSettings");
    r.Component<KDR_UI_ImagesSetting>("KDR_UI_ImagesSetting");
    r.Component<KDR_BgRescale>("KDR_BgRescale");
    r.Component<KDR_ArrangeObjectsInSequence>("KDR_ArrangeObjectsInSequence");
}

}  // namespace sk
