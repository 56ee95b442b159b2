#pragma once

namespace lumi {

class DisplayFactories;
class DisplayObject;
template <class V>
class BasicMediatorMap;
using MediatorMap = BasicMediatorMap<DisplayObject>;

// The video poker screen by name, as the play step makes it: "VideoPokerView" with the
// arguments {specId, name}.
void registerVideoPokerScreen(DisplayFactories& views);
// The screen with its controller.
void pairVideoPokerMediators(MediatorMap& mediators);

}  // namespace lumi
