#pragma once

namespace lumi {

class ClassRegistry;

// Adds the table's game-action records, by the names the table's actions carry, and their
// two bases. Adding them again changes nothing.
void registerTableActionClasses(ClassRegistry& registry);

}  // namespace lumi
