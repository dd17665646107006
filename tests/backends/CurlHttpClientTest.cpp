/*
 * Drives the curl-based HTTP client against a small server on the loopback address, so no test
 * needs an outside network. A test asks for a route, Drive polls the client until the request is
 * done, and the test then reads the result from the request. Server threads answer meanwhile, each
 * route acting out one kind of answer: plain, binary, oversized, redirected, slow or silent. The
 * last tests look at the client's loadable module: what happens when it is absent, and when it is
 * first mapped.
 */
#include "backends/desktop/CurlHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/FreshProcess.h"
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/LoadedModules.h"
#include "backends/TempFolder.h"

namespace busker {
namespace {

// A tiny HTTP server on 127.0.0.1 with a few fixed routes, one thread per
// connection, all joined when it goes away. Every wait is bounded by the
// stop flag, so a failing test cannot leave it hanging.
class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below for Url to use.
    addr.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once the socket is listening, so the thread never polls an unready descriptor.
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() {
    // The order matters: the flag ends the waits, then the acceptor is joined because it alone
    // adds to workers_, and only then can that list be walked without a race. The listener closes
    // when no thread uses it any more.
    stop_ = true;
    acceptor_.join();
    for (auto& t : workers_) t.join();
    ::close(listener_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  bool WaitReadable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      // Waking every 20 ms lets the loop notice the stop flag. A closed connection also counts as
      // readable; the caller learns of it when recv returns 0.
      int r = ::poll(&p, 1, 20);
      if (r > 0) return true;
      if (r < 0) return false;
    }
    return false;
  }
  void AcceptLoop() {
    while (WaitReadable(listener_)) {
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd >= 0) workers_.emplace_back([this, fd] { Serve(fd); });
    }
  }
  static void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
      // hung up into an error return; otherwise SIGPIPE would end the whole test process.
      ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }
  static std::string Answer(int code, const std::string& body, const std::string& extra = "", bool sized = true) {
    std::string head = "HTTP/1.1 " + std::to_string(code) + (code < 400 ? " OK" : " Not Found") + "\r\n" + extra;
    // Without a length the client learns the end of the body only from the connection closing.
    if (sized) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "Connection: close\r\n\r\n" + body;
  }
  void Serve(int fd) {
    std::string request;
    char buf[2048];
    // A request may arrive in pieces, so reading goes on until the blank line that ends the
    // headers.
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(fd)) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    std::string path;
    // For "GET /text HTTP/1.1" the second space is at 9, so five characters from position 4 give
    // "/text". Anything but a GET leaves the path empty and gets the 404.
    if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
    if (path == "/text") {
      SendAll(fd, Answer(200, "hello busker"));
    } else if (path == "/bytes") {
      // The explicit length is needed: without it the string would end at the first zero byte.
      SendAll(fd, Answer(200, std::string("\x00\x01\xff\x7f\x00", 5)));
    } else if (path == "/big") {
      SendAll(fd, Answer(200, std::string(100000, 'x')));
    } else if (path == "/big-unsized") {
      SendAll(fd, Answer(200, std::string(100000, 'x'), "", false));
    } else if (path == "/to-text") {
      SendAll(fd, Answer(302, "", "Location: /text\r\n"));
    } else if (path == "/to-file") {
      SendAll(fd, Answer(302, "", "Location: file:///etc/hostname\r\n"));
    } else if (path == "/loop") {
      SendAll(fd, Answer(302, "", "Location: /loop\r\n"));
    } else if (path == "/drip") {
      // Headers at once, then a byte now and then: alive, but far too slow.
      SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n");
      // The poll doubles as the pause between bytes: 200 ms each makes about 5 bytes a second.
      for (int i = 0; i < 1000 && !stop_; ++i) {
        pollfd p{fd, POLLRDHUP, 0};
        if (::poll(&p, 1, 200) > 0) break;  // the client hung up
        SendAll(fd, "x");
      }
    } else if (path == "/hang") {
      while (WaitReadable(fd)) {  // until the client gives up or the test ends
        if (::recv(fd, buf, sizeof buf, 0) <= 0) break;
      }
    } else {
      SendAll(fd, Answer(404, "no such page"));
    }
    ::close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  // Atomic because the test's thread sets it while the server's threads read it.
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> workers_;
};

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // Polls as the engine's frames would, with a generous bound.
  void Drive(const std::shared_ptr<HttpRequest>& req) {
    // 2000 rounds of 5 ms give a request at least ten seconds. A failed assertion below leaves
    // only this function, not the test that called it.
    for (int i = 0; i < 2000 && !req->isDone(); ++i) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(req->isDone()) << req->url();
  }
  // Declared before the client, so it is destroyed after it.
  LoopbackServer server;
  CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, TextAnswer) {
  auto req = client.Get(server.Url("/text"));
  // Get only starts the transfer; the calls to Poll carry it on.
  EXPECT_FALSE(req->isDone());
  Drive(req);
  EXPECT_FALSE(req->isNetworkError());
  EXPECT_FALSE(req->isHttpError());
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->text(), "hello busker");
  EXPECT_EQ(req->error(), "");
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(CurlHttpClientTest, ByteAnswerKeepsEveryByte) {
  auto req = client.Get(server.Url("/bytes"));
  Drive(req);
  EXPECT_EQ(req->bytes(), (std::vector<std::uint8_t>{0x00, 0x01, 0xff, 0x7f, 0x00}));
}

