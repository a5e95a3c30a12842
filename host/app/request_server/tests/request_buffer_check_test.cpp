#include "request_buffer_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kolo::remote {
namespace {

constexpr uint64_t kMaxRequest = 131072;
constexpr uint64_t kMaxBody = 65536;

std::vector<std::pair<std::string, std::string>> corpus() {
  std::vector<std::pair<std::string, std::string>> files;
  const auto dir = std::filesystem::path(KOLO_TEST_DATA_DIR) / ".." / "fuzz" / "corpus" / "request_buffer";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(entry.path().filename().string(),
                       std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  return files;
}

void expectSame(const RemoteBufferCheck& incremental, const RemoteBufferCheck& full, const std::string& where) {
  EXPECT_EQ(incremental.complete, full.complete) << where;
  EXPECT_EQ(incremental.failed, full.failed) << where;
  EXPECT_EQ(incremental.status, full.status) << where;
  EXPECT_EQ(incremental.errorBody, full.errorBody) << where;
}

// Feeds `bytes` in pieces ending at `cuts`, checking after every piece as a
// connection would, until the check settles.
void compareAlong(const std::string& name, const std::string& bytes, const std::vector<size_t>& cuts) {
  RemoteRequestScan scan(kMaxRequest, kMaxBody);
  for (size_t cut : cuts) {
    const std::string_view buffer(bytes.data(), cut);
    const RemoteBufferCheck incremental = scan.check(buffer);
    expectSame(incremental, admitRemoteRequestBuffer(buffer, kMaxRequest, kMaxBody),
               name + " at " + std::to_string(cut));
    if (incremental.complete || incremental.failed) return;
  }
}

TEST(RequestBufferScan, AgreesWithFullAdmissionAtEveryDrippedByte) {
  for (const auto& [name, bytes] : corpus()) {
    std::vector<size_t> cuts;
    for (size_t i = 1; i <= bytes.size(); ++i) cuts.push_back(i);
    compareAlong(name, bytes, cuts);
  }
}

TEST(RequestBufferScan, AgreesWithFullAdmissionAtEveryTwoPieceSplit) {
  for (const auto& [name, bytes] : corpus()) {
    for (size_t split = 1; split < bytes.size(); ++split) compareAlong(name, bytes, {split, bytes.size()});
  }
}

TEST(RequestBufferScan, LargeBodyArrivesInPieces) {
  const std::string head = "POST /queue HTTP/1.1\r\nContent-Length: 65536\r\n\r\n";
  const std::string whole = head + std::string(65536, 'x');
  std::vector<size_t> cuts;
  for (size_t cut = 7; cut < whole.size(); cut += 997) cuts.push_back(cut);
  cuts.push_back(whole.size());
  compareAlong("large body", whole, cuts);
  RemoteRequestScan scan(kMaxRequest, kMaxBody);
  EXPECT_FALSE(scan.check(std::string_view(whole).substr(0, head.size())).complete);
  EXPECT_TRUE(scan.check(whole).complete);
}

struct WireCase {
  const char* name;
  std::string bytes;
  int status;  // 0 complete
  const char* message;
};

TEST(RequestBufferScan, WireTable) {
  const std::string head = "GET /";
  const std::string tail = " HTTP/1.1\r\n\r\n";
  const std::string exact = head + std::string(kMaxRequest - head.size() - tail.size(), 'a') + tail;
  const std::vector<WireCase> cases = {
      {"131072 bytes", exact, 0, nullptr},
      {"131073 bytes", exact + "x", 413, "Request too large"},
      {"131073 header-less bytes", std::string(kMaxRequest + 1, 'a'), 413, "Request too large"},
      {"body 65536", "POST / HTTP/1.1\r\nContent-Length: 65536\r\n\r\n" + std::string(65536, 'b'), 0, nullptr},
      {"body 65537 before it arrives", "POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n", 413,
       "Request body too large"},
      {"signed length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400, "Invalid content length"},
      {"plus length", "POST / HTTP/1.1\r\nContent-Length: +1\r\n\r\nx", 400, "Invalid content length"},
      {"empty length", "POST / HTTP/1.1\r\nContent-Length: \r\n\r\n", 400, "Invalid content length"},
      {"5 and 6", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", 400,
       "Invalid content length"},
      {"5 and 5", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\nhello", 0, nullptr},
      {"transfer encoding", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400,
       "Unsupported or malformed headers"},
      {"pipelined", "GET / HTTP/1.1\r\n\r\nGET / HTTP/1.1\r\n\r\n", 400, "Unsupported or malformed headers"},
      {"folded header", "GET / HTTP/1.1\r\nA: 1\r\n b\r\n\r\n", 400, "Unsupported or malformed headers"},
      {"absolute form", "GET http://h/ HTTP/1.1\r\n\r\n", 400, "Malformed request line"},
      {"HTTP/1.2", "GET / HTTP/1.2\r\n\r\n", 400, "Malformed request line"},
      {"fragment", "GET /#a HTTP/1.1\r\n\r\n", 400, "Malformed request line"},
      {"space in target", "GET /a b HTTP/1.1\r\n\r\n", 400, "Malformed request line"},
  };
  for (const WireCase& c : cases) {
    RemoteRequestScan scan(kMaxRequest, kMaxBody);
    const RemoteBufferCheck check = scan.check(c.bytes);
    EXPECT_EQ(check.complete, c.status == 0) << c.name;
    EXPECT_EQ(check.status, c.status) << c.name;
    if (c.message) {
      EXPECT_EQ(check.errorBody, remoteErrorBody(c.message)) << c.name;
    }
  }
}

TEST(RequestBufferScan, ErrorBodyKeepsStatusFirst) {
  EXPECT_EQ(remoteErrorBody("Request too large"), R"({"status":"error","message":"Request too large"})");
}

}  // namespace
}  // namespace kolo::remote
