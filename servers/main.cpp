// doctor-services: the loopback reference server of the game's online
// services, for development runs and demos (docs/reference-server.md).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "servers/GameDataService.h"
#include "servers/RacingService.h"
#include "servers/ReferenceServer.h"
#include "servers/ServiceSecrets.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
    stopRequested = 1;
}

const char kUsage[] =
    "usage: doctor-services [options]\n"
    "  --port N              listen on 127.0.0.1:N (default 8080; 0: any free port)\n"
    "  --signing-prefix HEX  the request signing prefix, 16 hex digits\n"
    "                        (default: the repository's development value)\n"
    "  --upload-key HEX      the record upload key, 32 hex digits (same default)\n"
    "  --fail ROUTE=MODE     make a group of routes misbehave; ROUTE: gamedata, racing,\n"
    "                        records; MODE: 404, 500, hang, garbage, rootless, drop\n"
    "                        (repeatable)\n"
    "  --log FILE            also write the request log to FILE\n"
    "  --help                this text\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "doctor-services: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    servers::ServiceSecrets secrets = servers::ServiceSecrets::development();
    int port = 8080;
    std::string logFile;
    std::vector<std::pair<std::string, servers::FaultMode>> faults;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= args.size()) return usageError(arg + " needs a value, or is unknown");
        const std::string& value = args[++i];
        if (arg == "--port") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || n < 0 || n > 65535)
                return usageError("--port needs a port number, not '" + value + "'");
            port = static_cast<int>(n);
        } else if (arg == "--signing-prefix") {
            if (value.size() != 16 ||
                !servers::ServiceSecrets::decodeHex(value, &secrets.signingPrefix))
                return usageError("--signing-prefix needs 16 hex digits");
        } else if (arg == "--upload-key") {
            if (value.size() != 32 ||
                !servers::ServiceSecrets::decodeHex(value, &secrets.uploadKey))
                return usageError("--upload-key needs 32 hex digits");
        } else if (arg == "--fail") {
            const std::size_t equals = value.find('=');
            const std::string route = value.substr(0, equals);
            const auto mode = equals == std::string::npos
                                  ? std::nullopt
                                  : servers::ReferenceServer::faultNamed(value.substr(equals + 1));
            if (!mode || (route != "gamedata" && route != "racing" && route != "records"))
                return usageError("--fail needs ROUTE=MODE, not '" + value + "'");
            faults.emplace_back(route, *mode);
        } else if (arg == "--log") {
            logFile = value;
        } else {
            return usageError("unknown option '" + arg + "'");
        }
    }

    std::ofstream log;
    if (!logFile.empty()) {
        log.open(logFile, std::ios::app);
        if (!log) {
            std::fprintf(stderr, "doctor-services: cannot open the log file %s\n", logFile.c_str());
            return 1;
        }
    }
    servers::GameDataService gameData(secrets);
    servers::RacingService racing(secrets);
    servers::ReferenceServer server;
    server.addRoutes(gameData.routes());
    server.addRoutes(racing.routes());
    for (const auto& [route, mode] : faults)
        server.setFault(route, mode);
    server.setLogSink([&log](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (log) log << line << '\n' << std::flush;
    });
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (!server.start(port)) {
        std::fprintf(stderr, "doctor-services: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on %s\n", server.url().c_str());
    std::fflush(stdout);
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    return 0;
}
