/*
 * Serves uniform and secure draws from one process-wide set of sources behind a single mutex. A
 * draw takes the lock, picks the installed source or else the default, and runs the source while
 * still holding the lock. The mutex is not recursive, so a source must not call back into this
 * class while it draws.
 */
#include "platform/random/Random.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/random/OpenSslSecureRandomSource.h"
#include "platform/random/SeededRandomSource.h"

namespace lumi {
namespace {

struct Sources {
    std::mutex mutex;
    std::shared_ptr<IRandomSource> uniform;
    std::shared_ptr<ISecureRandomSource> secure;
    // Made at first use only, so a program that never draws never reads the system's entropy.
    std::shared_ptr<IRandomSource> defaultUniform;
    std::shared_ptr<ISecureRandomSource> defaultSecure;
};

Sources& sources() {
    static Sources s;
    return s;
}

// The caller holds the mutex, which guards the making of the default and keeps setSource from
// dropping the returned source during the draw.
IRandomSource& uniformLocked(Sources& s) {
    if (s.uniform) return *s.uniform;
    if (!s.defaultUniform) s.defaultUniform = std::make_shared<SeededRandomSource>(SeededRandomSource::fromEntropy());
    return *s.defaultUniform;
}

ISecureRandomSource& secureLocked(Sources& s) {
    if (s.secure) return *s.secure;
    if (!s.defaultSecure) s.defaultSecure = std::make_shared<OpenSslSecureRandomSource>();
    return *s.defaultSecure;
}

}  // namespace

double Random::uniform() {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    return uniformLocked(s).next();
}

bool Random::fillSecure(std::span<uint8_t> out) {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    return secureLocked(s).fill(out);
}

std::vector<uint8_t> Random::secureBytes(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    // A size of 0 gives an empty vector without asking the source, so it cannot throw.
    if (size > 0 && !fillSecure(bytes)) throw std::runtime_error("the system has no source of secure random bytes");
    return bytes;
}

std::shared_ptr<IRandomSource> Random::setSource(std::shared_ptr<IRandomSource> source) {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    // The default lives in its own field, so putting null back resumes its sequence instead of
    // seeding a new one.
    return std::exchange(s.uniform, std::move(source));
}

std::shared_ptr<ISecureRandomSource> Random::setSecureSource(std::shared_ptr<ISecureRandomSource> source) {
    Sources& s = sources();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.secure, std::move(source));
}

}  // namespace lumi
