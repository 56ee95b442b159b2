/*
 * Forwards the first dispatched value to the viral service; a dispatch without values still
 * confirms, with a default Value, and a missing service makes it a no-op.
 */
#include "core/command/RecordRequestSentCommand.h"

#include "core/service/IViralService.h"
#include "platform/inject/Injector.h"
#include "platform/value/ValueList.h"

namespace lumi {

void RecordRequestSentCommand::inject(Injector& injector) {
    std::shared_ptr<ValueList> values;
    injector.fill(values);
    if (values && !values->empty()) info_ = (*values)[0];
    injector.fill(viral_);
}

void RecordRequestSentCommand::execute() {
    if (viral_) viral_->confirmRequestSent(info_);
}

}  // namespace lumi
