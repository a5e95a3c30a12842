// The six entry points of a DNS-SD client library, as its published
// interface declares them; the library is loaded at run time.
#pragma once

#include <cstdint>

extern "C" {

typedef struct _DNSServiceRef_t* DNSServiceRef;
typedef struct _DNSRecordRef_t* DNSRecordRef;
typedef uint32_t DNSServiceFlags;
typedef int32_t DNSServiceErrorType;

typedef void (*DNSServiceRegisterRecordReply)(DNSServiceRef sdRef, DNSRecordRef recordRef, DNSServiceFlags flags,
                                              DNSServiceErrorType errorCode, void* context);
typedef void (*DNSServiceRegisterReply)(DNSServiceRef sdRef, DNSServiceFlags flags, DNSServiceErrorType errorCode,
                                        const char* name, const char* regtype, const char* domain, void* context);

typedef DNSServiceErrorType (*DNSServiceCreateConnectionFn)(DNSServiceRef* sdRef);
typedef DNSServiceErrorType (*DNSServiceRegisterRecordFn)(DNSServiceRef sdRef, DNSRecordRef* recordRef,
                                                          DNSServiceFlags flags, uint32_t interfaceIndex,
                                                          const char* fullname, uint16_t rrtype, uint16_t rrclass,
                                                          uint16_t rdlen, const void* rdata, uint32_t ttl,
                                                          DNSServiceRegisterRecordReply callBack, void* context);
typedef DNSServiceErrorType (*DNSServiceRegisterFn)(DNSServiceRef* sdRef, DNSServiceFlags flags,
                                                    uint32_t interfaceIndex, const char* name, const char* regtype,
                                                    const char* domain, const char* host, uint16_t port,
                                                    uint16_t txtLen, const void* txtRecord,
                                                    DNSServiceRegisterReply callBack, void* context);
typedef void (*DNSServiceRefDeallocateFn)(DNSServiceRef sdRef);
typedef int (*DNSServiceRefSockFDFn)(DNSServiceRef sdRef);
typedef DNSServiceErrorType (*DNSServiceProcessResultFn)(DNSServiceRef sdRef);

}  // extern "C"
