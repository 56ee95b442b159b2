/*
 * Records each live store call, then answers it from the script under the call's name; the
 * answer's event and text travel through the base class's answer. Events raised by the test take a
 * separate path, raiseLater, which posts its own task.
 */
#include "platform/native/billing/FakeStoreBilling.h"

#include "platform/native/common/NativeJson.h"
#include "platform/value/Array.h"

namespace lumi {
namespace {

// Makes a list one argument of the record: "a" and "b" become the text ["a","b"].
std::string listText(const std::vector<std::string>& items) {
    auto list = Array::make();
    for (const std::string& s : items) list->push(s);
    return NativeJson::text(list);
}

}  // namespace

// Neither the name nor the event is checked against the call: a misspelled name is accepted here
// and shows up later as an unscripted call.
void FakeStoreBilling::script(std::string_view call, BillingEvent event, std::string text, Timing timing) {
    script_.push(std::string(call), {event, std::move(text)}, timing);
}

void FakeStoreBilling::raiseLater(BillingEvent event, std::string text, int frames) {
    if (!channel_.live("raiseLater")) return;
    channel_.post(frames, [this, event, text = std::move(text)] {
        // Tested on delivery, so an event raised before init still goes through if init is called
        // before its frame comes.
        if (!initialised_) {
            channel_.report("\"" + std::string(billingEventName(event)) + "\" raised before init; dropped");
            return;
        }
        if (billingEventCarriesJson(event)) NativeJson::checkEventText(channel_, billingEventName(event), text);
        raise(event, text);
    });
}

void FakeStoreBilling::answerScripted(std::string_view call) {
    auto entry = script_.take(call);
    if (!entry) {
        channel_.report("unscripted call " + std::string(call));
        return;
    }
    // Leaves the call without an event and without a report, unlike a call with no script entry.
    if (entry->timing.never) return;
    const Answer& a = entry->answer;
    // Checked during the call, so a report of malformed JSON comes before the event itself, which
    // is still queued.
    if (billingEventCarriesJson(a.event)) NativeJson::checkEventText(channel_, billingEventName(a.event), a.text);
    answer(a.event, a.text, entry->timing.frames);
}

void FakeStoreBilling::init(const std::string& licenseKey, bool debugLogging) {
    if (!channel_.live(INIT)) return;
    calls_.add(std::string(INIT), {licenseKey, debugLogging ? "true" : "false"});
    // Set by the call, not by its answer: a scripted InitFailed, or no answer at all, still lets
    // raised events through.
    initialised_ = true;
    answerScripted(INIT);
}

void FakeStoreBilling::requestProductDetails(const std::vector<std::string>& productIds,
                                             const std::vector<std::string>& subscriptionIds) {
    // The request does not need init first; it is answered as scripted either way, and so are buy,
    // restore and consume.
    if (!channel_.live(REQUEST_PRODUCT_DETAILS)) return;
    calls_.add(std::string(REQUEST_PRODUCT_DETAILS), {listText(productIds), listText(subscriptionIds)});
    answerScripted(REQUEST_PRODUCT_DETAILS);
}

void FakeStoreBilling::buy(const std::string& productId) {
    if (!channel_.live(BUY)) return;
    calls_.add(std::string(BUY), {productId});
    answerScripted(BUY);
}

void FakeStoreBilling::restore() {
    if (!channel_.live(RESTORE)) return;
    calls_.add(std::string(RESTORE));
    answerScripted(RESTORE);
}

void FakeStoreBilling::consume(const std::string& productId, const std::string& receiptJson) {
    if (!channel_.live(CONSUME)) return;
    calls_.add(std::string(CONSUME), {productId, receiptJson});
    answerScripted(CONSUME);
}

}  // namespace lumi
