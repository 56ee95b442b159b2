#pragma once

namespace lumi {

class ClassRegistry;
class ReflectRegistry;

// Adds the fifteen kinds of daily challenge to a class table, so that the player model and the
// progress answer build each by its "_type". Adding them again changes nothing.
void registerChallengeClasses(ClassRegistry& registry);

// The challenge card, for layout files to create by name:
//
//   "ui.controls.ChallengeDisplayContainer"    ()
//       a layout group (its children as the layout places them) that shows one challenge
//
// Adding it again changes nothing.
void registerChallengeElements(ReflectRegistry& registry);

}  // namespace lumi
