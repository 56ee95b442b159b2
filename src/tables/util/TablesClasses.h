#pragma once

namespace lumi {

class ClassRegistry;

// Adds the card tables' records to a class table: the table spec that static data names and
// the table snapshot with its seats, hands and players that answers carry. Adding them again
// changes nothing.
void registerTablesClasses(ClassRegistry& registry);

}  // namespace lumi
