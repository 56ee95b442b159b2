/*
 * Appends reported errors to errors_, which is declared before previous_ so that it exists before
 * the hook does.
 */
#include "platform/error/UncaughtErrorCapture.h"

#include <utility>

namespace lumi {

UncaughtErrorCapture::UncaughtErrorCapture()
    : previous_(UncaughtErrors::setHook([this](const UncaughtError& e) { errors_.push_back(e); })) {}

UncaughtErrorCapture::~UncaughtErrorCapture() { UncaughtErrors::setHook(std::move(previous_)); }

}  // namespace lumi
