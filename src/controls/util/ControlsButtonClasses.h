#pragma once

namespace lumi {

class ReflectRegistry;

// The buttons and the image skin of the controls library, for layout files to create by name:
//
//   "layout.extensions.Button"              () the kit's button (control.controls.Button),
//       and layout.engine.IPlaysSounds (soundManager), layout.engine.IRecordsStats
//       (statsController); clickSound (text; null, "" or "null": silent), counter
//       (controller.Counter), sampleRate, labelFactoryObject
//       (layout.extensions.TextRendererFactory); click()
//   "layout.extensions.ToggleButton"        () the same over the kit's toggle
//       (control.controls.ToggleButton)
//   "layout.extensions.SimpleButton"        () as Button, drawn by its own image skin:
//       hFlip, blendMode, filter, mask (the skin's alone), scale9Grid, tileGrid, style,
//       defaultTexture, downTexture, hoverTexture, disabledTexture
//   "layout.extensions.SimpleToggleButton"  () as ToggleButton with the same skin properties,
//       and selectedTexture, downAndSelectedTexture, hoverAndSelectedTexture,
//       disabledAndSelectedTexture
//   "layout.extensions.ImageSkin"           ([texture]) the kit's skin (control.skins.ImageSkin):
//       hFlip, vFlip; upStateTexture ... disabledAndSelectedStateTexture and upStateColor ...
//       disabledAndSelectedStateColor (the states "up", "down", "hover", "disabled",
//       "upAndSelected", "downAndSelected", "hoverAndSelected", "disabledAndSelected");
//       setColorForState(state, color) (white: no colour of the state's own),
//       getColorForState(state) (white without one), readjustSize([w[, h]])
//
// Needs the UI kit's classes and the screen framework's layout classes registered too.
void registerControlsButtonElements(ReflectRegistry& registry);

}  // namespace lumi
