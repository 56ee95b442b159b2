#pragma once

#include "platform/inject/Injectable.h"

namespace lumi {

// The base of mediators: the object that wires one view to the services, models and signals
// of the context while the view is on the stage. The mediator map creates it when its view
// reaches the stage, injects it (the view included, by its mapped type), calls onRegister
// before the view's own added-to-stage handler, and calls onRemove when the view leaves.
class Mediator : public Injectable {
public:
    virtual void onRegister() {}
    virtual void onRemove() {}
};

}  // namespace lumi
