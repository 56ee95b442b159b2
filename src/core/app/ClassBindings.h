#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

class Injector;

// Bindings of one class to another by name, each with the step that makes the binding in an
// injector: service interfaces to the platform's implementations, or signals to the commands
// they run. The native root fills them before the composition root exists; the composition
// root applies them to its injector. A second binding of the same source replaces the first.
class ClassBindings {
public:
    struct Binding {
        std::string from;  // the interface (or signal) class
        std::string to;    // the implementation (or command) class
        std::function<void(Injector&)> apply;
    };

    void bind(std::string from, std::string to, std::function<void(Injector&)> apply = nullptr);
    // The class bound to `from`, or none.
    std::optional<std::string> find(std::string_view from) const;
    const std::vector<Binding>& bindings() const { return bindings_; }
    std::size_t size() const { return bindings_.size(); }
    void applyTo(Injector& injector) const;
    void clear() { bindings_.clear(); }

private:
    std::vector<Binding> bindings_;
};

}  // namespace lumi
