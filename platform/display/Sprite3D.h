#pragma once

#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Painter.h"

namespace lumi {

// A point of a space with depth; z grows away from the viewer.
struct Point3 {
    double x = 0, y = 0, z = 0;
};

// A container turned in space and seen through the camera of its stage (Stage::fieldOfView,
// Stage::projectionCentre): its children lie flat in its own plane, which is first turned by
// rotationZ (the display object's rotation) about the pivot, then tilted by rotationX (the
// bottom edge moving away for a positive angle) and rotationY (the right edge moving away),
// then moved by x, y and z. Its parents are flat: their transforms apply to x and y only.
// Off the stage the camera is that of a 1000-point-wide stage centred on the origin.
//
// Textures are drawn in small pieces so that their affine mapping follows the perspective.
// Bounds and hit tests go through the projection. Only the sprite itself is turned: a 3D
// sprite inside another lies flat in the outer one's plane. Parts behind the camera are
// not drawn.
class Sprite3D : public DisplayObjectContainer {
public:
    Sprite3D() = default;

    double rotationX() const { return rotationX_; }
    double rotationY() const { return rotationY_; }
    double rotationZ() const { return rotation(); }
    double z() const { return z_; }
    // Angles in radians, kept within [-pi, pi].
    void setRotationX(double radians);
    void setRotationY(double radians);
    void setRotationZ(double radians) { setRotation(radians); }
    void setZ(double z);
    // Whether anything makes the projection other than flat.
    bool is3D() const { return rotationX_ != 0 || rotationY_ != 0 || z_ != 0; }

    // The camera's position in this sprite's own space (its children's space, depth 0 on its
    // plane): a negative depth puts the camera in front of the sprite's face.
    Point3 cameraPosition() const;
    bool isFrontFacing() const { return cameraPosition().z < 0; }

    // A point of this sprite's own space as the camera shows it, in global space.
    Point project(const Point& local) const;

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) const override;

protected:
    // Called after every write of rotationX or rotationY (by a setter, a tween or the layout),
    // so that a sprite that shows one of two sides can choose it there.
    virtual void tiltChanged() {}

private:
    struct Camera {
        Point centre;
        double focal;
    };
    // Own space to global homogeneous coordinates: (x, y, w) = H (u, v, 1), w > 0 in front
    // of the camera.
    struct Homography {
        double m[3][3];
        Point3 apply(double u, double v) const;
    };

    Camera camera() const;
    Point3 toParent3D(double u, double v) const;
    Homography homography() const;
    // The own-space point seen at a global point; false when none lies there.
    bool unproject(const Point& global, Point& local) const;
    Matrix parentToGlobal() const;

    double rotationX_ = 0;
    double rotationY_ = 0;
    double z_ = 0;
    mutable Painter inner_;
    mutable std::vector<Vertex> vertices_;
    mutable std::vector<int> indices_;
};

}  // namespace lumi
