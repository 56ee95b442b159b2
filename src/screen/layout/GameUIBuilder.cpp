#include "screen/layout/GameUIBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "platform/value/Utf16.h"
#include "screen/layout/IAssetMediator.h"
#include "screen/layout/ILoadTreeHandler.h"
#include "screen/layout/LayoutResourceObjects.h"
#include "screen/view/DisplayObjectHandler.h"

namespace lumi {
namespace {

// Elements nested deeper than this (sub-layouts and created property values included) stop the
// build before they exhaust the stack; layouts made in the editor stay far below it.
constexpr std::size_t kMaxDepth = 200;

// The order in which an element's params are assigned: position first, then size, then scale,
// then rotation, so that a size is applied to the element as it stands at its place and a
// scale to its final size; equal weights by name.
int paramWeight(std::string_view key) {
    if (key == "x" || key == "y") return 1;
    if (key == "width" || key == "height") return 2;
    if (key == "scaleX" || key == "scaleY") return 3;
    if (key == "rotation") return 4;
    return 0;
}

bool isObjectWithClass(const Value& v) {
    const Object* o = v.borrowObject();
    return o && o->has("cls");
}

// A name given in a layout: a text, or a number written where a text was meant.

}  // namespace

// One call of load or loadObject: the path of the element being built (for error messages),
// the chain of sub-layouts being built (a source naming one of them would never end) and the
// element budget.
class GameUIBuilder::Build {
public:
    // The hooks are the ones set when the build starts, held for its length even if one of
    // them clears the builder's.
    explicit Build(GameUIBuilder& builder) : b_(builder), veto_(builder.veto_), onCreate_(builder.onCreate_) {}

    Result layout(const Value& layout, bool trimLeadingSpace) {
        Result result;
        result.data = readLayout(layout);
        const Value root = result.data["layout"];
        if (!root.borrowObject()) fail("the layout has no \"layout\" element");
        result.object = tree(root, result.params);
        result.display = b_.registry_.cast<DisplayObject>(result.object);
        if (trimLeadingSpace) trim(std::dynamic_pointer_cast<DisplayObjectContainer>(result.display));
        return result;
    }

    Result object(const Value& definition) {
        Result result;
        result.object = tree(definition, result.params);
        result.display = b_.registry_.cast<DisplayObject>(result.object);
        return result;
    }

private:
    // Keeps an element's label on the path while it is built.
    class Step {
    public:
        Step(Build& build, std::string label) : build_(build) {
            if (build_.path_.size() >= kMaxDepth) build_.fail("the layout is nested too deeply");
            build_.path_.push_back(std::move(label));
        }
        ~Step() { build_.path_.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Build& build_;
    };

    static std::string labelOf(const Value& definition) {
        std::string name = layoutNameText(definition["params"]["name"]);
        if (!name.empty()) return name;
        std::string cls = layoutNameText(definition["cls"]);
        return cls.empty() ? "(no cls)" : cls;
    }

    [[noreturn]] void fail(const std::string& what) const {
        std::string where;
        for (const std::string& label : path_) where += (where.empty() ? "" : " > ") + label;
        throw Error(where.empty() ? "Layout: " + what : "Layout element " + where + ": " + what, 0, "LayoutError");
    }

    void log(const std::string& line) const {
        ConsoleModel* console = b_.console_ ? b_.console_.get() : ConsoleModel::instance();
        if (console) console->logWarning(line);
    }

    // Builds one element definition with its subtree; undefined when the veto leaves it out.
    Value tree(const Value& definition, LayoutElementMap& map) {
        Step step(*this, labelOf(definition));
        if (!definition.borrowObject()) fail("an element definition must be an object");
        if (veto_ && !veto_->onBeforeCreate(definition)) return {};

        Value element = create(definition);
        std::shared_ptr<DisplayObject> display = b_.registry_.cast<DisplayObject>(element);
        map.add(element, display, definition);

        if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(display)) {
            addChildren(*container, definition, map);
            addSource(*container, definition);
        }
        if (onCreate_) onCreate_->onCreate(element, map);
        return element;
    }

    void addChildren(DisplayObjectContainer& container, const Value& definition, LayoutElementMap& map) {
        const Value children = definition["children"];
        if (children.isNullish()) return;
        const Ref<Array> list = children.asArray();
        if (!list) fail("\"children\" must be a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Value child = list->at(i);
            if (Coercion::toBoolean(child["customParams"]["forEditor"])) continue;
            Value built = tree(child, map);
            if (built.isUndefined()) continue;
            auto display = b_.registry_.cast<DisplayObject>(built);
            if (!display) fail("child " + std::to_string(i) + " (" + labelOf(child) + ") is not a display object");
            adopt(container, display);
        }
    }

