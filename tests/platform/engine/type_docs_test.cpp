// What the registry says about a type for the content reference: descriptions and units given
// beside the fields, inherited with them, and layer masks read as the layers' names.
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

// A namespace of its own: the tests of a folder compile together in unity batches.
namespace sk::test::type_docs_test {
namespace {

struct Shape : public Behaviour {
    float size = 1;
    LayerMask blockedBy = LayerMask::Of({9});
    static void Describe(TypeBuilder<Shape>& t) {
        t.About("A shape.");
        t.Field("size", &Shape::size)
            .Doc("Edge length.", Unit::Metres)
            .Range(0, 10)
            .Field("blockedBy", &Shape::blockedBy)
            .Doc("Layers that stop it.");
    }
};

// Another base first, so the Shape inside a Ball does not start where the Ball does.
struct Spin {
    virtual ~Spin() = default;
    double rate[4] = {};
};

struct Ball : public Spin, public Shape {
    int bounces = 0;
    static void Describe(TypeBuilder<Ball>& t) {
        t.About("A ball.");
        t.Base<Shape>().Field("bounces", &Ball::bounces);
    }
};

TEST(TypeDocs, EachFieldKeepsItsOwnTextAndUnitAlsoWhenInherited) {
    TypeRegistry r;
    SK_COMPONENT(r, Shape);
    SK_COMPONENT(r, Ball);
    const TypeInfo* ball = r.Find("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->description, "A ball.");
    const FieldInfo* size = ball->FindField("size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->description, "Edge length.");
    EXPECT_EQ(size->unit, Unit::Metres);
    EXPECT_TRUE(size->ranged);  // a Range after the Doc still applies to the same field
    const FieldInfo* bounces = ball->FindField("bounces");
    ASSERT_NE(bounces, nullptr);
    EXPECT_EQ(bounces->description, "");
    EXPECT_EQ(bounces->unit, Unit::None);

    // The mask of an inherited field is read from the derived object, through its base.
    const FieldInfo* blocked = ball->FindField("blockedBy");
    ASSERT_NE(blocked, nullptr);
    ASSERT_TRUE(blocked->mask);
    Ball b;
    b.blockedBy = LayerMask::Of({9, 13});
    EXPECT_EQ(blocked->mask(&b).value, LayerMask::Of({9, 13}).value);
    EXPECT_FALSE(size->mask);
}

TEST(LayerNames, MasksReadAsTheNamesOfTheirLayers) {
    LayerNames names;
    names.Name(9, "Wall");
    names.Name(13, "HitZone");
    names.Name(32, "Nowhere");  // no such layer: ignored
    names.Name(-1, "Nowhere");
    struct Case {
        LayerMask mask;
        const char* text;
    } cases[] = {
        {LayerMask::Of({9, 13}), "[9 Wall, 13 HitZone]"},
        {LayerMask::Of({3, 9}), "[3, 9 Wall]"},
        {LayerMask(0), "[]"},
        {LayerMask(-1), "every layer"},
        {LayerMask::Of({31}), "[31]"},
    };
    for (const Case& c : cases) EXPECT_EQ(names.MaskText(c.mask), c.text) << c.mask.value;
    EXPECT_EQ(names.Text(9), "9 Wall");
    EXPECT_EQ(names.Text(40), "40");
    EXPECT_EQ(names.Of(32), "");
}

}  // namespace
}  // namespace sk::test::type_docs_test
