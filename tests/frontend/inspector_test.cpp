/*
 * Edits one component field through the inspector and checks three outcomes together: the returned
 * problem text, the field's value and the trace. Each case builds its own world, so no edit
 * carries over to the next.
 */
#include "frontend/inspector.h"
#include "platform/kits/shooter/character_damage.h"
#include "test_world.h"
#include "window_fixture.h"

namespace sk::window_test {
namespace {

TEST(WindowInspector, AFieldEditGoesThroughTheContentWriteAndIsTracedOrNamesItsProblem) {
    struct Case {
        const char* field;
        const char* value;
        const char* problem;  // empty: taken
        // The value expected after the edit: a refused edit must leave the 100 the enemy was built
        // with.
        float hitPoints;
    };
    const Case cases[] = {
        {"hitPoints", "35", "", 35},
        {"hitPoints", "\"many\"", "number", 100},
        {"hitPionts", "35", "has no field hitPionts", 100},
        {"hitPoints", "35 36", "not a JSON value", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        TestWorld w;
        auto roots = w.Build(R"({"name": "Enemy", "components": [{"type": "CharacterDamage", "hitPoints": 100}]})");
        // EditField takes the component's position in the object's list, so it is found by
        // comparing pointers. The cast to Component* makes both sides the same base pointer.
        size_t index = 0;
        const auto& components = roots[0]->components();
        while (index < components.size() &&
               components[index].get() != static_cast<Component*>(roots[0]->GetComponent<CharacterDamage>()))
            ++index;
        const std::string problem = Inspector::EditField(w.world, *roots[0], index, c.field, c.value);
        if (*c.problem == 0) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
        EXPECT_FLOAT_EQ(roots[0]->GetComponent<CharacterDamage>()->hitPoints, c.hitPoints);
        const auto edits = w.Trace("inspector");
        // A taken edit leaves exactly one trace line and a refused one leaves none. This is an
        // ASSERT because the lines below index the first entry.
        ASSERT_EQ(edits.size(), *c.problem == 0 ? 1u : 0u);
        if (!edits.empty()) {
            EXPECT_EQ(edits[0]["object"], "/Enemy");
            EXPECT_EQ(edits[0]["component"], "CharacterDamage");
            EXPECT_EQ(edits[0]["value"], 35);
        }
    }
}

}  // namespace
}  // namespace sk::window_test