TEST_F(CurlHttpClientTest, NotFoundIsAnHttpErrorWithItsBody) {
  auto req = client.Get(server.Url("/nothing-here"));
  Drive(req);
  EXPECT_TRUE(req->isHttpError());
  EXPECT_FALSE(req->isNetworkError());
  EXPECT_EQ(req->responseCode(), 404);
  EXPECT_EQ(req->text(), "no such page");
  EXPECT_NE(req->error(), "");
}

TEST_F(CurlHttpClientTest, SeveralRequestsRunTogether) {
  auto a = client.Get(server.Url("/text"));
  auto b = client.Get(server.Url("/bytes"));
  auto c = client.Get(server.Url("/nothing-here"));
  // All three are under way before the first Drive, and polling for one moves the others along as
  // well.
  EXPECT_EQ(client.inFlight(), 3u);
  Drive(a);
  Drive(b);
  Drive(c);
  EXPECT_EQ(a->text(), "hello busker");
  EXPECT_EQ(b->bytes().size(), 5u);
  EXPECT_EQ(c->responseCode(), 404);
}

// Each test below runs once with a stated length and once without, where the size shows only as
// the bytes come in.
class SizeCaps : public CurlHttpClientTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SizeCaps, AnswerOverTheCapIsANetworkError) {
  HttpClient::Options options;
  options.maxBytes = 1000;
  auto req = client.Get(server.Url(GetParam()), options);
  Drive(req);
  EXPECT_TRUE(req->isNetworkError());
  EXPECT_TRUE(req->bytes().empty());
  EXPECT_NE(req->error().find("larger"), std::string::npos) << req->error();
}

TEST_P(SizeCaps, AnswerUnderTheCapArrivesWhole) {
  HttpClient::Options options;
  // Exactly the size of the body: the cap itself is still allowed.
  options.maxBytes = 100000;
  auto req = client.Get(server.Url(GetParam()), options);
  Drive(req);
  EXPECT_FALSE(req->isNetworkError()) << req->error();
  EXPECT_EQ(req->bytes().size(), 100000u);
}

INSTANTIATE_TEST_SUITE_P(Answers, SizeCaps, ::testing::Values("/big", "/big-unsized"), ::busker::test::CaseName{});

TEST_F(CurlHttpClientTest, SilentServerTimesOut) {
  HttpClient::Options options;
  options.timeoutSeconds = 0.3;
  auto req = client.Get(server.Url("/hang"), options);
  Drive(req);
  EXPECT_TRUE(req->isNetworkError());
  EXPECT_FALSE(req->isHttpError());
}

TEST_F(CurlHttpClientTest, TricklingServerIsGivenUpLongBeforeTheTimeout) {
  HttpClient::Options options;
  // Far beyond what Drive waits for, so only the low-speed rule can end this in time: the route
  // sends about 5 bytes a second against the 100 asked for.
  options.timeoutSeconds = 60;
  options.lowSpeedBytes = 100;
  options.lowSpeedSeconds = 1;
  auto req = client.Get(server.Url("/drip"), options);
  Drive(req);
  EXPECT_TRUE(req->isNetworkError());
  EXPECT_TRUE(req->bytes().empty());
}

