/*
 * Registers the newest logger in one static pointer and discards whatever is logged.
 */
#include "core/model/ConsoleModel.h"

namespace lumi {
namespace {

ConsoleModel*& current() {
    static ConsoleModel* instance = nullptr;
    return instance;
}

}  // namespace

ConsoleModel::ConsoleModel() { current() = this; }

ConsoleModel::~ConsoleModel() {
    // Destroying an older logger must not unregister a newer one.
    if (current() == this) current() = nullptr;
}

ConsoleModel* ConsoleModel::instance() { return current(); }

void ConsoleModel::log(std::string_view, std::string_view) {}

}  // namespace lumi
