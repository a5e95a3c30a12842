#include "media/id3_route.h"

#include "media/aiff_text.h"
#include "media/id3_keys.h"
#include "media/text.h"
#include "stream/taglib_stream.h"

#include <taglib/aifffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/wavfile.h>

#include <memory>
#include <set>

namespace kolo::media {
namespace {

constexpr const char* kUnreadable = "Audio file could not be read";
constexpr const char* kUnwritable = "Audio file could not be written";

std::string utf8(const TagLib::String& s) { return lossy_utf8(s.to8Bit(true)); }
TagLib::String tl(const std::string& s) { return TagLib::String(s, TagLib::String::UTF8); }

// The file object and its ID3v2 tag for one kind.
struct Id3File {
  std::unique_ptr<TagLib::File> file;
  TagLib::ID3v2::Tag* id3v2 = nullptr;
  bool has_id3v2 = false;
  const TagLib::ID3v1::Tag* id3v1 = nullptr;
  const TagLib::RIFF::Info::Tag* info = nullptr;

  bool save(FileKind kind) {
    if (kind == FileKind::Wav) {
      return static_cast<TagLib::RIFF::WAV::File*>(file.get())
          ->save(TagLib::RIFF::WAV::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4);
    }
    if (kind == FileKind::Aiff) {
      return static_cast<TagLib::RIFF::AIFF::File*>(file.get())->save(TagLib::ID3v2::v4);
    }
    return static_cast<TagLib::MPEG::File*>(file.get())
        ->save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4,
               TagLib::File::DoNotDuplicate);
  }
};

Id3File open_file(CallerStreamReader& reader, FileKind kind) {
  Id3File f;
  if (kind == FileKind::Wav) {
    auto* wav = new TagLib::RIFF::WAV::File(&reader, false);
    f.file.reset(wav);
    f.has_id3v2 = wav->hasID3v2Tag();
    f.id3v2 = wav->ID3v2Tag();
    if (wav->hasInfoTag()) f.info = wav->InfoTag();
  } else if (kind == FileKind::Aiff) {
    auto* aiff = new TagLib::RIFF::AIFF::File(&reader, false);
    f.file.reset(aiff);
    f.has_id3v2 = aiff->hasID3v2Tag();
    f.id3v2 = aiff->tag();
  } else {
    auto* mpeg = new TagLib::MPEG::File(&reader, TagLib::ID3v2::FrameFactory::instance(), false);
    f.file.reset(mpeg);
    f.has_id3v2 = mpeg->hasID3v2Tag();
    f.id3v2 = mpeg->ID3v2Tag(true);
    if (mpeg->hasID3v1Tag()) f.id3v1 = mpeg->ID3v1Tag();
  }
  return f;
}

void add_split(GenericTag& tag, std::string_view number_key, std::string_view total_key,
               const std::string& value) {
  const size_t slash = value.find('/');
  tag.items.push_back({std::string(number_key), value.substr(0, slash), true});
  if (slash != std::string::npos) tag.items.push_back({std::string(total_key), value.substr(slash + 1), true});
}

GenericTag from_id3v2(const TagLib::ID3v2::Tag& id3) {
  GenericTag tag{"Id3v2", {}, {}};
  for (const auto* frame : id3.frameList()) {
    const std::string id(frame->frameID().data(), frame->frameID().size());
    if (auto* user = dynamic_cast<const TagLib::ID3v2::UserTextIdentificationFrame*>(frame)) {
      const std::string description = utf8(user->description());
      auto key = id3_key_for_frame("TXXX", description);
      auto fields = user->fieldList();
      for (unsigned i = 1; i < fields.size(); ++i) {
        tag.items.push_back({key ? std::string(*key) : "TXXX:" + description, utf8(fields[i]), true});
      }
    } else if (auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
      auto key = id3_key_for_frame(id, "");
      for (const auto& value : text->fieldList()) {
        if (id == "TRCK") add_split(tag, "TrackNumber", "TrackTotal", utf8(value));
        else if (id == "TPOS") add_split(tag, "DiscNumber", "DiscTotal", utf8(value));
        else tag.items.push_back({key ? std::string(*key) : id, utf8(value), true});
      }
    } else if (auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame)) {
      tag.items.push_back({"Comment", utf8(comment->text()), true});
    } else if (auto* lyrics = dynamic_cast<const TagLib::ID3v2::UnsynchronizedLyricsFrame*>(frame)) {
      tag.items.push_back({"UnsyncLyrics", utf8(lyrics->text()), true});
    } else if (auto* pic = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame)) {
      const auto& data = pic->picture();
      tag.pictures.push_back({utf8(pic->mimeType()), static_cast<uint32_t>(pic->type()),
                              utf8(pic->description()),
                              Bytes(data.begin(), data.end())});
    } else {
      tag.items.push_back({id, "", false});
    }
  }
  return tag;
}

GenericTag from_id3v1(const TagLib::ID3v1::Tag& v1) {
  GenericTag tag{"Id3v1", {}, {}};
  auto add = [&](const char* key, const TagLib::String& value) {
    if (!value.isEmpty()) tag.items.push_back({key, utf8(value), true});
  };
  add("TrackTitle", v1.title());
  add("TrackArtist", v1.artist());
  add("AlbumTitle", v1.album());
  if (v1.year()) add("Year", TagLib::String::number(static_cast<int>(v1.year())));
  add("Comment", v1.comment());
  if (v1.track()) add("TrackNumber", TagLib::String::number(static_cast<int>(v1.track())));
  add("Genre", v1.genre());
  return tag;
}

