/*
 * Makes each of the two shared brackets on first use and returns that same immutable object from
 * then on.
 */
#include "screen/expression/Bracket.h"

namespace lumi {

const std::shared_ptr<const Bracket>& Bracket::LEFT_BRACKET() {
    static const auto bracket = std::make_shared<const Bracket>(LEFT);
    return bracket;
}

const std::shared_ptr<const Bracket>& Bracket::RIGHT_BRACKET() {
    static const auto bracket = std::make_shared<const Bracket>(RIGHT);
    return bracket;
}

}  // namespace lumi
