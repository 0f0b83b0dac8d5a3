// doctor-services: the loopback reference server of the game's online
// services, for development runs and demos (docs/reference-server.md).

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "servers/GameDataService.h"
#include "servers/HouseAdService.h"
#include "servers/RacingService.h"
#include "servers/ReferenceServer.h"
#include "servers/ServiceSecrets.h"

namespace {

// Written by the signal handler and polled by main; volatile sig_atomic_t is the type a handler
// may portably assign.
volatile std::sig_atomic_t stopRequested = 0;

// Sets the flag and nothing more, because printing or stopping the server is not allowed inside a
// signal handler. main does that work once it sees the flag.
void onSignal(int) {
    stopRequested = 1;
}

const char kUsage[] =
    "usage: doctor-services [options]\n"
    "  --port N              listen on 127.0.0.1:N (default 8080; 0: any free port)\n"
    "  --signing-prefix HEX  the request signing prefix, 16 hex digits\n"
    "                        (default: the repository's development value)\n"
    "  --upload-key HEX      the record upload key, 32 hex digits (same default)\n"
    "  --ad-key KEY          the house-ad settings key (default doctorclinic_android)\n"
    "  --ad-interval S       the refresh interval the ad configuration gives (default 10)\n"
    "  --ad-weights QFAd=N,PubCenter=M  the weights of the two ad kinds (default 100 and 0)\n"
    "  --ad-pictures png|gif|upper  how ad answers name pictures: banner-1.png (default),\n"
    "                        banner-1.gif, banner-1.PNG?v=2\n"
    "  --fail ROUTE=MODE     make a group of routes misbehave; ROUTE: gamedata, racing,\n"
    "                        records, adconfig, adrequest, adimage; MODE: 404, 500, hang, garbage, "
    "rootless, drop\n"
    "                        (repeatable)\n"
    "  --log FILE            also write the request log to FILE\n"
    "  --help                this text\n";

// Returns the exit code 2 for main to pass on, which keeps a wrong command line apart from the 1
// of a log file or port that cannot be opened.
int usageError(const std::string& message) {
    std::fprintf(stderr, "doctor-services: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// "QFAd=N,PubCenter=M" (either part alone too); weights are whole numbers,
// negative and huge ones included, so the game's handling of them can be seen.
bool parseWeights(const std::string& text, servers::HouseAdService::Options* ads) {
    // Each round takes one part up to the next comma. For "QFAd=3,PubCenter=-1" the first part is
    // [0, 6) and start becomes 7; the second ends at the text's end, so start passes size() and
    // the loop stops. Because the test is <=, an empty text or a trailing comma yields an empty
    // part, which is refused below for lack of '='.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        const std::size_t equals = part.find('=');
        if (equals == std::string::npos) return false;
        const std::string kind = part.substr(0, equals), number = part.substr(equals + 1);
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
        // otherwise reject a good number.
        errno = 0;
        const long weight = std::strtol(number.c_str(), &end, 10);
        // The int limits matter where long is wider than int; where both have 32 bits, ERANGE
        // catches the overflow instead. The test on `end` refuses trailing text such as "10x".
        if (number.empty() || *end != '\0' || errno == ERANGE || weight < INT_MIN ||
            weight > INT_MAX)
            return false;
        // A kind given twice keeps its last weight, and a kind left out keeps the value already in
        // the options.
        if (kind == "QFAd")
            ads->houseWeight = static_cast<int>(weight);
        else if (kind == "PubCenter")
            ads->pubCenterWeight = static_cast<int>(weight);
        else
            return false;
        start = comma + 1;
    }
    return true;
}

}  // namespace

// Reads all options before anything is built, then opens the log, registers the routes, sets the
// faults and the log sink, and starts the server. The main thread then waits for a signal and
// stops the server itself.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    servers::ServiceSecrets secrets = servers::ServiceSecrets::development();
    int port = 8080;
    std::string logFile;
    std::vector<std::pair<std::string, servers::FaultMode>> faults;
    servers::HouseAdService::Options ads;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // --help is handled above because it is the one option without a value. Any other last
        // argument ends here before its name is looked at, hence the two-way message.
        if (i + 1 >= args.size()) return usageError(arg + " needs a value, or is unknown");
        const std::string& value = args[++i];
        if (arg == "--port") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // A number too large for long comes back as LONG_MAX, so the range test refuses it
            // without a look at errno.
            if (value.empty() || *end != '\0' || n < 0 || n > 65535)
                return usageError("--port needs a port number, not '" + value + "'");
            port = static_cast<int>(n);
        } else if (arg == "--signing-prefix") {
            // The length is checked here because decodeHex accepts any even number of digits, none
            // included.
            if (value.size() != 16 ||
                !servers::ServiceSecrets::decodeHex(value, &secrets.signingPrefix))
                return usageError("--signing-prefix needs 16 hex digits");
        } else if (arg == "--upload-key") {
            if (value.size() != 32 ||
                !servers::ServiceSecrets::decodeHex(value, &secrets.uploadKey))
                return usageError("--upload-key needs 32 hex digits");
        } else if (arg == "--fail") {
            // "racing=500" splits into the route "racing" and the mode text "500". Without '=' the
            // whole value becomes the route and the mode stays empty, which the next test refuses.
            const std::size_t equals = value.find('=');
            const std::string route = value.substr(0, equals);
            const auto mode = equals == std::string::npos
                                  ? std::nullopt
                                  : servers::ReferenceServer::faultNamed(value.substr(equals + 1));
            if (!mode || (route != "gamedata" && route != "racing" && route != "records" &&
                          route != "adconfig" && route != "adrequest" && route != "adimage"))
                return usageError("--fail needs ROUTE=MODE, not '" + value + "'");
            // Kept until the server exists, and then applied in command-line order.
            faults.emplace_back(route, *mode);
        } else if (arg == "--ad-key") {
            ads.adKey = value;
        } else if (arg == "--ad-interval") {
            ads.interval = std::atoi(value.c_str());
        } else if (arg == "--ad-weights") {
            if (!parseWeights(value, &ads))
                return usageError("--ad-weights needs QFAd=N,PubCenter=M, not '" + value + "'");
        } else if (arg == "--ad-pictures") {
            const auto names = servers::HouseAdService::pictureNamesCalled(value);
            if (!names) return usageError("--ad-pictures needs png, gif or upper");
            ads.pictureNames = *names;
        } else if (arg == "--log") {
            logFile = value;
        } else {
            return usageError("unknown option '" + arg + "'");
        }
    }

    std::ofstream log;
    if (!logFile.empty()) {
        // Append mode keeps the lines of earlier runs.
        log.open(logFile, std::ios::app);
        if (!log) {
            std::fprintf(stderr, "doctor-services: cannot open the log file %s\n", logFile.c_str());
            return 1;
        }
    }
    // The services are built after the option loop so that they receive the final secrets and ad
    // options.
    servers::GameDataService gameData(secrets);
    servers::RacingService racing(secrets);
    servers::ReferenceServer server;
    server.addRoutes(gameData.routes());
    server.addRoutes(racing.routes());
    servers::HouseAdService houseAds(ads);
    server.addRoutes(houseAds.routes());
    for (const auto& [route, mode] : faults)
        server.setFault(route, mode);
    // The sink holds a reference to `log`, which is declared before `server` and therefore
    // destroyed after it.
    server.setLogSink([&log](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        // Without --log the stream was never opened: the first write fails and sets its error
        // state, and later lines skip it. The flush makes each line visible in the file at once.
        if (log) log << line << '\n' << std::flush;
    });
    // Installed before the start, so a signal that arrives while the server comes up still leads
    // to an orderly stop.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (!server.start(port)) {
        std::fprintf(stderr, "doctor-services: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // The address comes from the server because with --port 0 the number in `port` is not the one
    // in use.
    std::printf("listening on %s\n", server.url().c_str());
    std::fflush(stdout);
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Stopped explicitly while the services still exist: locals are destroyed in reverse order, so
    // houseAds would go before the server.
    server.stop();
    return 0;
}
