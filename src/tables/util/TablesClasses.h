#pragma once

namespace lumi {

class ClassRegistry;

// Adds the card tables' records to a class table: the table and video poker specs that static
// data names, the table snapshot with its seats, hands and players and the video poker deal
// and draw answers, and the table's game actions. Adding them again changes nothing.
void registerTablesClasses(ClassRegistry& registry);

}  // namespace lumi
