#include "screen/util/AnimationUtil.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "screen/util/IAnimationStoppable.h"
#include "screen/view/AnimatedDisplayObjectContainer.h"

namespace lumi {
namespace {

// An element that plays something of its own; it can remove another object when stopped.
class Player : public Sprite, public IAnimationStoppable {
public:
    Player(std::string name, std::vector<std::string>& log) : log_(log) { setName(name); }
    void stopAnimation() override {
        log_.push_back(name());
        if (removeOnStop) removeOnStop->removeFromParent();
    }
    std::shared_ptr<DisplayObject> removeOnStop;

private:
    std::vector<std::string>& log_;
};

TEST(AnimationUtilTest, stop_reaches_the_target_and_every_descendant_in_order) {
    std::vector<std::string> log;
    auto root = std::make_shared<Player>("root", log);
    auto plain = std::make_shared<Sprite>();
    auto a = std::make_shared<Player>("a", log);
    auto b = std::make_shared<Player>("b", log);
    auto c = std::make_shared<Player>("c", log);
    auto d = std::make_shared<Player>("d", log);
    root->addChild(plain);
    plain->addChild(a);
    a->addChild(b);
    root->addChild(c);
    root->addChild(d);
    c->removeOnStop = d;

    AnimationUtil::stop(root);
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "b", "c"})) << "d left its container before its turn";

    log.clear();
    AnimationUtil::stop(nullptr);
    AnimationUtil::stop(b);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
}

TEST(AnimationUtilTest, an_animated_container_announces_that_its_animations_completed) {
    auto container = std::make_shared<AnimatedDisplayObjectContainer>();
    auto parent = std::make_shared<Sprite>();
    parent->addChild(container);
    int heard = 0, heardAbove = 0;
    auto own = container->addEventListener("complete", [&](Event&) { ++heard; });
    auto above = parent->addEventListener("complete", [&](Event&) { ++heardAbove; });
    container->animationsComplete();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardAbove, 0) << "the event does not bubble";
    AnimationUtil::stop(parent);
}

}  // namespace
}  // namespace lumi
