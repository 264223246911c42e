/*
 * Makes one write to a small hierarchy and checks which transforms a change list then hands over,
 * and in what order. Each table row holds a write and the expected names; the parameterised test
 * opens two lists, watches, empties them, writes, then takes again. A separate test destroys a
 * watched object while it is queued. Everything goes through Take, which empties a list, so the
 * order of takes and writes decides what each check sees.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/sphere_collider.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Grandparent / Parent / Child, each watched by one change list and taken off it once; then one
// write, and what the next take hands over.
struct ChangeCase {
    const char* name;
    std::function<void(GameObject& grand, GameObject& parent, GameObject& child)> write;
    // Order counts, because the whole vector is compared; an empty one means the write must queue
    // nothing.
    std::vector<std::string> queued;  // names, in the order they were queued
};

// The rows that expect nothing write a value the fresh object already has: position zero, layer 0,
// radius 0.5. If one of those starting values changes, its row becomes a real change and fails.
const ChangeCase kChangeCases[] = {
    {"a position",
     [](GameObject&, GameObject&, GameObject& c) {
         c.transform().set_localPosition({1, 0, 0});
     },
     {"Child"}},
    {"a grandparent's rotation, the parent never read",
     [](GameObject& g, GameObject&, GameObject&) { g.transform().set_localRotation(Quaternion::Euler(0, 30, 0)); },
     {"Grand", "Parent", "Child"}},
    {"the parent's scale",
     [](GameObject&, GameObject& p, GameObject&) {
         p.transform().set_localScale({2, 2, 2});
     },
     {"Parent", "Child"}},
    {"a new parent",
     [](GameObject& g, GameObject&, GameObject& c) { c.transform().SetParent(&g.transform()); },
     {"Child"}},
    {"the same bits again", [](GameObject&, GameObject&, GameObject& c) { c.transform().set_localPosition({}); }, {}},
    {"two writes, queued once",
     [](GameObject&, GameObject&, GameObject& c) {
         c.transform().set_localPosition({1, 0, 0});
         // A read between the two writes must not let the second one queue the child again before
         // the list is taken.
         c.transform().position();
         c.transform().set_localPosition({2, 0, 0});
         c.layer = 3;
     },
     {"Child"}},
    {"the layer", [](GameObject&, GameObject& p, GameObject&) { p.layer = 5; }, {"Parent"}},
    {"the same layer", [](GameObject&, GameObject& p, GameObject&) { p.layer = 0; }, {}},
    {"a collider's field",
     [](GameObject&, GameObject&, GameObject& c) { c.GetComponent<SphereCollider>()->radius = 2; },
     {"Child"}},
    {"a collider's field, the same bits",
     [](GameObject&, GameObject&, GameObject& c) { c.GetComponent<SphereCollider>()->radius = 0.5f; },
     {}},
};

class ChangeListTest : public ::testing::TestWithParam<ChangeCase> {};

// Returns names rather than pointers so that a failure prints readably. The list is empty
// afterwards.
std::vector<std::string> Take(World& world, int list) {
    std::vector<Transform*> taken;
    world.TakeChanges(list, taken);
    std::vector<std::string> names;
    for (Transform* t : taken) {
        names.push_back(t->gameObject().name);
        // Reading the pose here means each transform handed over has been read before the next
        // write.
        t->worldPose();
    }
    return names;
}

TEST_P(ChangeListTest, AWatchedTransformIsHandedOverOnceAfterEachChange) {
    TestWorld w;
    GameObject* grand = w.world.CreateObject("Grand");
    GameObject* parent = w.world.CreateObject("Parent", &grand->transform());
    GameObject* child = w.world.CreateObject("Child", &parent->transform());
    child->AddComponent<SphereCollider>();
    const int list = w.world.OpenChangeList();
    // Another list watching only the child, to show lists keep apart.
    const int other = w.world.OpenChangeList();
    for (GameObject* go : {grand, parent, child}) go->transform().Watch(list);
    child->transform().Watch(other);
    // Both lists are emptied before the write, so the names checked later come from the write and
    // not from the setup.
    Take(w.world, list);
    Take(w.world, other);
    // Only the child's pose is read from here on: a parent's pose stays as the child's read left it.
    GetParam().write(*grand, *parent, *child);
    EXPECT_EQ(Take(w.world, list), GetParam().queued);
    EXPECT_EQ(Take(w.world, list), std::vector<std::string>{}) << "handed over twice";
    // The other list watches only the child, so it must give Child when the row names it and
    // nothing otherwise, even though the first list was taken just before.
    const bool childQueued =
        std::find(GetParam().queued.begin(), GetParam().queued.end(), "Child") != GetParam().queued.end();
    EXPECT_EQ(Take(w.world, other), childQueued ? std::vector<std::string>{"Child"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EachWrite, ChangeListTest, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                             // GoogleTest wants unique names without spaces or punctuation, so "a
                             // position" becomes "aposition". Two rows that differ only in
                             // punctuation would clash.
                             return n;
                         });

TEST(ChangeList, ATransformDestroyedWhileQueuedIsNotHandedOver) {
    TestWorld w;
    const int list = w.world.OpenChangeList();
    GameObject* gone = w.world.CreateObject("Gone");
    GameObject* stays = w.world.CreateObject("Stays");
    gone->transform().Watch(list);
    stays->transform().Watch(list);
    gone->transform().set_localPosition({1, 0, 0});
    stays->transform().set_localPosition({1, 0, 0});
    // Gone is still queued here. Take reads each object's name, so an entry left behind after the
    // frame would be a read of freed memory.
    w.world.Destroy(gone);
    w.world.RunFrames(1);  // its memory goes at the end of the frame
    EXPECT_EQ(Take(w.world, list), std::vector<std::string>{"Stays"});
}

}  // namespace
}  // namespace sk::test
