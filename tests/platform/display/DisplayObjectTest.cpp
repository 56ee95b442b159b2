/*
 * Checks the geometry of display objects, the hit tests built on it, and how long masks keep
 * objects alive. Most geometry tests share one nested scene, whose pivot, rotation and parent
 * scale all have to be combined in the right order. Hit tests go the opposite way and carry a
 * point from global space down into the quad. The mask tests set masks across a screen's tree in
 * many arrangements, then drop the screen and use weak pointers to see that nothing remains.
 */
#include "platform/display/DisplayObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/error/Error.h"

using namespace lumi;

namespace {

constexpr double pi = std::numbers::pi;

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    // A tolerance is needed because the cosine of a quarter turn is not exactly zero in floating
    // point.
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

// A parent at (100, 50) scaled by 2, holding a 10 x 20 quad turned a quarter around its
// centre (pivot 5, 10): in the parent the quad spans x -10..10 and y -5..5.
struct NestedScene {
    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    std::shared_ptr<Quad> quad = std::make_shared<Quad>(10, 20);
    NestedScene() {
        parent->setPosition(100, 50);
        parent->setScale(2);
        quad->setPivot(5, 10);
        quad->setRotation(pi / 2);
        parent->addChild(quad);
    }
};

}  // namespace

TEST(DisplayObjectTest, bounds_follow_pivot_rotation_and_scale_of_every_ancestor) {
    NestedScene s;
    expectRect(s.quad->bounds(s.parent.get()), -10, -5, 20, 10);
    // Global is parent times 2 plus (100, 50): the left edge is -10 * 2 + 100 = 80, the top is -5
    // * 2 + 50 = 40, and the size doubles to 40 x 20.
    expectRect(s.quad->bounds(nullptr), 80, 40, 40, 20);
    // In its own space none of the quad's transforms apply.
    expectRect(s.quad->bounds(s.quad.get()), 0, 0, 10, 20);
    expectRect(s.parent->bounds(nullptr), 80, 40, 40, 20);
    // Width and height are measured in the parent's space, so the quarter turn swaps 10 x 20 into
    // 20 x 10, without the parent's scale.
    EXPECT_NEAR(s.quad->width(), 20, 1e-9);
    EXPECT_NEAR(s.quad->height(), 10, 1e-9);
}

TEST(DisplayObjectTest, negative_scale_mirrors_about_the_origin) {
    auto q = std::make_shared<Quad>(10, 20);
    auto parent = std::make_shared<Sprite>();
    parent->addChild(q);
    q->setX(30);
    q->setScaleX(-1);
    // Local x 0..10 is mirrored to 30..20, so the left edge moves to 20 while the width stays 10.
    expectRect(q->bounds(parent.get()), 20, 0, 10, 20);
    q->setScaleY(-0.5);
    expectRect(q->bounds(parent.get()), 20, -10, 10, 10);
    // Setting a size keeps the mirroring.
    q->setWidth(40);
    // The quad was 10 wide at scale -1, so 40 wide needs four times that, with the sign kept.
    EXPECT_NEAR(q->scaleX(), -4, 1e-9);
}

TEST(DisplayObjectTest, points_convert_between_local_and_global_space) {
    NestedScene s;
    // The pivot turns (0, 0) into (-5, -10), and the quarter turn, which sends (x, y) to (-y, x),
    // makes that (10, -5). Doubling and adding (100, 50) gives (120, 40).
    Point g = s.quad->localToGlobal({0, 0});
    EXPECT_NEAR(g.x, 120, 1e-9);  // local (0,0) is (10,-5) in the parent
    EXPECT_NEAR(g.y, 40, 1e-9);
    Point back = s.quad->globalToLocal(g);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayObjectTest, matrices_reach_siblings_and_refuse_strangers) {
    auto parent = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    parent->addChild(a);
    parent->addChild(b);
    a->setX(10);
    b->setY(10);
    b->setScale(2);
    // The path runs up to the shared parent and down into b: a's origin is (10, 0) there, (10,
    // -10) from b's origin, and (5, -5) after undoing b's scale of 2.
    Point p = a->transformationMatrixTo(b.get()).transform(0, 0);
    EXPECT_NEAR(p.x, 5, 1e-9);
    EXPECT_NEAR(p.y, -5, 1e-9);
    auto stranger = std::make_shared<Sprite>();
    // The two have no common ancestor, so no matrix between them exists.
    EXPECT_THROW(a->transformationMatrixTo(stranger.get()), Error);
}

