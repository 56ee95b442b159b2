/*
 * Runs an Application frame by frame with scripted input and a renderer that writes down its calls
 * instead of drawing. The fixture hands both to the application and keeps one log, to which the
 * renderer and the listeners of the tests append, so the order of entries shows the order of work
 * in a frame. Input queued on the script takes effect when frame() runs. The final test uses an
 * application without a renderer and with a fixed time step.
 */
#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/ScriptedInput.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/ResizeEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

// Records what it is asked to draw.
class FakeRenderer : public Renderer {
public:
    // The log is held by reference and must outlive the renderer.
    explicit FakeRenderer(std::vector<std::string>& log) : log_(log) {}
    int windowWidth() const override { return width; }
    int windowHeight() const override { return height; }
    void windowResized(int w, int h) override {
        width = w;
        height = h;
    }
    void setViewport(const Viewport& v) override { viewport_ = v; }
    const Viewport& viewport() const override { return viewport_; }
    void renderFrame(const Stage* stage, const DisplayObject* overlay) override {
        // A null stage means that just the overlay is to be drawn, and the log keeps the two cases
        // apart.
        log_.push_back(stage ? "render" : "render overlay only");
        (void)overlay;
    }
    void batchFrame(const Stage* stage, const DisplayObject* overlay) override {
        log_.push_back(stage ? "batch" : "batch overlay only");
        (void)overlay;
    }
    bool showsFrames() const override { return shows; }
    PixelBuffer renderAndCapture(const Stage* stage, const DisplayObject* overlay) override {
        log_.push_back(stage ? "capture" : "capture overlay only");
        (void)overlay;
        return {};
    }
    void resetTextures() override { log_.push_back("reset textures"); }
    const char* driverInfo() const override { return "fake driver"; }
    // The starting size equals the fixture's stage size, so window and stage coordinates agree
    // until a test resizes the window.
    int width = 200, height = 100;
    bool shows = true;

private:
    std::vector<std::string>& log_;
    Viewport viewport_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto input = std::make_unique<ScriptedInput>();
        // The pointer is taken before ownership moves to the application. It stays usable for as
        // long as app holds the input.
        script = input.get();
        ApplicationConfig config;
        config.stageWidth = 200;
        config.stageHeight = 100;
        // This limit is what the long frame test runs into. The default step of frame(), 1/60
        // second, stays well below it.
        config.maxFrameSeconds = 0.1;
        app = std::make_unique<Application>(config, std::make_unique<FakeRenderer>(log), std::move(input));
    }
    void frame(double s = 1.0 / 60) { app->runFrame(s); }
    // Declared before app, so it is destroyed after the application and the renderer that refers
    // to it.
    std::vector<std::string> log;
    ScriptedInput* script = nullptr;
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(ApplicationTest, one_frame_runs_its_steps_in_the_pinned_order) {
    frame();  // the first frame creates the graphics context
    log.clear();
    // The steps are added in the reverse of their phase order, so the expected log can only come
    // from sorting by phase and not from the order of registration.
    app->addFrameStep(FramePhase::Tweens, "tweens", [&](double) { log.push_back("tweens"); });
    app->addFrameStep(FramePhase::Timers, "timers", [&](double) { log.push_back("timers"); });
    app->addFrameStep(FramePhase::Network, "http", [&](double) { log.push_back("network"); });
    auto screen = std::make_shared<Sprite>();
    app->stage().addChild(screen);
    screen->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("enterFrame"); });
    app->stage().addEventListener(TouchEvent::TOUCH, [&](Event&) { log.push_back("input"); });
    // A delay of zero still waits for the clock phase of the next frame rather than running inside
    // delayCall().
    app->clock().delayCall([&] { log.push_back("clock"); }, 0);
    app->destructionQueue().defer([&] { log.push_back("destruction"); });
    app->stage().addEventListener(Stage::VALIDATE, [&](Event&) { log.push_back("validation"); });
    script->pointer(1, TouchPhase::Began, 10, 10);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "network", "enterFrame", "timers", "clock", "tweens",
                                             "validation", "render", "destruction"}));
    // Entries read "phase:step". The application's own steps are listed too, and its images step
    // comes before the http step added to the same phase.
    EXPECT_EQ(app->describeFrame(),
              (std::vector<std::string>{"input:input", "network:images", "network:http", "enterFrame:enterFrame",
                                        "timers:timers", "clock:clock", "tweens:tweens", "validation:validation",
                                        "render:render", "destruction:destruction"}));
}