GenericTag from_info(const TagLib::RIFF::Info::Tag& info) {
  static constexpr std::pair<const char*, const char*> kInfoKeys[] = {
      {"INAM", "TrackTitle"}, {"IART", "TrackArtist"}, {"IPRD", "AlbumTitle"},
      {"ICRD", "RecordingDate"}, {"ICMT", "Comment"}, {"IGNR", "Genre"},
      {"ITRK", "TrackNumber"}, {"ICOP", "CopyrightMessage"}, {"ISFT", "EncoderSoftware"}};
  GenericTag tag{"RiffInfo", {}, {}};
  for (const auto& [id, value] : info.fieldListMap()) {
    std::string key(id.data(), id.size());
    for (const auto& [chunk, name] : kInfoKeys) {
      if (key == chunk) key = name;
    }
    tag.items.push_back({key, utf8(value), true});
  }
  return tag;
}

// Frames of one key group rewritten from the values of `after`.
void replace_frames(TagLib::ID3v2::Tag& id3, const Id3KeyFrame& row, const GenericTag& after) {
  const TagLib::ByteVector id(row.frame.data(), static_cast<unsigned>(row.frame.size()));
  if (row.frame == "TXXX") {
    auto* frame = TagLib::ID3v2::UserTextIdentificationFrame::find(&id3, tl(std::string(row.description)));
    if (frame) id3.removeFrame(frame);
  } else {
    id3.removeFrames(id);
  }
  std::vector<std::string> values;
  if (row.frame == "TRCK" || row.frame == "TPOS") {
    const bool track = row.frame == "TRCK";
    auto numbers = after.texts(track ? "TrackNumber" : "DiscNumber");
    auto totals = after.texts(track ? "TrackTotal" : "DiscTotal");
    if (!numbers.empty()) values.push_back(numbers.front() + (totals.empty() ? "" : "/" + totals.front()));
  } else {
    values = after.texts(row.key);
  }
  if (values.empty()) return;
  TagLib::StringList list;
  for (const auto& v : values) list.append(tl(v));
  if (row.frame == "TXXX") {
    auto* frame = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::UTF8);
    frame->setDescription(tl(std::string(row.description)));
    frame->setText(list);
    id3.addFrame(frame);
  } else if (row.frame == "COMM" || row.frame == "USLT") {
    for (const auto& v : values) {
      if (row.frame == "COMM") {
        auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::UTF8);
        frame->setText(tl(v));
        id3.addFrame(frame);
      } else {
        auto* frame = new TagLib::ID3v2::UnsynchronizedLyricsFrame(TagLib::String::UTF8);
        frame->setText(tl(v));
        id3.addFrame(frame);
      }
    }
  } else {
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::UTF8);
    frame->setText(list);
    id3.addFrame(frame);
  }
}

}  // namespace

Result<std::vector<GenericTag>> read_id3_route_tags(const CallerStream& stream, FileKind kind) {
  CallerStreamReader reader(stream);
  auto f = open_file(reader, kind);
  if (auto s = reader.status(); !s) return s.failure();
  if (!f.file->isValid() && kind != FileKind::Aac) return fail(kUnreadable);
  std::vector<GenericTag> tags;
  if (f.has_id3v2 && f.id3v2) tags.push_back(from_id3v2(*f.id3v2));
  if (f.id3v1) tags.push_back(from_id3v1(*f.id3v1));
  if (f.info) tags.push_back(from_info(*f.info));
  if (kind == FileKind::Aiff) {
    auto text = read_aiff_text(stream);
    if (!text) return text.failure();
    if (*text) tags.push_back(std::move(**text));
  }
  return tags;
}

Status write_id3_route_tag(const CallerStream& stream, FileKind kind, const GenericTag& before,
                           const GenericTag& after) {
  CallerStreamReader reader(stream);
  auto f = open_file(reader, kind);
  if (auto s = reader.status(); !s) return s;
  if (!f.id3v2 || (!f.file->isValid() && kind != FileKind::Aac)) return fail(kUnreadable);
  std::set<std::string> keys;
  for (const auto* tag : {&before, &after}) {
    for (const auto& item : tag->items) keys.insert(item.key);
  }
  std::set<std::string> frames_done;
  for (const auto& key : keys) {
    auto row = id3_frame_for_key(key);
    if (!row || before.texts(key) == after.texts(key)) continue;
    if (!frames_done.insert(std::string(row->frame) + ":" + std::string(row->description)).second) continue;
    replace_frames(*f.id3v2, *row, after);
  }
  if (before.pictures != after.pictures) {
    f.id3v2->removeFrames("APIC");
    for (const auto& p : after.pictures) {
      auto* frame = new TagLib::ID3v2::AttachedPictureFrame();
      frame->setTextEncoding(TagLib::String::UTF8);
      frame->setMimeType(tl(p.mime));
      frame->setType(static_cast<TagLib::ID3v2::AttachedPictureFrame::Type>(p.type));
      frame->setDescription(tl(p.description));
      frame->setPicture(TagLib::ByteVector(reinterpret_cast<const char*>(p.data.data()),
                                           static_cast<unsigned>(p.data.size())));
      f.id3v2->addFrame(frame);
    }
  }
  const bool saved = f.save(kind);
  if (auto s = reader.status(); !s) return s;
  if (!saved) return fail(kUnwritable);
  return {};
}

}  // namespace kolo::media
