#pragma once

namespace lumi {
class ClassRegistry;
}

namespace lumi::sounds {

// Adds the records of the sound document to the table the object mapper finds classes in.
void registerSoundClasses(ClassRegistry& registry);

}  // namespace lumi::sounds
