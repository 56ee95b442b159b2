/*
 * Both base versions raise an error, so each usable kind of operator overrides them.
 */
#include "screen/expression/Operator.h"

#include "platform/error/Error.h"

namespace lumi {

int Operator::getDimension() const { throw Error("this method must implement in child"); }

Value Operator::eval(std::span<const Value>) const { throw Error("this method must implement in child"); }

}  // namespace lumi
