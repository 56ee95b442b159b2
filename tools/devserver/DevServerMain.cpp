/*
 * Turns the command line into settings and fault rules, then runs one server until a stop signal
 * arrives. The whole line is parsed before anything is opened, so wrong usage ends with 2 and
 * touches no file. After that come the log, the content, the faults, the signal mask, the port and
 * the serving thread, in that order. The calling thread then does nothing but wait for the signal
 * and shut the server down.
 */
#include "tools/devserver/DevServerMain.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <ostream>
#include <thread>

#include "platform/files/StandardFolders.h"
#include "tools/devserver/DevServer.h"

namespace lumi::devserver {
namespace {

// Returns the exit code for wrong usage, so a caller can report and leave in one statement. An
// empty problem prints the synopsis alone.
int usage(std::ostream& err, const std::string& problem = {}) {
    if (!problem.empty()) err << "devserver: " << problem << "\n";
    err << "usage: devserver [--port N] [--state FILE] [--content DIR] [--assets DIR] [--log FILE]\n"
           "                 [--status PATH=CODE[*TIMES]]... [--delay PATH=MS]... [--drop PATH]...\n"
           "                 [--garble PATH]... [--truncate PATH]... [--fail PATH=MESSAGE[*TIMES]]...\n"
           "                 [--slot-seed N] [--no-first-time-machine] [--billing-key FILE]\n"
           "                 [--daily-challenges] [--super-challenge] [--level-up-awards]\n";
    return 2;
}

}  // namespace

int devserverMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::filesystem::path shipped = StandardFolders::executableFolder();
    DevServerSettings settings;
    settings.contentDir = shipped / "content";
    settings.assetsDir = shipped / "assets";
    int port = 0;
    std::string logFile;
    // Collected here because the server that takes them is built only after the whole line has
    // been read.
    std::vector<Fault> faults;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A flag that needs a value but comes last matches no branch below and ends in the plain
        // usage text.
        const bool hasValue = i + 1 < args.size();
        if (a == "--port" && hasValue) {
            const std::string& v = args[++i];
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
            // The end check refuses trailing characters: "80x" parses as 80 but stops at the "x".
            if (ec != std::errc() || end != v.data() + v.size() || port < 0 || port > 65535) {
                return usage(err, "not a port: " + v);
            }
        } else if (a == "--state" && hasValue) {
            settings.stateFile = args[++i];
        } else if (a == "--billing-key" && hasValue) {
            settings.billingKeyFile = args[++i];
        } else if (a == "--content" && hasValue) {
            settings.contentDir = args[++i];
        } else if (a == "--assets" && hasValue) {
            settings.assetsDir = args[++i];
        } else if (a == "--log" && hasValue) {
            logFile = args[++i];
        } else if ((a == "--status" || a == "--delay") && hasValue) {
            Fault fault;
            // Only the chosen branch runs, so "--status" steps past its value here and "--delay"
            // does so on the line below.
            const auto problem =
                a == "--status" ? FaultRules::parseStatus(args[++i], fault) : FaultRules::parseDelay(args[i + 1], fault);
            if (a == "--delay") ++i;
            if (problem) return usage(err, *problem);
            faults.push_back(std::move(fault));
        } else if (a == "--fail" && hasValue) {
            Fault fault;
            if (const auto problem = FaultRules::parseFail(args[++i], fault)) return usage(err, *problem);
            faults.push_back(std::move(fault));
        } else if (a == "--slot-seed" && hasValue) {
            const std::string& v = args[++i];
            uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            // An unsigned parse takes no minus sign, so "-1" is refused, as is a number beyond 64
            // bits.
            if (ec != std::errc() || end != v.data() + v.size()) return usage(err, "not a seed: " + v);
            settings.slotSeed = seed;
        } else if (a == "--no-first-time-machine") {
            settings.firstTimeMachine = false;
        } else if (a == "--daily-challenges") {
            settings.dailyChallenges = true;
        } else if (a == "--level-up-awards") {
            settings.levelUpAwards = true;
        } else if (a == "--super-challenge") {
            // The super challenge is one of the day's challenges, so this flag switches those on
            // too.
            settings.dailyChallenges = true;
            settings.superChallenge = true;
        } else if ((a == "--drop" || a == "--garble" || a == "--truncate") && hasValue) {
            Fault fault;
            fault.path = args[++i];
            fault.drop = a == "--drop";
            fault.garble = a == "--garble";
            fault.truncate = a == "--truncate";
            faults.push_back(std::move(fault));
        } else {
            return usage(err);
        }
    }

    std::ofstream logStream;
    if (!logFile.empty()) {
        logStream.open(logFile, std::ios::app);
        if (!logStream) {
            err << "devserver: cannot write " << logFile << "\n";
            return 1;
        }
    }
    std::ostream& log = logFile.empty() ? out : logStream;
    // Holds a reference to the stream, which is declared before the server and so outlives it. The
    // flush lets a reader follow the log while the server runs.
    settings.log = [&log](const std::string& line) { log << line << std::endl; };

    DevServer server(settings);
    if (const auto problem = server.load()) {
        err << "devserver: " << *problem << "\n";
        return 1;
    }
    // Added in command-line order; as the latest fault for a path wins, a later flag overrides an
    // earlier one for the same path.
    for (Fault& fault : faults) server.faults().add(std::move(fault));

    // The stop signals wait for this thread alone; the server's threads, started after this,
    // inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const int bound = server.bind(port);
    if (bound < 0) {
        err << "devserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // Written after binding, because with port 0 the number is known only then.
    out << "http://127.0.0.1:" << bound << "/" << std::endl;

    // When run() ends by itself, the signal it raises stays pending under the mask until sigwait
    // takes it, so the main thread cannot wait forever.
    std::thread answering([&server] {
        server.run();
        // Stopped from outside, or failed: either way the wait below ends.
        ::kill(::getpid(), SIGTERM);
    });
    int received = 0;
    sigwait(&stopSignals, &received);
    // Stopping comes before joining: run() returns only once stopped, and the thread uses the
    // server by reference, so it must end before the server is destroyed.
    server.stop();
    answering.join();
    return 0;
}

}  // namespace lumi::devserver