    void adopt(DisplayObjectContainer& container, const std::shared_ptr<DisplayObject>& child) {
        try {
            container.addChild(child);
        } catch (const std::exception& e) {
            fail(std::string("cannot add a child: ") + e.what());
        }
    }

    // Appends the root children of the sub-layout named by "source", built on their own with
    // their leading space trimmed, under the same hooks.
    void addSource(DisplayObjectContainer& container, const Value& definition) {
        const std::string source = layoutNameText(definition["customParams"]["source"]);
        if (source.empty()) return;
        const std::string layoutName = source + "_layout";
        if (std::find(chain_.begin(), chain_.end(), layoutName) != chain_.end()) {
            std::string loop;
            for (const std::string& name : chain_) loop += name + " > ";
            fail("the sub-layout " + layoutName + " sources itself: " + loop + layoutName);
        }
        const Value data = b_.assets_->getExternalData(source);
        if (data.isNullish()) fail("sub-layout " + layoutName + " not found");

        chain_.push_back(layoutName);
        Result nested;
        {
            Step step(*this, layoutName);
            nested = layout(data, true);
        }
        chain_.pop_back();

        if (nested.object.isUndefined()) fail("the root of sub-layout " + layoutName + " was left out");
        auto root = std::dynamic_pointer_cast<DisplayObjectContainer>(nested.display);
        if (!root) fail("the root of sub-layout " + layoutName + " is not a container");
        while (root->numChildren() > 0) adopt(container, root->getChildAt(0));
        root->dispose();
    }

    // Shifts the root's children so that the smallest left and top edges among them are 0.
    static void trim(const std::shared_ptr<DisplayObjectContainer>& root) {
        if (!root || root->numChildren() == 0) return;
        double left = std::numeric_limits<double>::infinity();
        double top = std::numeric_limits<double>::infinity();
        for (const auto& child : root->children()) {
            const Rectangle bounds = child->bounds(root.get());
            left = std::min(left, bounds.x);
            top = std::min(top, bounds.y);
        }
        if (!std::isfinite(left) || !std::isfinite(top)) return;
        for (const auto& child : root->children()) {
            child->setX(child->x() - left);
            child->setY(child->y() - top);
        }
    }

    // One object with "cls": a resource through the asset lookup, or an element of the
    // registry's layout-element group with its arguments, params and sizes.
    Value create(const Value& definition) {
        if (++created_ > MAX_ELEMENTS)
            fail("more than " + std::to_string(MAX_ELEMENTS) + " elements in one layout");
        if (!definition.borrowObject()) fail("an element definition must be an object");
        const std::string cls = layoutNameText(definition["cls"]);
        if (cls.empty()) fail("the element has no \"cls\"");

        if (LayoutResourceObjects::isResourceClass(cls)) {
            LayoutResourceObjects resources(b_.registry_, b_.assets_);
            auto resolved = resources.resolve(cls, definition);
            if (!resolved.error.empty()) fail(resolved.error);
            return resolved.value;
        }

        const Value custom = definition["customParams"];
        if (!custom.borrowObject()) fail(cls + " has no \"customParams\"");
        std::string className = cls;
        const std::string component = layoutNameText(custom["customComponentClass"]);
        if (!component.empty() && component != "null") {
            if (b_.registry_.hasClass(kLayoutElements, component))
                className = component;
            else
                log("Class " + component + " can't be instantiated.");
        }
        if (!b_.registry_.hasClass(kLayoutElements, className)) fail("no layout element class " + className);

        const std::vector<Value> args = arguments(definition["constructorParams"]);
        ReflectResult made = ReflectResult::failure(ReflectStatus::CannotConstruct, "more than nine arguments");
        if (args.size() <= 9) made = b_.registry_.create(kLayoutElements, className, args);
        // Arguments the class cannot take are the editor's leftovers: the class is made bare.
        if (!made.ok() && !args.empty()) made = b_.registry_.create(kLayoutElements, className);
        if (!made.ok()) fail("cannot construct " + className + ": " + made.message());

        Value element = made.value();
        assignParams(element, definition["params"]);
        applySourceSize(element, custom);
        return element;
    }

    // A created value nested in params or arguments, on the path under its own label.
    Value createNested(const Value& definition) {
        Step step(*this, labelOf(definition));
        return create(definition);
    }

