#pragma once

namespace lumi {

class ReflectRegistry;

// The texture classes that layouts receive from the asset lookup (the resource objects
// "scene.textures.Texture" and "scene.textures.TextureAtlas"), described so that properties
// and arguments can take them and kind tests know them. They stand in no group: a layout never
// constructs one by name.
//
//   "scene.textures.Texture"       Texture; read-only width, height (points)
//   "scene.textures.TextureAtlas"  TextureAtlas; read-only texture
void registerTextureClasses(ReflectRegistry& registry);

}  // namespace lumi
