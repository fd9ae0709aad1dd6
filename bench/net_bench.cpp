// What the web requests cost a frame: one HttpClient::Poll with nothing in flight, and with requests
// waiting on a local server that accepts connections and never answers (the worst steady case: every
// transfer is open and checked each frame).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/net/http_client.h"

namespace {

class SilentListener {
public:
    SilentListener() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_fd, 256);
        socklen_t length = sizeof address;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/dozd_prod.login";
    }
    ~SilentListener() { close(_fd); }
    const std::string& Url() const { return _url; }

private:
    int _fd = -1;
    std::string _url;
};

void BM_PollNothingInFlight(benchmark::State& state) {
    Engine::HttpClient client;
    for (auto _ : state) {
        client.Poll();
    }
}
BENCHMARK(BM_PollNothingInFlight);

void BM_PollWithRequestsInFlight(benchmark::State& state) {
    SilentListener listener;
    Engine::HttpClient client;
    for (int i = 0; i < state.range(0); ++i) {
        Engine::WebRequest request;
        request.Method = Engine::HttpMethod::Put;
        request.Url = listener.Url();
        request.Headers = {{"Content-Type", "application/json"}};
        request.Body = R"({"event_type":"login"})";
        request.TimeoutSeconds = 600.0;
        client.Send(request, [](const Engine::WebResponse&) {});
    }
    for (int i = 0; i < 50; ++i) {
        client.Poll();  // connected and waiting before the measurement starts
    }
    for (auto _ : state) {
        client.Poll();
    }
    state.counters["in_flight"] = static_cast<double>(client.InFlight());
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
