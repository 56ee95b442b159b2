#pragma once

namespace lumi {

// How an object's pixels combine with what is already drawn. Auto takes the parent's mode.
enum class BlendMode {
    Auto,
    Normal,    // alpha blending
    None,      // replaces the destination
    Add,       // additive, for glows and particles
    Multiply,  // darkens by the source colour
};

}  // namespace lumi
