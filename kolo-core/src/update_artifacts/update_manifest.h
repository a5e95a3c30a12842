// Whether a verified update manifest is meant for this program, which of its
// artifacts fits this computer, whether that artifact is acceptable, and
// whether the running show allows a restart into the update.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// Condition bits of kolo_update_manifest_match.
enum {
  KOLO_MANIFEST_EXPIRY_VALID = 1,
  KOLO_MANIFEST_NOT_EXPIRED = 2,
  KOLO_MANIFEST_COMPATIBLE = 4,
};
enum { KOLO_MANIFEST_MATCH = 0, KOLO_MANIFEST_WRONG = 1, KOLO_MANIFEST_EXPIRED_OR_INCOMPATIBLE = 2 };

enum { KOLO_ARTIFACT_NONE = -1, KOLO_ARTIFACT_USE_MANIFEST = -2 };

// Address bits of kolo_update_artifact_accept.
enum {
  KOLO_ARTIFACT_URL_VALID = 1,
  KOLO_ARTIFACT_URL_HTTPS = 2,
  KOLO_ARTIFACT_URL_SAME_HOST = 4,
  KOLO_ARTIFACT_URL_SAME_PORT = 8,
  KOLO_ARTIFACT_URL_NO_USER_INFO = 16,
};
enum { KOLO_ARTIFACT_ACCEPTED = 0, KOLO_ARTIFACT_BAD_SIZE = 3, KOLO_ARTIFACT_BAD_ADDRESS = 4 };

typedef struct kolo_update_artifact_target {
  const uint8_t* platform;  // lower case; empty matches any
  uint64_t platform_length;
  const uint8_t* architecture;  // lower case; empty matches any
  uint64_t architecture_length;
} kolo_update_artifact_target;

typedef struct kolo_update_artifact_check {
  uint32_t code;
  uint32_t reserved;
  int64_t size;
} kolo_update_artifact_check;

int32_t kolo_update_manifest_match(const uint8_t* product, uint64_t product_length,
                                   const uint8_t* channel, uint64_t channel_length,
                                   const uint8_t* expected_channel, uint64_t expected_channel_length,
                                   const uint8_t* version, uint64_t version_length,
                                   const uint8_t* minimum_version, uint64_t minimum_version_length,
                                   uint32_t condition_bits);

// Index of the first fitting target, KOLO_ARTIFACT_NONE, or
// KOLO_ARTIFACT_USE_MANIFEST for a legacy manifest without targets.
int64_t kolo_update_artifact_select(const kolo_update_artifact_target* targets, uint64_t count,
                                    const uint8_t* platform, uint64_t platform_length,
                                    const uint8_t* architecture, uint64_t architecture_length,
                                    uint8_t legacy);

// False (nothing written) for refused geometry; otherwise writes `result`.
uint8_t kolo_update_artifact_accept(double size, uint32_t address_bits, const uint8_t* digest,
                                    uint64_t digest_length, kolo_update_artifact_check* result);

// Readiness bits from the host's state; 0 ready, 1 to 6 the first reason not to.
uint32_t kolo_update_readiness_code(uint32_t readiness_bits);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_update_artifact_target) == 32);
static_assert(offsetof(kolo_update_artifact_target, architecture) == 16);
static_assert(sizeof(kolo_update_artifact_check) == 16);
static_assert(offsetof(kolo_update_artifact_check, reserved) == 4);
static_assert(offsetof(kolo_update_artifact_check, size) == 8);
#endif