TEST_F(ApplicationTest, stopping_rendering_stops_the_display_frame_without_catch_up) {
    int network = 0, frames = 0;
    app->addFrameStep(FramePhase::Network, "http", [&](double) { ++network; });
    app->stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    frame();
    double before = app->clock().elapsedTime();
    // Drops the render entry of the first frame, so that the log shows just what happens while
    // rendering is stopped.
    log.clear();
    app->stopRendering();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(app->clock().elapsedTime(), before);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(log.empty());
    // One frame before the stop plus ten during it: the network phase keeps running while the
    // display stands still.
    EXPECT_EQ(network, 11);
    app->startRendering();
    frame(1.0 / 60);
    // Time that passed while stopped is lost on purpose. The clock moves on by this one frame, not
    // by eleven.
    EXPECT_DOUBLE_EQ(app->clock().elapsedTime(), before + 1.0 / 60);
    EXPECT_EQ(frames, 2);
}

TEST_F(ApplicationTest, a_long_frame_is_clamped_for_the_display_but_not_for_timers) {
    double timers = 0, tweens = 0;
    app->addFrameStep(FramePhase::Timers, "timers", [&](double s) { timers = s; });
    app->addFrameStep(FramePhase::Tweens, "tweens", [&](double s) { tweens = s; });
    // Two seconds are cut to the configured 0.1 for the clock and the tweens, while the timers
    // step receives the full 2.0.
    frame(2.0);
    EXPECT_DOUBLE_EQ(app->clock().elapsedTime(), 0.1);
    EXPECT_DOUBLE_EQ(tweens, 0.1);
    EXPECT_DOUBLE_EQ(timers, 2.0);
    frame(-1);  // a clock that went backwards gives no time at all
    EXPECT_DOUBLE_EQ(app->clock().elapsedTime(), 0.1);
}

TEST_F(ApplicationTest, focus_changes_activate_and_deactivate_once_each_and_urls_are_invoked) {
    std::vector<std::string> events;
    for (auto type : {Event::ACTIVATE, Event::DEACTIVATE, Event::INVOKE}) {
        app->addEventListener(type, [&events](Event& e) {
            std::string line = e.type();
            // The type alone is logged when the event carries no string, which is the case for the
            // two focus events. The invoke event brings its URL as data.
            if (e.data().isString()) line.append(" ").append(*e.data().asString());
            events.push_back(line);
        });
    }
    script->focus(false);
    // The repeated loss of focus changes nothing and must not give a second deactivate event. All
    // four entries are handled in the single frame below, in the order queued.
    script->focus(false);
    script->focus(true);
    script->invoke("lumivane://slots?machine=7");
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate", "invoke lumivane://slots?machine=7"}));
}

TEST_F(ApplicationTest, the_graphics_context_is_created_on_the_first_frame_and_again_after_a_loss) {
    std::vector<std::string> created;
    app->graphics()->addEventListener(Event::CONTEXT_CREATED,
                                      [&](Event& e) { created.push_back(std::string(*e.data().asString())); });
    // Textures may be asked for before a context exists. No creation event has been sent at this
    // point.
    auto stageTexture = app->graphics()->createFilled(4, 4, 0xFF00FF00);
    auto splash = app->overlayGraphics().createFilled(4, 4, 0xFFFFFFFF);
    EXPECT_TRUE(created.empty());
    frame();
    EXPECT_EQ(created, (std::vector<std::string>{"fake driver"}));
    log.clear();
    // Logs the texture reset at once and drops the pixels of the stage texture. The new context
    // and the refilled texture come with the next frame.
    app->simulateContextLoss();
    EXPECT_FALSE(stageTexture->root()->hasData());
    EXPECT_TRUE(splash->root()->hasData());  // the native overlay keeps its pictures
    // Stands for a draw between the loss and the recovery, when there is no stage to show but the
    // overlay can still be painted. Its place in the log shows that the reset came earlier.
    app->renderer()->renderFrame(nullptr, nullptr);
    frame();
    EXPECT_EQ(created.size(), 2u);
    EXPECT_TRUE(stageTexture->root()->hasData());
    EXPECT_EQ(log, (std::vector<std::string>{"reset textures", "render overlay only", "render"}));
}

