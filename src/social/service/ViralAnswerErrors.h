#pragma once

#include <functional>
#include <string>


namespace lumi {

struct ServiceDependencies;

// What both viral services do when an answer goes wrong.
struct ViralAnswerErrors {
    // Runs its step when the scope ends, also when the answer's handling throws; an error of the
    // step itself goes to the uncaught-error path instead of ending the program.
    class Finally {
    public:
        explicit Finally(std::function<void()> step) : step_(std::move(step)) {}
        ~Finally();
        Finally(const Finally&) = delete;
        Finally& operator=(const Finally&) = delete;

    private:
        std::function<void()> step_;
    };

    // One client error naming the service and the path whose answer could not be read.
    static void reportUnreadable(const ServiceDependencies& dependencies, const std::string& service,
                                 const std::string& path);
    // A client error with an empty message and stack trace, logged as an error too.
    static void reportAndLog(const ServiceDependencies& dependencies, const std::string& name, const char* detailKey,
                             const std::string& detailText);
};

}  // namespace lumi
