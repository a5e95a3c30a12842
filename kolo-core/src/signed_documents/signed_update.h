// Signed update envelope: geometry and base64url decoding of its texts, the
// detached Ed25519 check, and the fold of all checks into one status.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  KOLO_SIGNED_PAYLOAD_MAX = 262144,
  KOLO_SIGNED_KEY_BYTES = 32,
  KOLO_SIGNED_SIGNATURE_BYTES = 64,
};

// Envelope status in the parse record.
enum {
  KOLO_SIGNED_PARSED = 0,
  KOLO_SIGNED_NOT_SCHEMA_2 = 1,
  KOLO_SIGNED_BAD_MATERIAL = 2,
};

// Check bits and results of kolo_update_signature_status.
enum {
  KOLO_SIGNATURE_VERIFIER_PRESENT = 1,
  KOLO_SIGNATURE_VALID = 2,
  KOLO_SIGNATURE_PAYLOAD_OBJECT = 4,
  KOLO_SIGNATURE_ENVELOPE_MATCHES = 8,
};
enum {
  KOLO_SIGNATURE_ACCEPTED = 0,
  KOLO_SIGNATURE_FAILED = 3,
  KOLO_SIGNATURE_PAYLOAD_INVALID = 4,
  KOLO_SIGNATURE_ENVELOPE_MISMATCH = 5,
  KOLO_SIGNATURE_KEY_NOT_AUTHORIZED = 6,
  KOLO_SIGNATURE_NO_VERIFIER = 7,
};

typedef struct kolo_signed_update_input {
  int32_t schema_version;
  uint32_t reserved;
  const uint8_t* algorithm;
  uint64_t algorithm_length;
  const uint8_t* public_key;  // base64url, no padding
  uint64_t public_key_length;
  const uint8_t* signature;  // base64url, no padding
  uint64_t signature_length;
  const uint8_t* payload;  // base64url, no padding
  uint64_t payload_length;
} kolo_signed_update_input;

typedef struct kolo_signed_bytes {
  const uint8_t* data;
  uint64_t length;
} kolo_signed_bytes;

// Views into the record returned with it; all empty unless status is 0.
typedef struct kolo_signed_update_views {
  kolo_signed_bytes payload;
  kolo_signed_bytes reserved1;
  kolo_signed_bytes reserved2;
  kolo_signed_bytes signature;
  kolo_signed_bytes public_key;
  uint32_t status;
  uint32_t zero;
} kolo_signed_update_views;

typedef struct kolo_signed_update kolo_signed_update;

// Null (nothing written) only for refused geometry or an internal failure;
// every content problem is a status in the returned record.
kolo_signed_update* kolo_signed_update_parse(const kolo_signed_update_input* input,
                                             kolo_signed_update_views* output);
void kolo_signed_document_free(kolo_signed_update* record);

// Strict Ed25519 verification; any fault is false.
uint8_t kolo_verify_detached_signature(const uint8_t* public_key, const uint8_t* signature,
                                       const uint8_t* message, uint64_t message_length);

// `channel_flags` holds one byte per channel of the signing key: nonzero where
// that channel is the payload's channel.
int32_t kolo_update_signature_status(uint32_t check_bits, int32_t payload_schema_version,
                                     const uint8_t* channel_flags, uint64_t channel_count);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_signed_update_input) == 72);
static_assert(offsetof(kolo_signed_update_input, algorithm) == 8);
static_assert(offsetof(kolo_signed_update_input, public_key) == 24);
static_assert(offsetof(kolo_signed_update_input, signature) == 40);
static_assert(offsetof(kolo_signed_update_input, payload) == 56);
static_assert(sizeof(kolo_signed_bytes) == 16);
static_assert(sizeof(kolo_signed_update_views) == 88);
static_assert(offsetof(kolo_signed_update_views, signature) == 48);
static_assert(offsetof(kolo_signed_update_views, public_key) == 64);
static_assert(offsetof(kolo_signed_update_views, status) == 80);
static_assert(offsetof(kolo_signed_update_views, zero) == 84);
#endif
