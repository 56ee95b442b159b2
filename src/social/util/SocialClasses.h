#pragma once

namespace lumi {

class ClassRegistry;

// Adds the records of the social library to a class table: the social request and feed specs
// with the feed's action record, and the OAuth record that data may name. Adding them again
// changes nothing.
void registerSocialClasses(ClassRegistry& registry);

}  // namespace lumi
