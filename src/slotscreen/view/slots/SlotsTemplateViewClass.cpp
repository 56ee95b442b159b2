/*
 * Builds a reflection class that exposes a chosen set of SlotsTemplateView methods as operations
 * looked up by string name. Each operation is a captureless lambda that receives the view and
 * forwards its arguments unchanged, so the behaviour stays in the view.
 */
#include "slotscreen/view/slots/SlotsTemplateViewClass.h"

#include "platform/reflect/ReflectClassBuilder.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {

ReflectClass slotsTemplateViewClass(const std::string& name) {
    using V = SlotsTemplateView;
    using S = const std::string&;
    // The operation strings are separate from the C++ method names, so renaming a method does not
    // rename its operation.
    return ReflectClassBuilder<V>(name)
        .operation("instantiateStyleAsChild", [](V& v, S style, S parent) { v.instantiateStyleAsChild(style, parent); })
        .operation("setVolume", [](V& v, S sound, double volume) { v.setVolume(sound, volume); })
        .operation("fadeOutAndDisposeChild", [](V& v, S child, double seconds) { v.fadeOutAndDisposeChild(child, seconds); })
        .operation("buildReelMatchSequence",
                   [](V& v, S intro, S outro, S reelTemplate, double introOutro, double perReel) {
                       // Both trailing times are doubles, so swapping them would still compile.
                       v.buildReelMatchSequence(intro, outro, reelTemplate, introOutro, perReel);
                   })
        .operation("buildFSReelMatchSequence", [](V& v, S reelTemplate) { v.buildFSReelMatchSequence(reelTemplate); })
        .operation("onReelMatch", [](V& v, int32_t reel) { v.onReelMatch(reel); })
        .operation("reelMatchSequenceComplete", [](V& v) { v.reelMatchSequenceComplete(); })
        .operation("buildAndPlayMysterySequence",
                   [](V& v, S templateName, S animation, S parent, bool loop, S style) {
                       v.buildAndPlayMysterySequence(templateName, animation, parent, loop, style);
                   })
        .operation("instantiateStyleAtReelPosition",
                   [](V& v, S style, S parent, S animation, bool loop, int32_t reel, int32_t row) {
                       // Reel comes before row. Both are int32_t, so the compiler cannot catch a
                       // swap.
                       v.instantiateStyleAtReelPosition(style, parent, animation, loop, reel, row);
                   })
        .build();
}

}  // namespace lumi
