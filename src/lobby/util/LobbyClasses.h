#pragma once

namespace lumi {

class ClassRegistry;

// Adds the lobby's records to a class table: the card and page records of its lists and the
// featured-game spec that static data may name. Adding them again changes nothing.
void registerLobbyClasses(ClassRegistry& registry);

}  // namespace lumi
