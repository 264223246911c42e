/*
 * Shows one environment panel at a time and numbers its buttons as a slice of one continuous run
 * of levels. Start has to run before SelectNext has any effect, since it takes the levels per
 * environment from the first panel. Both settle ActiveEnveroment and leave the rest to
 * SetUpActiveEnvironment, which publishes the index, switches the panels and sets up the buttons.
 */
#include "level_select/kdr_level_menu_two.h"

#include <algorithm>

#include "core/kdr_constants.h"
#include "level_select/level_progress.h"
#include "platform/engine/log.h"

namespace sk {

void KDR_LevelMenuTwo::Describe(TypeBuilder<KDR_LevelMenuTwo>& t) {
    t.About("The environment level menu: levels in panels of one environment each, one shown at a time.");
    // The first environment's button count numbers every level: there must be one.
    t.Field("kDR_LevelMenuTwoEnvieroments", &KDR_LevelMenuTwo::kDR_LevelMenuTwoEnvieroments)
        .Doc("The environment panels, in order.")
        .NonEmpty()
        .Field("EnvieromentName", &KDR_LevelMenuTwo::EnvieromentName)
        .Doc("Shows the name of the environment shown.")
        .Op("SelectNext", &KDR_LevelMenuTwo::SelectNext)
        .Check([](const KDR_LevelMenuTwo& menu, const ContentProblem& problem) {
            const auto& envs = menu.kDR_LevelMenuTwoEnvieroments;
            // Without a first panel there is no count to compare the others with; an empty list is
            // already covered by NonEmpty.
            if (envs.empty() || !envs.front()) return;
            const size_t p = envs.front()->kDR_LevelMenuTwoButtons.size();
            if (p == 0) problem("kDR_LevelMenuTwoEnvieroments", "the first environment has no level buttons");
            for (size_t v = 1; v < envs.size(); ++v)
                if (envs[v] && envs[v]->kDR_LevelMenuTwoButtons.size() != p)
                    problem("kDR_LevelMenuTwoEnvieroments",
                            "environment " + std::to_string(v) + " has " +
                                std::to_string(envs[v]->kDR_LevelMenuTwoButtons.size()) +
                                " level buttons, the first has " + std::to_string(p) +
                                ": levels are counted with the first's");
        });
}

void KDR_LevelMenuTwo::Start() {
    KDR_LevelMenuTwoEnvieroment* first =
        kDR_LevelMenuTwoEnvieroments.empty() ? nullptr : kDR_LevelMenuTwoEnvieroments.front().get();
    NumberOfLevelsperEnvieroment = first ? static_cast<int>(first->kDR_LevelMenuTwoButtons.size()) : 0;
    // The count is a divisor below, so zero has to stop here. It also stays zero afterwards, which
    // makes SelectNext return early.
    if (NumberOfLevelsperEnvieroment == 0) {
        Log::Error("KDR_LevelMenuTwo: the first environment has no level buttons");
        return;
    }
    lastUnlockLevel = LevelProgress::LastUnlockLevel();
    // With 10 levels per environment, last unlocked level 10 gives environment 0 and level 11
    // gives environment 1.
    ActiveEnveroment = (lastUnlockLevel - 1) / NumberOfLevelsperEnvieroment;
    // With every level passed the current level lies past the last environment: open the last.
    ActiveEnveroment = std::clamp(ActiveEnveroment, 0, static_cast<int>(kDR_LevelMenuTwoEnvieroments.size()) - 1);
    SetUpActiveEnvironment();
}

void KDR_LevelMenuTwo::SelectNext(int i) {
    const int count = static_cast<int>(kDR_LevelMenuTwoEnvieroments.size());
    if (count == 0 || NumberOfLevelsperEnvieroment == 0) return;
    ActiveEnveroment += i;
    // A step past either end lands on the opposite end, and any excess is dropped: from the last
    // of three panels, a step of 2 still shows the first.
    if (ActiveEnveroment >= count) ActiveEnveroment = 0;
    else if (ActiveEnveroment < 0) ActiveEnveroment = count - 1;
    SetUpActiveEnvironment();
}

void KDR_LevelMenuTwo::SetUpActiveEnvironment() {
    // Written first, so the shared index is current before any button is set up, and also when the
    // panel's reference turns out to be null.
    KDR_Constants::enveromentIndex() = ActiveEnveroment;
    // Every panel is switched off, so the one shown before need not be remembered.
    for (const auto& env : kDR_LevelMenuTwoEnvieroments)
        if (env) env->gameObject().SetActive(false);
    KDR_LevelMenuTwoEnvieroment* env = kDR_LevelMenuTwoEnvieroments[static_cast<size_t>(ActiveEnveroment)].get();
    if (!env) return;
    env->gameObject().SetActive(true);
    if (EnvieromentName) EnvieromentName->text = env->EnveromentName;
    const int p = NumberOfLevelsperEnvieroment;
    // The total index is the position plus the full environments before it: position 3 in
    // environment 2, at 10 levels each, is 23. The factor is the first panel's count, so a panel
    // of another size would make indices overlap or leave gaps.
    for (size_t e = 0; e < env->kDR_LevelMenuTwoButtons.size(); ++e)
        if (KDR_LevelMenuTwoButton* b = env->kDR_LevelMenuTwoButtons[e].get())
            b->SetLevelButtonUI(static_cast<int>(e) + ActiveEnveroment * p, ActiveEnveroment, static_cast<int>(e));
}

}  // namespace sk
