// A stand-in DNS-SD client library for the advertiser tests: it exports the
// six entry points, records what was registered, and delivers the replies a
// test asks for through a socketpair, as a real daemon connection would.
#include "service_advertising/dnssd_entry_points.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

struct _DNSServiceRef_t {
  int fds[2] = {-1, -1};
  // Each wake-up byte runs one queued reply; its result is ProcessResult's.
  std::deque<std::function<int()>> replies;
  DNSServiceRegisterReply serviceCallback = nullptr;
  void* context = nullptr;
};

namespace {

struct Record {
  DNSServiceRef connection;
  DNSServiceRegisterRecordReply callback;
  void* context;
};

struct State {
  int failCall = -1;
  int failCode = 0;
  int liveRefs = 0;
  std::vector<Record> records;
  DNSServiceRef service = nullptr;
  std::string log;
};

State& state() {
  static State s;
  return s;
}

DNSServiceErrorType takeFailure(int call) {
  State& s = state();
  if (s.failCall != call) return 0;
  s.failCall = -1;
  return s.failCode;
}

DNSServiceRef newRef() {
  auto* ref = new _DNSServiceRef_t;
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ref->fds);
  ++state().liveRefs;
  return ref;
}

void queue(DNSServiceRef ref, std::function<int()> reply) {
  ref->replies.push_back(std::move(reply));
  const char wake = 1;
  (void)!write(ref->fds[1], &wake, 1);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) DNSServiceErrorType DNSServiceCreateConnection(DNSServiceRef* sdRef) {
  if (const DNSServiceErrorType code = takeFailure(0)) return code;
  *sdRef = newRef();
  return 0;
}

__attribute__((visibility("default"))) DNSServiceErrorType DNSServiceRegisterRecord(
    DNSServiceRef sdRef, DNSRecordRef* recordRef, DNSServiceFlags flags, uint32_t interfaceIndex,
    const char* fullname, uint16_t rrtype, uint16_t rrclass, uint16_t rdlen, const void* rdata, uint32_t ttl,
    DNSServiceRegisterRecordReply callBack, void* context) {
  if (const DNSServiceErrorType code = takeFailure(1)) return code;
  State& s = state();
  char address[INET_ADDRSTRLEN] = "?";
  if (rdlen == 4) inet_ntop(AF_INET, rdata, address, sizeof address);
  s.log += "record flags=" + std::to_string(flags) + " if=" + std::to_string(interfaceIndex) + " name=" + fullname +
           " type=" + std::to_string(rrtype) + " class=" + std::to_string(rrclass) + " data=" + address +
           " ttl=" + std::to_string(ttl) + "\n";
  s.records.push_back({sdRef, callBack, context});
  *recordRef = reinterpret_cast<DNSRecordRef>(s.records.size());
  return 0;
}

__attribute__((visibility("default"))) DNSServiceErrorType DNSServiceRegister(
    DNSServiceRef* sdRef, DNSServiceFlags flags, uint32_t interfaceIndex, const char* name, const char* regtype,
    const char* domain, const char* host, uint16_t port, uint16_t txtLen, const void* txtRecord,
    DNSServiceRegisterReply callBack, void* context) {
  if (const DNSServiceErrorType code = takeFailure(2)) return code;
  State& s = state();
  s.log += "service flags=" + std::to_string(flags) + " if=" + std::to_string(interfaceIndex) + " name=" + name +
           " type=" + regtype + " domain=" + domain + " host=" + host + " port=" + std::to_string(ntohs(port)) +
           " txt=" + std::string(static_cast<const char*>(txtRecord), txtLen) + "\n";
  DNSServiceRef ref = newRef();
  ref->serviceCallback = callBack;
  ref->context = context;
  s.service = ref;
  *sdRef = ref;
  return 0;
}

__attribute__((visibility("default"))) void DNSServiceRefDeallocate(DNSServiceRef sdRef) {
  State& s = state();
  if (s.service == sdRef) s.service = nullptr;
  std::erase_if(s.records, [sdRef](const Record& r) { return r.connection == sdRef; });
  close(sdRef->fds[0]);
  close(sdRef->fds[1]);
  delete sdRef;
  --s.liveRefs;
}

__attribute__((visibility("default"))) int DNSServiceRefSockFD(DNSServiceRef sdRef) { return sdRef->fds[0]; }

__attribute__((visibility("default"))) DNSServiceErrorType DNSServiceProcessResult(DNSServiceRef sdRef) {
  char wake = 0;
  if (read(sdRef->fds[0], &wake, 1) != 1 || sdRef->replies.empty()) return -65537;
  const std::function<int()> reply = std::move(sdRef->replies.front());
  sdRef->replies.pop_front();
  return reply();
}

// Test controls.

// The next call of `call` (0 create connection, 1 register record, 2 register) returns `code`.
__attribute__((visibility("default"))) void fake_dnssd_fail_next(int call, int code) {
  state().failCall = call;
  state().failCode = code;
}

__attribute__((visibility("default"))) void fake_dnssd_reply_record(int index, int code) {
  const Record record = state().records.at(static_cast<size_t>(index));
  queue(record.connection, [record, index, code] {
    record.callback(record.connection, reinterpret_cast<DNSRecordRef>(index + 1), 0, code, record.context);
    return 0;
  });
}

__attribute__((visibility("default"))) void fake_dnssd_reply_service(int code) {
  DNSServiceRef ref = state().service;
  queue(ref, [ref, code] {
    ref->serviceCallback(ref, 0, code, "", "_http._tcp", "local.", ref->context);
    return 0;
  });
}

// The next result processing on the service reference fails with `code`.
__attribute__((visibility("default"))) void fake_dnssd_fail_processing(int code) {
  queue(state().service, [code] { return code; });
}

__attribute__((visibility("default"))) int fake_dnssd_record_count() {
  return static_cast<int>(state().records.size());
}

__attribute__((visibility("default"))) int fake_dnssd_live_refs() { return state().liveRefs; }

// Every registration since the last call, one line each.
__attribute__((visibility("default"))) const char* fake_dnssd_take_log() {
  static std::string taken;
  taken = std::move(state().log);
  state().log.clear();
  return taken.c_str();
}

}  // extern "C"
