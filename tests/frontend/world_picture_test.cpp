#include "platform/kits/shooter/character_damage.h"
#include "test_world.h"
#include "window_fixture.h"

namespace sk::window_test {
namespace {

// The pixel at the middle of a picture of the world.
struct Rgb {
    int r, g, b;
};
Rgb Middle(const Picture& p) {
    const unsigned char* c = p.at(p.width / 2, p.height / 2);
    return {c[0], c[1], c[2]};
}

TEST(WindowPictures, AnEnemyDarkensAsItsHitPointsFallAndFallsOverWhenDead) {
    TestWorld w;
    auto roots =
        w.Build(R"([{"name": "Cam", "tag": "MainCamera", "position": [0, 1, -4], "components": [{"type": "Camera"}]},
        {"name": "Enemy", "position": [0, 1, 0], "components": [
            {"type": "CapsuleCollider", "radius": 0.5, "height": 2}, {"type": "CharacterDamage", "hitPoints": 100}]}])");
    w.Frames(1);
    OffscreenPainter painter(320, 180);
    const Rgb full = Middle(painter.Paint(w.world, nullptr));
    EXPECT_GT(full.r, 120);
    EXPECT_LT(full.g, 80);
    CharacterDamage* d = roots[1]->GetComponent<CharacterDamage>();
    d->ApplyDamage(70);
    w.Frames(1);
    const Rgb hurt = Middle(painter.Paint(w.world, nullptr));
    EXPECT_LT(hurt.r, full.r - 40) << "a hit enemy is drawn darker";
    EXPECT_GT(hurt.r, hurt.g) << "and still reddish";
    d->ApplyDamage(100);
    w.Seconds(1);  // the fall takes 0.6 s
    const Picture dead = painter.Paint(w.world, nullptr);
    // Fallen over: its upper half is no longer in the middle of the view's top half.
    const unsigned char* above = dead.at(dead.width / 2, dead.height / 4);
    EXPECT_NE(Middle(dead).r, hurt.r);
    EXPECT_GT(above[2], above[0]) << "the sky shows where its head was";
}

// A scene with a car and no camera is watched from behind the car; the engine decides no
// visibility there, so the view leaves out what lies outside its own frustum, and only that.
TEST(WindowPictures, TheChaseViewLeavesOutWhatIsBehindItOrOffToTheSide) {
    TestWorld w;
    w.Build(R"([{"name": "Car", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody"},
            {"type": "BoxCollider", "size": [2, 1, 4]}, {"type": "CarController", "wheels": ["/Car/W:CarWheel"]}],
            "children": [{"name": "W", "position": [0.8, -0.3, 1.4], "components": [{"type": "CarWheel", "radius": 0.4}]}]},
        {"name": "Ahead", "position": [0, 0.5, 30], "components": [{"type": "BoxCollider"}]},
        {"name": "FarAhead", "position": [0, 0.5, 900], "components": [{"type": "BoxCollider", "size": [40, 40, 1]}]},
        {"name": "Behind", "position": [0, 0.5, -60], "components": [{"type": "BoxCollider"}]},
        {"name": "Aside", "position": [300, 0.5, 10], "components": [{"type": "BoxCollider"}]}])");
    w.Frames(1);
    OffscreenPainter painter(320, 180);
    const Picture p = painter.Paint(w.world, nullptr);
    EXPECT_TRUE(painter.renderer().scene().showedWorld());
    // The car's body, its wheel's tyre and spoke, and the two boxes ahead.
    EXPECT_EQ(painter.renderer().scene().instancesDrawn(), 5u);
}

TEST(WindowPictures, TheInspectorsSelectionIsOutlinedInTheView) {
    TestWorld w;
    w.Build(R"([{"name": "Cam", "tag": "MainCamera", "position": [0, 1, -5], "components": [{"type": "Camera"}]},
        {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]}])");
    w.Frames(1);
    OffscreenPainter painter(320, 180);
    const Picture plain = painter.Paint(w.world, nullptr);
    painter.renderer().scene().SetSelection("/Wall");
    const Picture selected = painter.Paint(w.world, nullptr);
    // The whole view: the shell tints the box and a rim round it.
    const int all[4] = {0, 0, 320, 180};
    EXPECT_GT(ChangedPixels(plain, selected, all), 300);
    painter.renderer().scene().SetSelection("/Nothing");
    EXPECT_EQ(ChangedPixels(plain, painter.Paint(w.world, nullptr), all), 0);
}

TEST(WindowPictures, SnapshotWritesTheCameraAsPngAndAFlipBookAndRefusesWhatItCannotWrite) {
    const std::string png = TempPath("arena.png"), book = TempPath("book");
    ASSERT_EQ(Cli("snapshot --scene 1 --view camera --at 1 --out " + png + " 2>/dev/null"), 0);
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_EQ(ReadText(png).substr(1, 3), "PNG");
    ASSERT_EQ(Cli("snapshot --scene 1 --view camera --at 1 --every 0.25 --out " + book + " 2>/dev/null"), 0);
    int pictures = 0;
    for (const auto& e : std::filesystem::directory_iterator(book)) pictures += e.path().extension() == ".png";
    EXPECT_EQ(pictures, 5);  // 0, 0.25, 0.5, 0.75 and 1 s
    EXPECT_EQ(Cli("snapshot --scene 1 --view camera --out " + TempPath("a.svg") + " 2>/dev/null"), 2);
    EXPECT_EQ(Cli("snapshot --scene 1 --out " + TempPath("a.png") + " 2>/dev/null"), 2);
    EXPECT_EQ(Cli("snapshot --scene 1 --every 1 --out " + book + " 2>/dev/null"), 2);
    EXPECT_EQ(Cli("snapshot --scene 1 --view camera --at 0 --out /nonexistent/dir/a.png 2>/dev/null"), 1);
}

}  // namespace
}  // namespace sk::window_test
