/*
 * Joins console lines into one form field, posts it through the inherited request method and keeps
 * the capture id from the decoded answer.
 */
#include "server/service/CaptureConsoleService.h"

#include "core/record/Coercion.h"
#include "platform/value/Object.h"

namespace lumi {

void CaptureConsoleService::uploadConsole(const std::vector<std::string>& consoleLog) {
    std::string text;
    for (const std::string& line : consoleLog) text += line + "\n";
    auto form = Object::make();
    form->set("consoleLog", Value(std::move(text)));
    requestURL(CONSOLE_REQUEST, Value(form));
}

void CaptureConsoleService::handleLoadComplete(const Value& decoded) {
    const Value& id = decoded["captureId"];
    // An answer without an id leaves the earlier one in place.
    if (!id.isNullish()) consoleId_ = Coercion::toText(id);
}

}  // namespace lumi
