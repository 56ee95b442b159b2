#pragma once

namespace lumi {

class ClassRegistry;

// Adds the records of the social library to a class table: the social request and feed specs
// with the feed's action record, the OAuth record that data may name, and the app request, its
// payload and the outcome of accepting one. Adding them again changes nothing.
void registerSocialClasses(ClassRegistry& registry);

}  // namespace lumi
