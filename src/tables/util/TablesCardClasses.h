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
//   "layout.extensions.BlackjackHand"    ()
//       "Cards", "Meter", "Result_BlackJack", "Result_Push", "Result_WIN", "WinContainer"
//   "layout.extensions.BlackjackSeat"    ()
//       "Hands" (one container per hand, the hand first in it) and "Insurance"
//   "layout.extensions.BlackjackMeter"   ()
//       "MeterGroup" holding "MeterOdometer" and "Highlight"
//   "layout.extensions.BlackjackResultPopup" ()
//       "Background" and "Text"
//
// Adding them again changes nothing.
void registerTablesElements(ReflectRegistry& registry);

}  // namespace lumi
