#pragma once

#include <memory>
#include <utility>

#include "platform/random/Random.h"

namespace lumi {

// Installs the given sources while it lives (a null one leaves that source as it is), then
// puts back what was installed before.
class ScopedRandomSources {
public:
    explicit ScopedRandomSources(std::shared_ptr<IRandomSource> uniform,
                                 std::shared_ptr<ISecureRandomSource> secure = nullptr)
        : replacesUniform_(uniform != nullptr), replacesSecure_(secure != nullptr) {
        if (replacesUniform_) previousUniform_ = Random::setSource(std::move(uniform));
        if (replacesSecure_) previousSecure_ = Random::setSecureSource(std::move(secure));
    }
    explicit ScopedRandomSources(std::shared_ptr<ISecureRandomSource> secure)
        : ScopedRandomSources(nullptr, std::move(secure)) {}
    ~ScopedRandomSources() {
        if (replacesUniform_) Random::setSource(std::move(previousUniform_));
        if (replacesSecure_) Random::setSecureSource(std::move(previousSecure_));
    }
    ScopedRandomSources(const ScopedRandomSources&) = delete;
    ScopedRandomSources& operator=(const ScopedRandomSources&) = delete;

private:
    bool replacesUniform_;
    bool replacesSecure_;
    std::shared_ptr<IRandomSource> previousUniform_;
    std::shared_ptr<ISecureRandomSource> previousSecure_;
};

}  // namespace lumi
