#pragma once

#include <string>

#include "platform/display/Sprite.h"

namespace lumi {

// A screen of which at most one exists at a time: a second construction while one lives is
// refused with lumi::Error. Named as given.
class SingleScreen : public Sprite {
public:
    ~SingleScreen() override;
    SingleScreen(const SingleScreen&) = delete;
    SingleScreen& operator=(const SingleScreen&) = delete;

    // How many of the named screen live.
    static int living(const std::string& name);

protected:
    explicit SingleScreen(std::string name);

private:
    std::string screenName_;
};

}  // namespace lumi
