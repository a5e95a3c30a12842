#include "decoded_audio/audio_stream_decoder.h"

#include "media/regular_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <QFile>

#include <algorithm>
#include <cstring>

namespace kolo::qtquick {

namespace {

constexpr int kAvioBufferBytes = 32768;

// Where the demuxer reads from: the song's bytes or a file descriptor.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual int read(uint8_t* buffer, int size) = 0;
  virtual int64_t size() const = 0;
  int64_t seek(int64_t offset, int whence) {
    if (whence & AVSEEK_SIZE) return size();
    int64_t target = offset;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET: break;
      case SEEK_CUR: target = position_ + offset; break;
      case SEEK_END: target = size() + offset; break;
      default: return AVERROR(EINVAL);
    }
    if (target < 0) return AVERROR(EINVAL);
    position_ = target;
    return target;
  }

 protected:
  int64_t position_ = 0;
};

class ByteSource final : public InputSource {
 public:
  explicit ByteSource(QByteArray bytes) : bytes_(std::move(bytes)) {}
  int read(uint8_t* buffer, int size) override {
    const int64_t available = std::max<int64_t>(0, bytes_.size() - position_);
    const int n = static_cast<int>(std::min<int64_t>(available, size));
    if (n <= 0) return AVERROR_EOF;
    std::memcpy(buffer, bytes_.constData() + position_, n);
    position_ += n;
    return n;
  }
  int64_t size() const override { return bytes_.size(); }

 private:
  QByteArray bytes_;
};

class FileSource final : public InputSource {
 public:
  explicit FileSource(core::RegularFile file) : file_(std::move(file)) {}
  int read(uint8_t* buffer, int size) override {
    const int64_t n = file_.readAt(static_cast<uint64_t>(position_), {buffer, static_cast<size_t>(size)});
    if (n < 0) return AVERROR(EIO);
    if (n == 0) return AVERROR_EOF;
    position_ += n;
    return static_cast<int>(n);
  }
  int64_t size() const override { return static_cast<int64_t>(file_.size()); }

 private:
  core::RegularFile file_;
};

int readPacket(void* opaque, uint8_t* buffer, int size) { return static_cast<InputSource*>(opaque)->read(buffer, size); }
int64_t seekSource(void* opaque, int64_t offset, int whence) {
  return static_cast<InputSource*>(opaque)->seek(offset, whence);
}

// A playlist or reference file must not reach other files or the network.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

struct AvioDeleter {
  void operator()(AVIOContext* context) const {
    if (!context) return;
    av_freep(&context->buffer);
    avio_context_free(&context);
  }
};
struct FormatDeleter {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecDeleter {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct SwrDeleter {
  void operator()(SwrContext* context) const { swr_free(&context); }
};
struct PacketDeleter {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

QString averrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return QString::fromUtf8(text);
}

}  // namespace

struct AudioStreamDecoder::State {
  std::unique_ptr<InputSource> source;
  std::unique_ptr<AVIOContext, AvioDeleter> avio;
  std::unique_ptr<AVFormatContext, FormatDeleter> format;
  std::unique_ptr<AVCodecContext, CodecDeleter> codec;
  std::unique_ptr<SwrContext, SwrDeleter> resampler;
  std::unique_ptr<AVPacket, PacketDeleter> packet{av_packet_alloc()};
  std::unique_ptr<AVFrame, FrameDeleter> frame{av_frame_alloc()};
  AVStream* stream = nullptr;
  // The resampler's input, to notice a mid-stream format change.
  AVChannelLayout resamplerLayout{};
  int resamplerFormat = -1;
  int resamplerRate = 0;
  int outputChannels = 0;
  std::vector<float> pending;
  int64_t pendingStartUs = 0;
  int64_t nextStartUs = 0;
  int64_t dropBeforeUs = 0;
  bool inputEnded = false;

  ~State() { av_channel_layout_uninit(&resamplerLayout); }