TEST_F(CurlHttpClientTest, FollowsRedirectsWithinBounds) {
  auto ok = client.Get(server.Url("/to-text"));
  auto loop = client.Get(server.Url("/loop"));
  auto file = client.Get(server.Url("/to-file"));
  Drive(ok);
  Drive(loop);
  Drive(file);
  EXPECT_EQ(ok->text(), "hello busker");
  // This route redirects to itself, so only a limit on redirects can end it.
  EXPECT_TRUE(loop->isNetworkError());
  EXPECT_TRUE(file->isNetworkError());  // a redirect may not leave http
  EXPECT_TRUE(file->bytes().empty());
}

class RefusedAddresses : public CurlHttpClientTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedAddresses, EndAtOnceWithoutAConnection) {
  // No Drive here: the request must already be done when Get returns.
  auto req = client.Get(GetParam());
  EXPECT_TRUE(req->isDone());
  EXPECT_TRUE(req->isNetworkError());
  EXPECT_EQ(client.inFlight(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Schemes, RefusedAddresses,
                         ::testing::Values("file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                                           "127.0.0.1/text", "http://", "http://127.0.0.1/a b"), ::busker::test::CaseName{});

TEST_F(CurlHttpClientTest, DroppedRequestIsCancelled) {
  HttpClient::Options options;
  options.timeoutSeconds = 30;
  // The returned pointer is dropped at once, so nobody is left waiting for the answer; after one
  // Poll the request must no longer count as in flight.
  client.Get(server.Url("/hang"), options);
  client.Poll();
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST(CurlHttpClientModule, MissingModuleEndsWebRequestsAsNetworkErrors) {
  TempFolder dir;
  CurlHttpClient client((dir / "libbusker_curl.so").string());
  // The second round shows that a failed load gives the same full message again, not just the
  // first time.
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto req = client.Get("http://127.0.0.1:9/text");
    ASSERT_TRUE(req->isDone());
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_NE(req->error().find("HTTP client unavailable"), std::string::npos) << req->error();
    EXPECT_NE(req->error().find((dir / "libbusker_curl.so").string()), std::string::npos) << req->error();
  }
  client.Poll();
  EXPECT_EQ(client.inFlight(), 0u);
  // A refusal stays a refusal: no module was needed to say no.
  auto refused = client.Get("file:///etc/hostname");
  EXPECT_TRUE(refused->isNetworkError());
  EXPECT_EQ(refused->error().find("unavailable"), std::string::npos) << refused->error();
}

// Runs in a fresh process, so no earlier test has loaded the module.
TEST(CurlHttpClientModule, LoadsOnTheFirstWebRequestOnly) {
  // The child's exit code adds up a bit per failed check: 1 for a module mapped before any client
  // exists, 2 for one mapped by an idle poll or a refused address, 4 for one still absent after a
  // web request, 8 for a request not in flight. "outcome 6" would thus mean that the second and
  // third failed.
  GTEST_FLAG_SET(death_test_style, test::kFreshProcessStyle);
  EXPECT_EXIT(
      {
        int code = 0;
        if (IsMapped(CurlHttpClient::kModuleFile) || IsMapped("libcurl")) code |= 1;
        CurlHttpClient client;
        client.Poll();
        auto refused = client.Get("file:///etc/hostname");
        if (IsMapped(CurlHttpClient::kModuleFile) || IsMapped("libcurl")) code |= 2;
        // Nothing listens on the discard port; the request need not succeed.
        auto web = client.Get("http://127.0.0.1:9/", HttpClient::Options{0.2, 1000});
        if (!IsMapped(CurlHttpClient::kModuleFile) || !IsMapped("libcurl")) code |= 4;
        if (web->isDone() || client.inFlight() != 1) code |= 8;
        std::fprintf(stderr, "outcome %d\n", code);
        std::_Exit(code);
      },
      ::testing::ExitedWithCode(0), "outcome 0");
}

}  // namespace
}  // namespace busker
