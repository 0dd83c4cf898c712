#pragma once

// An HTTPS server on 127.0.0.1 for the tests of the web request and what uses it, with a
// certificate made for the run (none is kept in the repository). Each test says what a path
// answers: a body (with or without a length), a status, a redirect, or silence until
// released. Every request it saw is recorded.
//
//     LoopbackHttps server;
//     server.Serve("/brindlecove/onlineConfig", LoopbackHttps::Body("NoTouchFullScreenTime:300"));
//     CurlWebClient client(server.ClientOptions());
//     ... WebRequest::Get(server.Url("/brindlecove/onlineConfig")) ...

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/net/CurlWebClient.h"
#include "platform/net/WebRequest.h"
#include "support/TempFolder.h"

namespace nettest {

// A key and a self-signed certificate for the names given (SAN entries such as
// "DNS:localhost,IP:127.0.0.1"), valid for two days.
struct TestCertificate {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    explicit TestCertificate(const std::string& commonName, const std::string& altNames) {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        static long serial = 1;
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        const std::pair<int, std::string> extensions[] = {
            {NID_basic_constraints, "critical,CA:TRUE"},
            {NID_subject_key_identifier, "hash"},
            {NID_subject_alt_name, altNames},
        };
        for (const auto& [nid, value] : extensions) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, key, EVP_sha256());
    }
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    void WritePem(const std::string& path) const {
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            PEM_write_X509(f, cert);
            std::fclose(f);
        }
    }
};

class LoopbackHttps {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool chunked = false;  // no length announced: the body comes in chunks
        std::string location;  // a redirect to here (status 302 unless set)
        bool silent = false;   // no answer until Release() (or the server stops)
        std::string contentType = "text/plain; charset=utf-8";
    };
    struct Hit {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };

    static Answer Body(std::string body, int status = 200) {
        Answer a;
        a.status = status;
        a.body = std::move(body);
        return a;
    }
    static Answer Chunked(std::string body) {
        Answer a = Body(std::move(body));
        a.chunked = true;
        return a;
    }
    static Answer Redirect(std::string location) {
        Answer a;
        a.status = 302;
        a.location = std::move(location);
        return a;
    }
    static Answer Silent() {
        Answer a;
        a.silent = true;
        return a;
    }

    // forHost: the names the certificate is made for.
    explicit LoopbackHttps(const std::string& altNames = "DNS:localhost,IP:127.0.0.1")
        : certificate_(
              altNames.find("127.0.0.1") != std::string::npos ? "localhost" : "elsewhere.example",
              altNames),
          server_(certificate_.cert, certificate_.key) {
        certificatePath_ = folder_.File("cert.pem");
        certificate_.WritePem(certificatePath_);

        server_.set_keep_alive_max_count(1);  // every answer closes: stopping never waits
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    ~LoopbackHttps() {
        Release();
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    LoopbackHttps(const LoopbackHttps&) = delete;
    LoopbackHttps& operator=(const LoopbackHttps&) = delete;

    bool running() const { return port_ > 0 && server_.is_running(); }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The certificate to trust (a client's caFile).
    const std::string& certificatePath() const { return certificatePath_; }
    const std::string& folder() const { return folder_.path; }

    // A client that trusts this server's certificate and ignores proxy settings.
    CurlWebClient::Options ClientOptions() const {
        CurlWebClient::Options o;
        o.caFile = certificatePath_;
        o.useProxy = false;
        return o;
    }

    // What a path answers from now on (paths not served answer 404).
    void Serve(const std::string& path, Answer answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = std::move(answer);
    }
    // Lets every silent request go, now and from now on: each answers what its path serves by
    // then (503 while that is still silence).
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

    std::vector<Hit> Hits() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_;
    }
    int HitCount(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const Hit& h : hits_) {
            n += h.path == path ? 1 : 0;
        }
        return n;
    }
    // Waits (real time, at most `seconds`) until the path was asked for `count` times.
    bool WaitForHits(const std::string& path, int count, double seconds = 10.0) const {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (HitCount(path) < count) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        Answer answer;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            hits_.push_back({request.method, request.path, request.get_header_value("Content-Type"),
                             request.body});
            auto it = routes_.find(request.path);
            if (it == routes_.end()) {
                response.status = 404;
                response.set_content("not here", "text/plain");
                return;
            }
            answer = it->second;
            if (answer.silent) {
                wake_.wait(lock, [this] { return released_; });
                it = routes_.find(request.path);
                if (it == routes_.end() || it->second.silent) {
                    response.status = 503;
                    return;
                }
                answer = it->second;
            }
        }
        response.status = answer.status;
        if (!answer.location.empty()) {
            response.set_header("Location", answer.location);
        }
        if (answer.chunked) {
            const std::string body = answer.body;
            response.set_chunked_content_provider(
                answer.contentType, [body](size_t offset, httplib::DataSink& sink) {
                    if (offset < body.size()) {
                        const size_t n = std::min<size_t>(4096, body.size() - offset);
                        sink.write(body.data() + offset, n);
                    }
                    if (offset + 4096 >= body.size()) {
                        sink.done();
                    }
                    return true;
                });
        } else {
            response.set_content(answer.body, answer.contentType.c_str());
        }
    }

    TestCertificate certificate_;
    httplib::SSLServer server_;
    testsupport::TempFolder folder_{"velmora-https"};
    std::string certificatePath_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, Answer> routes_;
    std::vector<Hit> hits_;
    bool released_ = false;
};

// A port on 127.0.0.1 that nobody listens on (taken and given back).
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// Runs the main-thread queue until the request is done, at most `seconds` of real time.
inline bool WaitDone(const WebRequest& request, double seconds = 15.0) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!request.isDone()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        MainThread::Deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace nettest