    std::vector<Value> arguments(const Value& params) {
        std::vector<Value> args;
        if (params.isNullish()) return args;
        const Ref<Array> list = params.asArray();
        if (!list) fail("\"constructorParams\" must be a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Value entry = list->at(i);
            if (isObjectWithClass(entry))
                args.push_back(createNested(entry));
            else if (entry.borrowObject())
                args.push_back(entry["value"]);
            else
                fail("constructor argument " + std::to_string(i) + " must be an object");
        }
        return args;
    }

    void assignParams(const Value& element, const Value& params) {
        if (params.isNullish()) return;
        const Ref<Object> object = params.asObject();
        if (!object) fail("\"params\" must be an object");
        struct Param {
            int weight;
            std::u16string order;
            std::string key;
            Value value;
        };
        std::vector<Param> ordered;
        ordered.reserve(object->size());
        for (const auto& [key, value] : object->members())
            ordered.push_back(Param{paramWeight(key.view()), toUtf16(key.view()), std::string(key.view()), value});
        std::stable_sort(ordered.begin(), ordered.end(), [](const Param& a, const Param& b) {
            return a.weight != b.weight ? a.weight < b.weight : a.order < b.order;
        });
        for (const Param& p : ordered) {
            if (isObjectWithClass(p.value)) {
                if (!b_.registry_.hasProperty(element, p.key))
                    fail("no property \"" + p.key + "\" for the created " + layoutNameText(p.value["cls"]));
                set(element, p.key, createNested(p.value));
            } else if (b_.registry_.hasProperty(element, p.key)) {
                set(element, p.key, p.value);
            }
        }
    }

    // The editor writes an image's texture size at saving time; the element takes it at the
    // scale the params gave, whatever width and height they gave.
    void applySourceSize(const Value& element, const Value& custom) {
        const double width = Coercion::toNumber(custom["source_width"]);
        if (width != 0 && !std::isnan(width)) set(element, "width", Value(number(element, "scaleX") * width));
        const double height = Coercion::toNumber(custom["source_height"]);
        if (height != 0 && !std::isnan(height)) set(element, "height", Value(number(element, "scaleY") * height));
    }

    double number(const Value& element, std::string_view property) const {
        const ReflectResult r = b_.registry_.getProperty(element, property);
        if (!r.ok()) fail(r.message());
        return Coercion::toNumber(r.value());
    }

    void set(const Value& element, std::string_view property, const Value& value) const {
        const ReflectResult r = b_.registry_.setProperty(element, property, value);
        if (!r.ok()) fail(r.message());
    }

    GameUIBuilder& b_;
    const std::shared_ptr<ILoadTreeHandler> veto_;
    const std::shared_ptr<DisplayObjectHandler> onCreate_;
    std::vector<std::string> path_;
    std::vector<std::string> chain_;
    std::size_t created_ = 0;
};

GameUIBuilder::HookScope::HookScope(GameUIBuilder& builder, std::shared_ptr<ILoadTreeHandler> veto,
                                    std::shared_ptr<DisplayObjectHandler> onCreate)
    : builder_(builder) {
    builder_.setLoadTreeHandler(std::move(veto));
    builder_.setDisplayObjectHandler(std::move(onCreate));
}

GameUIBuilder::HookScope::~HookScope() {
    builder_.setLoadTreeHandler(nullptr);
    builder_.setDisplayObjectHandler(nullptr);
}

GameUIBuilder::GameUIBuilder(const ReflectRegistry& registry, std::shared_ptr<IAssetMediator> assets,
                             std::shared_ptr<ConsoleModel> console)
    : registry_(registry), assets_(std::move(assets)), console_(std::move(console)) {
    if (!assets_) throw Error("GameUIBuilder needs an asset lookup");
}

GameUIBuilder::~GameUIBuilder() = default;

GameUIBuilder::Result GameUIBuilder::load(const Value& layout, bool trimLeadingSpace) {
    return Build(*this).layout(layout, trimLeadingSpace);
}

GameUIBuilder::Result GameUIBuilder::loadObject(const Value& definition) {
    return Build(*this).object(definition);
}

Value GameUIBuilder::readLayout(const Value& layout) {
    const auto text = layout.asString();
    if (!text) return layout;
    json::ParseResult parsed = json::parse(*text);
    if (!parsed.ok()) {
        const json::ParseError& e = *parsed.error;
        throw Error("Layout is not JSON: " + e.message + " at offset " + std::to_string(e.offset) + ", line " +
                        std::to_string(e.line) + ", column " + std::to_string(e.column),
                    0, "LayoutError");
    }
    return parsed.value;
}

}  // namespace lumi