TEST(DisplayObjectTest, skew_shears_the_axes) {
    auto q = std::make_shared<Quad>(10, 10);
    q->setSkewX(pi / 4);  // leans the y axis: (0, 10) goes to (-10 sin 45°, 10 cos 45°)
    Point bottomLeft = q->transformationMatrix().transform(0, 10);
    EXPECT_NEAR(bottomLeft.x, -10 * std::sin(pi / 4), 1e-9);
    EXPECT_NEAR(bottomLeft.y, 10 * std::cos(pi / 4), 1e-9);
}

TEST(DisplayObjectTest, rotation_is_kept_within_half_a_turn_each_way) {
    auto q = std::make_shared<Quad>(1, 1);
    q->setRotation(3 * pi / 2);
    // One full turn is taken off: 3/2 pi - 2 pi = -1/2 pi.
    EXPECT_NEAR(q->rotation(), -pi / 2, 1e-12);
    q->setRotation(-3 * pi / 2);
    EXPECT_NEAR(q->rotation(), pi / 2, 1e-12);
}

TEST(DisplayObjectTest, hit_test_uses_the_inverse_of_nested_transforms) {
    NestedScene s;
    // hitTest takes a point in the tested object's own space, so the global point is converted
    // first.
    auto at = [&](double x, double y) { return s.parent->hitTest(s.parent->globalToLocal({x, y})); };
    EXPECT_EQ(at(85, 42), s.quad);   // parent (-7.5, -4): inside
    EXPECT_EQ(at(85, 35), nullptr);  // parent (-7.5, -7.5): above the turned quad
    // In the parent this is (9.5, 4.5), just inside the corner at (10, 5).
    EXPECT_EQ(at(119, 59), s.quad);
}

TEST(DisplayObjectTest, an_untouchable_or_invisible_branch_is_never_hit) {
    NestedScene s;
    // (100, 50) is the parent's origin, where the quad's pivot sits, so the point is in the middle
    // of the quad.
    Point inside = s.parent->globalToLocal({100, 50});
    ASSERT_EQ(s.parent->hitTest(inside), s.quad);
    // Turning off the parent also hides its child from hits, although the quad itself stays
    // touchable.
    s.parent->setTouchable(false);
    EXPECT_EQ(s.parent->hitTest(inside), nullptr);
    s.parent->setTouchable(true);
    s.quad->setVisible(false);
    EXPECT_EQ(s.parent->hitTest(inside), nullptr);
    s.quad->setVisible(true);
    // A scale of 0 has no inverse, so no point can be carried into the quad; the answer must be a
    // plain miss.
    s.quad->setScaleX(0);
    EXPECT_EQ(s.parent->hitTest(inside), nullptr);
}

TEST(DisplayObjectTest, a_mask_limits_hits_to_its_shape) {
    auto parent = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(100, 100);
    parent->addChild(q);
    auto mask = std::make_shared<Shape>();
    mask->drawRect(0, 0, 10, 10);
    mask->drawRect(50, 50, 10, 10);
    q->setMask(mask);
    EXPECT_EQ(parent->hitTest({5, 5}), q);
    EXPECT_EQ(parent->hitTest({55, 55}), q);
    // (30, 30) lies within the mask's overall bounds, 0 to 60, but in neither square, so the shape
    // itself is tested and not its bounding box.
    EXPECT_EQ(parent->hitTest({30, 30}), nullptr);
    EXPECT_THROW(q->setMask(q), Error);
}

namespace {

// A screen's objects: root holds a (a sprite holding inner) and b; m is a sprite of no parent.
struct ScreenObjects {
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> a = std::make_shared<Sprite>();
    std::shared_ptr<Quad> inner = std::make_shared<Quad>(10, 10);
    std::shared_ptr<Quad> b = std::make_shared<Quad>(20, 20);
    std::shared_ptr<Sprite> m = std::make_shared<Sprite>();

    // Linking is a separate step so that a row can set a mask before the objects have parents.
    void build(DisplayObjectContainer& layer) {
        a->addChild(inner);
        root->addChild(a);
        root->addChild(b);
        layer.addChild(root);
    }
};

}  // namespace

