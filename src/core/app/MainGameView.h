#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/app/ClassBindings.h"
#include "platform/event/ScopedConnection.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/value/Object.h"

namespace lumi {

class Injector;
class KeyboardEvent;
namespace ui {
class Theme;
}

// The root view of the GPU display list: a layout group of the UI kit, anchored 0 from the
// stage's four edges so that it fills the stage, laying its children (the display layers) out
// by their anchors over a stretched 1 x 1 black background. Once on the stage it makes the composition root, an instance of the class
// the native root chose, handing it the maps the native root filled. It also swallows the
// device's back key, whose default action would leave the application.
//
// The maps and the composition root's class are class-wide, and must be complete before the
// view is made.
class MainGameView : public ui::LayoutGroup {
public:
    // The class of the composition root: a name and how to make one over a root view. The
    // object made is kept alive by the view.
    struct SceneContextClass {
        std::string name = "SceneGameContext";
        std::function<std::shared_ptr<void>(const std::shared_ptr<MainGameView>& contextView)> create;
    };

    MainGameView();
    ~MainGameView() override;

    // Configuration key to value: the embedded configuration and the entry object's values.
    static Object& valueMap();
    // Interface class to implementation class.
    static ClassBindings& classMap();
    // Signal class to command class.
    static ClassBindings& signalCommandMap();
    static SceneContextClass& sceneContextClass();
    // The composition root's injector, once its first step has run.
    static std::shared_ptr<Injector> injector();
    static void setInjector(std::weak_ptr<Injector> injector);
    // Everything class-wide back to its start, for tests.
    static void resetClassState();

    // The composition root made on reaching the stage; none before, or when no class can be made.
    const std::shared_ptr<void>& context() const { return context_; }
    // The UI kit's theme, made on reaching the stage before the composition root.
    const std::shared_ptr<ui::Theme>& theme() const { return theme_; }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onKey(KeyboardEvent& event);

    std::shared_ptr<ui::Theme> theme_;
    std::shared_ptr<void> context_;
    ScopedConnection keyDown_;
    ScopedConnection keyUp_;
};

}  // namespace lumi