TEST_F(ApplicationTest, the_back_key_leaves_unless_a_listener_prevents_it) {
    // The connection is kept so that the same key can be tried with and without the listener.
    // Preventing the default is what holds back the quit request.
    auto listener = app->stage().addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [](KeyboardEvent& e) {
        if (e.keyCode() == KeyCode::BACK) e.preventDefault();
    });
    script->key(true, KeyCode::BACK);
    frame();
    EXPECT_FALSE(app->quitRequested());
    listener.disconnect();
    script->key(true, KeyCode::BACK);
    frame();
    EXPECT_TRUE(app->quitRequested());
}

TEST_F(ApplicationTest, a_resized_window_letterboxes_the_stage_and_touches_map_back) {
    int w = 0, h = 0;
    app->stage().addEventListener<ResizeEvent>(Event::RESIZE, [&](ResizeEvent& e) {
        w = e.width();
        h = e.height();
    });
    auto button = std::make_shared<Quad>(20, 20);
    button->setPosition(100, 50);
    app->stage().addChild(button);
    bool hit = false;
    button->addEventListener<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent&) { hit = true; });
    // The 200 by 100 stage fits a 400 by 400 window at scale 2, the smaller of 2 and 4. It covers
    // 400 by 200, which leaves 200 rows, split into bars of 100 above and below.
    script->resize(400, 400);
    frame();
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 400);
    EXPECT_EQ(app->viewport().rect(), (Rectangle{0, 100, 400, 200}));
    // Mapping back gives 210 / 2 = 105 across and (210 - 100) / 2 = 55 down, inside the button
    // that spans 100 to 120 and 50 to 70.
    script->pointer(1, TouchPhase::Began, 210, 210);  // stage (105, 55)
    frame();
    EXPECT_TRUE(hit);
}

TEST_F(ApplicationTest, a_failing_step_is_reported_and_the_frame_goes_on) {
    std::vector<std::string> errors;
    UncaughtErrors::setHook([&](const UncaughtError& e) { errors.push_back(e.message); });
    app->addFrameStep(FramePhase::Network, "http", [](double) { throw std::runtime_error("socket closed"); });
    frame();
    // The hook is global and refers to a local vector, so it has to be removed before the test
    // ends or a later error would write to a dead object.
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"socket closed"}));
    // The render phase comes after the network phase, so this entry shows that the exception did
    // not cut the frame short.
    EXPECT_EQ(log.back(), "render");
}

TEST_F(ApplicationTest, frames_of_a_renderer_that_shows_nothing_are_batched_not_drawn) {
    // With this off, the application calls batchFrame() in place of renderFrame(), while the
    // display phases such as tweens go on running.
    static_cast<FakeRenderer*>(app->renderer())->shows = false;
    int ticks = 0;
    app->addFrameStep(FramePhase::Tweens, "tweens", [&](double) { ++ticks; });
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"batch", "batch", "batch"}));
}

TEST(ApplicationHeadlessTest, runs_fixed_steps_without_a_renderer) {
    ApplicationConfig config;
    config.fixedStep = 0.02;
    Application app(config);
    app.runHeadless(50);
    EXPECT_EQ(app.frameCount(), 50u);
    // Fifty steps of 0.02 make one second. The tolerance absorbs the rounding of repeated
    // addition.
    EXPECT_NEAR(app.clock().elapsedTime(), 1.0, 1e-9);
    EXPECT_EQ(app.graphics()->driverInfo(), "headless");
}