// Masks set among a screen's objects, as a mediator may set them and in its order: until the
// screen goes every mask applies, however few hold it; when the screen leaves its layer and
// no one else holds it, every object goes with it.
TEST(DisplayObjectTest, masks_among_a_screens_objects_keep_nothing_alive_once_the_screen_goes) {
    using Set = std::function<void(const std::shared_ptr<DisplayObject>&, const std::shared_ptr<DisplayObject>&)>;
    struct Row {
        const char* what;
        // Each row builds the screen and sets masks in its own order, passing them through set so
        // that the test can note the pairs.
        std::function<void(ScreenObjects&, DisplayObjectContainer& layer, const Set& set)> masks;
    };
    const Row rows[] = {
        {"a child by its sibling", [](ScreenObjects& o, DisplayObjectContainer& layer, const Set& set) {
             o.build(layer);
             set(o.b, o.a);
         }},
        {"a child by its own parent", [](ScreenObjects& o, DisplayObjectContainer& layer, const Set& set) {
             o.build(layer);
             set(o.inner, o.a);
         }},
        {"a child by its parent before it is added", [](ScreenObjects& o, DisplayObjectContainer& layer, const Set& set) {
             set(o.inner, o.a);
             o.build(layer);
         }},
        {"a child by the root of the screen", [](ScreenObjects& o, DisplayObjectContainer& layer, const Set& set) {
             o.build(layer);
             set(o.inner, o.root);
         }},
        {"two siblings by each other", [](ScreenObjects& o, DisplayObjectContainer& layer, const Set& set) {
             // Each sibling masks the other, so if both links owned their mask the pair would
             // never be freed.
             o.build(layer);
             set(o.a, o.b);
             set(o.b, o.a);
         }},
        {"a child by a mask that only it holds", [](ScreenObjects& o, DisplayObjectContainer& layer, const Set& set) {
             // m has no parent and the test's own pointer soon ends, so the mask link alone must
             // keep it alive.
             o.build(layer);
             set(o.a, o.m);
         }},
        {"a child by a mask masked by the root", [](ScreenObjects& o, DisplayObjectContainer& layer, const Set& set) {
             // Owning links would form a ring here: root holds a, a is masked by m, and m is
             // masked by root.
             o.build(layer);
             set(o.a, o.m);
             set(o.m, o.root);
         }},
        {"a child by a mask that then takes in the screen", [](ScreenObjects& o, DisplayObjectContainer& layer, const Set& set) {
             o.build(layer);
             set(o.inner, o.m);
             // Adding root to m takes it out of the layer, so m must then join the layer. inner
             // ends up masked by its own ancestor.
             o.m->addChild(o.root);
             layer.addChild(o.m);
         }},
    };
    auto layer = std::make_shared<Sprite>();
    for (const Row& row : rows) {
        // Weak pointers let the test watch the objects without prolonging their lives.
        std::vector<std::pair<std::weak_ptr<DisplayObject>, std::weak_ptr<DisplayObject>>> masks;
        std::vector<std::weak_ptr<DisplayObject>> all;
        {
            // These strong pointers end with the block; after it, only the layer and the mask
            // links hold the objects.
            ScreenObjects o;
            row.masks(o, *layer, [&](const std::shared_ptr<DisplayObject>& object, const std::shared_ptr<DisplayObject>& mask) {
                object->setMask(mask);
                masks.emplace_back(object, mask);
            });
            all = {o.root, o.a, o.inner, o.b, o.m};
        }
        for (const auto& [object, mask] : masks) {
            // Stops the test here if the object is gone, because the next line dereferences the
            // locked pointer.
            ASSERT_FALSE(object.expired()) << row.what;
            EXPECT_EQ(object.lock()->mask(), mask.lock()) << row.what;
            EXPECT_FALSE(mask.expired()) << row.what;
        }
        // Nothing is disposed by this call, so the objects must vanish through their reference
        // counts alone.
        layer->removeChildren();  // the screen goes
        for (std::size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(all[i].expired()) << row.what << ": object " << i;
    }
}

TEST(DisplayObjectTest, alpha_is_clamped) {
    auto q = std::make_shared<Quad>(1, 1);
    q->setAlpha(2);
    EXPECT_EQ(q->alpha(), 1);
    q->setAlpha(-1);
    EXPECT_EQ(q->alpha(), 0);
}

TEST(DisplayObjectTest, display_objects_must_be_shared) {
    // No shared pointer owns an object on the stack, so none can be handed out.
    Quad onStack(1, 1);
    EXPECT_THROW(onStack.sharedFromThis(), Error);
    EXPECT_THROW(Quad(-1, 1), Error);
}
