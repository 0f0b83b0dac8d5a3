// The studio's promotion server in small, for demos and development: serves
// "/recommend/more_android.json" and the pictures beside it from one folder
// (by default the compiled pack's "PromoServer"), on 127.0.0.1 only, with
// "{{HOST}}" in the list replaced by its own address.
//     promo_server [--port N] [--folder DIR]
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// which main takes for a missing list.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::filesystem::path folder =
        std::filesystem::path(argv[0]).parent_path() / ".." / "content" / "PromoServer";
    // Arguments come as name and value; i + 1 < argc guarantees that the value exists.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--port")
            port = std::atoi(argv[i + 1]);
        else if (arg == "--folder")
            folder = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: promo_server [--port N] [--folder DIR]\n");
            return 2;
        }
    }
    const std::string list = readFile(folder / "more_android.json");
    if (list.empty()) {
        std::fprintf(stderr, "promo_server: no more_android.json in %s\n", folder.c_str());
        return 1;
    }
    httplib::Server server;
    // Both ways of binding end in one test: `port` is then the bound port, or not positive after a
    // failure.
    if (port == 0)
        port = server.bind_to_any_port("127.0.0.1");
    else if (!server.bind_to_port("127.0.0.1", port))
        port = -1;
    if (port <= 0) {
        std::fprintf(stderr, "promo_server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    // Built after binding, because a port picked by the system is not known earlier.
    const std::string host = "http://127.0.0.1:" + std::to_string(port);
    std::string served = list;
    // The search goes on behind the inserted address. With port 8080 a placeholder at 0 becomes 21
    // characters, so the next search starts at 21.
    for (std::size_t at = served.find("{{HOST}}"); at != std::string::npos;
         at = served.find("{{HOST}}", at + host.size()))
        served.replace(at, 8, host);
    // Sent from memory, since only this copy has the address filled in. `served` is captured by
    // reference and outlives the blocking listen call below.
    server.Get("/recommend/more_android.json",
               [&served](const httplib::Request&, httplib::Response& res) {
                   res.set_content(served, "application/json");
               });
    server.set_mount_point("/", folder.string());
    std::printf("promo server: %s\n", host.c_str());
    // Standard output may be a pipe; without the flush the address could stay in the buffer while
    // the server runs.
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
