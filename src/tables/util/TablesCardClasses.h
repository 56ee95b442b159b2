#pragma once

namespace lumi {

class ClassRegistry;
class ReflectRegistry;

// The card animations, by full name ("tables.animation.BasicCardDealAnimation" and the six
// others), for making one by name; the table makes them in code. Adding them again changes
// nothing.
void registerCardAnimationClasses(ClassRegistry& registry);

// The layout elements of the card tables, for layout files to create by name:
//
//   "layout.extensions.BlackjackCard"    ()
//       a container of the card's parts "Back" and "Front" (holding "Value", "SuitSmall",
//       "Suit" and "Face")
//
// Adding them again changes nothing.
void registerTablesElements(ReflectRegistry& registry);

}  // namespace lumi
