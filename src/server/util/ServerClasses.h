#pragma once

namespace lumi {

class ClassRegistry;

// Adds the records of the request layer, the static-data store and the player's state to a
// class table: the answer envelope, the version, the player event, the specs, and the user,
// identity, login, settings and game records, the game actions and the JSON writer interface.
// Adding them again changes nothing.
void registerServerClasses(ClassRegistry& registry);

}  // namespace lumi
