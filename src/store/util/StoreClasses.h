#pragma once

namespace lumi {

class ClassRegistry;

// Adds the store's records to a class table: the catalogue spec that static data names and
// the promotion records of server answers. Adding them again changes nothing.
void registerStoreClasses(ClassRegistry& registry);

}  // namespace lumi
