#include "compat/structured_frames.h"

#include "rich/user_text.h"

namespace kolo::compat {
namespace {

// Walks a body after its encoding byte, appending the re-encoded fields.
class Rewriter {
 public:
  Rewriter(Bytes body, uint8_t target) : source_(body[0]), target_(target), rest_(body.subspan(1)) {
    out_.push_back(target);
  }

  size_t remaining() const { return rest_.size(); }

  void fixed(size_t n) {
    out_.insert(out_.end(), rest_.begin(), rest_.begin() + static_cast<long>(n));
    rest_ = rest_.subspan(n);
  }

  void tail() { fixed(rest_.size()); }

  lib::Status latin1_string() {
    auto split = rich::read_terminated_text(rest_, 0);
    if (!split) return split.failure();
    out_.insert(out_.end(), split->text.begin(), split->text.end());
    out_.push_back(0);
    rest_ = split->remaining;
    return {};
  }

  // A terminated text; returns its source bytes for use as a later reference.
  Result<Bytes> terminated_text(std::optional<Bytes> reference = std::nullopt) {
    auto split = rich::read_terminated_text(rest_, source_);
    if (!split) return split.failure();
    auto text = decode_text_value(split->text, source_, reference.value_or(split->text));
    if (!text) return text.failure();
    auto encoded = encode_terminated_text(*text, target_);
    if (!encoded) return encoded.failure();
    out_.insert(out_.end(), encoded->begin(), encoded->end());
    rest_ = split->remaining;
    return split->text;
  }

  lib::Status final_text(std::optional<Bytes> reference = std::nullopt) {
    auto text = decode_text_value(rest_, source_, reference.value_or(rest_));
    if (!text) return text.failure();
    auto encoded = encode_text(*text, target_);
    if (!encoded) return encoded.failure();
    out_.insert(out_.end(), encoded->begin(), encoded->end());
    rest_ = {};
    return {};
  }

  std::vector<uint8_t> take() { return std::move(out_); }

 private:
  uint8_t source_;
  uint8_t target_;
  Bytes rest_;
  std::vector<uint8_t> out_;
};

#define KOLO_TRY(expr)                   \
  do {                                   \
    auto step_ = (expr);                 \
    if (!step_) return step_.failure();  \
  } while (false)

lib::Status rewrite(std::string_view id, Rewriter& w) {
  if (id == "COMM" || id == "USLT") {
    w.fixed(3);
    auto description = w.terminated_text();
    if (!description) return description.failure();
    return w.final_text(*description);
  }
  if (id == "USER") {
    w.fixed(3);
    return w.final_text();
  }
  if (id == "APIC") {
    KOLO_TRY(w.latin1_string());
    if (w.remaining() == 0) return lib::fail("Missing picture type");
    w.fixed(1);
    KOLO_TRY(w.terminated_text());
    w.tail();
    return {};
  }
  if (id == "WXXX") {
    KOLO_TRY(w.terminated_text());
    w.tail();
    return {};
  }
  if (id == "GEOB") {
    KOLO_TRY(w.latin1_string());
    auto file_name = w.terminated_text();
    if (!file_name) return file_name.failure();
    KOLO_TRY(w.terminated_text(*file_name));
    w.tail();
    return {};
  }
  if (id == "SYLT") {
    w.fixed(5);
    auto descriptor = w.terminated_text();
    if (!descriptor) return descriptor.failure();
    while (w.remaining() > 0) {
      KOLO_TRY(w.terminated_text(*descriptor));
      if (w.remaining() < 4) return lib::fail("Truncated lyrics timestamp");
      w.fixed(4);
    }
    return {};
  }
  if (id == "OWNE") {
    KOLO_TRY(w.latin1_string());
    if (w.remaining() < 8) return lib::fail("Truncated ownership date");
    w.fixed(8);
    return w.final_text();
  }
  // COMR
  KOLO_TRY(w.latin1_string());
  if (w.remaining() < 8) return lib::fail("Truncated commercial date");
  w.fixed(8);
  KOLO_TRY(w.latin1_string());
  if (w.remaining() == 0) return lib::fail("Missing receipt type");
  w.fixed(1);
  auto seller = w.terminated_text();
  if (!seller) return seller.failure();
  KOLO_TRY(w.terminated_text(*seller));
  w.tail();
  return {};
}

#undef KOLO_TRY

}  // namespace

bool is_structured_frame(std::string_view id) {
  return in_frame_list("APIC COMM USLT USER WXXX GEOB SYLT OWNE COMR", id);
}

Result<std::vector<uint8_t>> reencode_structured(const lib::Id3Frame& frame, uint8_t target_encoding) {
  const Bytes body = frame.body();
  if (body.empty()) return lib::fail("Missing encoding");
  const bool language = frame.id == "COMM" || frame.id == "USLT" || frame.id == "USER";
  if (language && body.size() < 4) return lib::fail("Truncated language text");
  if (frame.id == "SYLT" && body.size() < 6) return lib::fail("Truncated synchronized lyrics");
  Rewriter writer(body, target_encoding);
  if (auto done = rewrite(frame.id, writer); !done) return done.failure();
  return writer.take();
}

}  // namespace kolo::compat