  bool ensureResampler(const AVFrame& input);
  void convert(const AVFrame& input);
  bool decodeMore();
};

bool AudioStreamDecoder::State::ensureResampler(const AVFrame& input) {
  AVChannelLayout layout{};
  if (input.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || input.ch_layout.nb_channels <= 0) {
    const int channels = std::max(input.ch_layout.nb_channels, 1);
    av_channel_layout_default(&layout, channels);
    // Folding to stereo needs named channels; take the first ones in mask order.
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC && channels < 64) {
      av_channel_layout_from_mask(&layout, (uint64_t{1} << channels) - 1);
    }
  } else if (av_channel_layout_copy(&layout, &input.ch_layout) < 0) {
    return false;
  }
  if (resampler && resamplerFormat == input.format && resamplerRate == input.sample_rate &&
      av_channel_layout_compare(&layout, &resamplerLayout) == 0) {
    av_channel_layout_uninit(&layout);
    return true;
  }
  AVChannelLayout output{};
  if (layout.nb_channels > kDecodedChannelLimit) {
    output = AV_CHANNEL_LAYOUT_STEREO;
  } else {
    av_channel_layout_copy(&output, &layout);
  }
  SwrContext* context = nullptr;
  const int status = swr_alloc_set_opts2(&context, &output, AV_SAMPLE_FMT_FLT, input.sample_rate, &layout,
                                         static_cast<AVSampleFormat>(input.format), input.sample_rate, 0, nullptr);
  resampler.reset(context);
  outputChannels = output.nb_channels;
  av_channel_layout_uninit(&output);
  av_channel_layout_uninit(&resamplerLayout);
  resamplerLayout = layout;
  resamplerFormat = input.format;
  resamplerRate = input.sample_rate;
  if (status < 0 || swr_init(resampler.get()) < 0) {
    resampler.reset();
    return false;
  }
  return true;
}

void AudioStreamDecoder::State::convert(const AVFrame& input) {
  if (input.nb_samples <= 0 || input.sample_rate <= 0 || !ensureResampler(input)) return;
  const int64_t timestamp = input.best_effort_timestamp;
  int64_t startUs = nextStartUs;
  if (timestamp != AV_NOPTS_VALUE) startUs = av_rescale_q(timestamp, stream->time_base, AVRational{1, 1000000});
  std::vector<float> converted(static_cast<size_t>(input.nb_samples) * outputChannels);
  uint8_t* out[] = {reinterpret_cast<uint8_t*>(converted.data())};
  const int frames = swr_convert(resampler.get(), out, input.nb_samples,
                                 const_cast<const uint8_t**>(input.extended_data), input.nb_samples);
  if (frames <= 0) return;
  converted.resize(static_cast<size_t>(frames) * outputChannels);
  nextStartUs = startUs + int64_t{frames} * 1000000 / input.sample_rate;
  int64_t skip = 0;
  if (startUs < dropBeforeUs) {
    skip = std::min<int64_t>(frames, (dropBeforeUs - startUs) * input.sample_rate / 1000000);
    startUs += skip * 1000000 / input.sample_rate;
  }
  if (skip >= frames) return;
  if (pending.empty()) pendingStartUs = startUs;
  pending.insert(pending.end(), converted.begin() + skip * outputChannels, converted.end());
}

// Decodes until something is pending or the stream has ended.
bool AudioStreamDecoder::State::decodeMore() {
  while (pending.empty()) {
    const int received = avcodec_receive_frame(codec.get(), frame.get());
    if (received == 0) {
      convert(*frame);
      av_frame_unref(frame.get());
      continue;
    }
    if (received == AVERROR_EOF) return false;
    if (received != AVERROR(EAGAIN)) continue;  // a damaged frame: keep going
    if (inputEnded) return false;
    const int read = av_read_frame(format.get(), packet.get());
    if (read < 0) {
      inputEnded = true;
      avcodec_send_packet(codec.get(), nullptr);
      continue;
    }
    if (packet->stream_index == stream->index) avcodec_send_packet(codec.get(), packet.get());
    av_packet_unref(packet.get());
  }
  return true;
}

AudioStreamDecoder::AudioStreamDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
AudioStreamDecoder::~AudioStreamDecoder() = default;

