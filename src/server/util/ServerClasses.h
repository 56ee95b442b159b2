#pragma once

namespace lumi {

class ClassRegistry;

// Adds the records of the request layer and the static-data store to a class table: the answer
// envelope, the version, the player event and the specs. Adding them again changes nothing.
void registerServerClasses(ClassRegistry& registry);

}  // namespace lumi