namespace {

std::unique_ptr<AudioStreamDecoder::State> openSource(std::unique_ptr<InputSource> source, int audioTrack,
                                                      QString* error) {
  auto fail = [error](const QString& message) {
    if (error) *error = message;
    return nullptr;
  };
  auto state = std::make_unique<AudioStreamDecoder::State>();
  state->source = std::move(source);
  auto* buffer = static_cast<uint8_t*>(av_malloc(kAvioBufferBytes));
  if (!buffer) return fail(QStringLiteral("Out of memory"));
  state->avio.reset(avio_alloc_context(buffer, kAvioBufferBytes, 0, state->source.get(), readPacket, nullptr,
                                       seekSource));
  if (!state->avio) {
    av_free(buffer);
    return fail(QStringLiteral("Out of memory"));
  }
  AVFormatContext* format = avformat_alloc_context();
  if (!format) return fail(QStringLiteral("Out of memory"));
  format->pb = state->avio.get();
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->io_open = refuseNestedOpen;
  format->protocol_whitelist = av_strdup("file");
  if (const int status = avformat_open_input(&format, nullptr, nullptr, nullptr); status < 0) {
    return fail(averrorText(status));  // the context was freed by the failed open
  }
  state->format.reset(format);
  if (const int status = avformat_find_stream_info(format, nullptr); status < 0) return fail(averrorText(status));
  std::vector<AVStream*> audio;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) audio.push_back(format->streams[i]);
  }
  if (audio.empty()) return fail(QStringLiteral("No audio stream"));
  AVStream* stream = audioTrack >= 0 && audioTrack < static_cast<int>(audio.size()) ? audio[audioTrack] : audio[0];
  for (AVStream* other : audio) other->discard = other == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return fail(QStringLiteral("No decoder for the audio stream"));
  state->codec.reset(avcodec_alloc_context3(codec));
  if (!state->codec || avcodec_parameters_to_context(state->codec.get(), stream->codecpar) < 0) {
    return fail(QStringLiteral("Could not set up the audio decoder"));
  }
  state->codec->pkt_timebase = stream->time_base;
  if (const int status = avcodec_open2(state->codec.get(), codec, nullptr); status < 0) {
    return fail(averrorText(status));
  }
  if (state->codec->sample_rate <= 0) return fail(QStringLiteral("The audio stream has no sample rate"));
  state->stream = stream;
  if (!state->packet || !state->frame) return fail(QStringLiteral("Out of memory"));
  return state;
}

}  // namespace

std::unique_ptr<AudioStreamDecoder> AudioStreamDecoder::openBytes(const QByteArray& bytes, int audioTrack,
                                                                  QString* error) {
  auto state = openSource(std::make_unique<ByteSource>(bytes), audioTrack, error);
  if (!state) return nullptr;
  return std::unique_ptr<AudioStreamDecoder>(new AudioStreamDecoder(std::move(state)));
}

std::unique_ptr<AudioStreamDecoder> AudioStreamDecoder::openPath(const QString& path, int audioTrack,
                                                                 QString* error) {
  auto file = core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file) {
    if (error) *error = QStringLiteral("Not a readable regular file");
    return nullptr;
  }
  auto state = openSource(std::make_unique<FileSource>(std::move(*file)), audioTrack, error);
  if (!state) return nullptr;
  return std::unique_ptr<AudioStreamDecoder>(new AudioStreamDecoder(std::move(state)));
}

int AudioStreamDecoder::sampleRate() const { return state_->codec->sample_rate; }

int AudioStreamDecoder::channels() const {
  const int channels = std::max(state_->codec->ch_layout.nb_channels, 1);
  return channels > kDecodedChannelLimit ? 2 : channels;
}

std::optional<DecodedAudioChunk> AudioStreamDecoder::next() {
  State& s = *state_;
  if (s.pending.empty() && !s.decodeMore()) return std::nullopt;
  DecodedAudioChunk chunk;
  chunk.sampleRate = s.resamplerRate;
  chunk.channels = s.outputChannels;
  chunk.startMicroseconds = s.pendingStartUs;
  const size_t take = std::min<size_t>(s.pending.size(), size_t{kDecodedChunkFrames} * s.outputChannels);
  chunk.samples.assign(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(take));
  s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(take));
  s.pendingStartUs += chunk.frames() * 1000000 / std::max(chunk.sampleRate, 1);
  return chunk;
}

bool AudioStreamDecoder::seekMilliseconds(int64_t milliseconds) {
  State& s = *state_;
  const int64_t targetUs = std::max<int64_t>(0, milliseconds) * 1000;
  const int64_t streamTarget = av_rescale_q(targetUs, AVRational{1, 1000000}, s.stream->time_base);
  int status = av_seek_frame(s.format.get(), s.stream->index, streamTarget, AVSEEK_FLAG_BACKWARD);
  if (status < 0) status = avformat_seek_file(s.format.get(), -1, INT64_MIN, targetUs, targetUs, 0);
  if (status < 0) return false;
  avcodec_flush_buffers(s.codec.get());
  if (s.resampler) swr_init(s.resampler.get());
  s.pending.clear();
  s.nextStartUs = targetUs;
  s.dropBeforeUs = targetUs;
  s.inputEnded = false;
  return true;
}

}  // namespace kolo::qtquick
