#include "media/id3_keys.h"

#include "vorbis/key_table.h"

#include <array>

namespace kolo::media {
namespace {

constexpr std::array<Id3KeyFrame, 50> kId3Keys = {{
    {"AlbumTitle", "TALB", ""},        {"SetSubtitle", "TSST", ""},
    {"ContentGroup", "TIT1", ""},      {"TrackTitle", "TIT2", ""},
    {"TrackSubtitle", "TIT3", ""},     {"OriginalAlbumTitle", "TOAL", ""},
    {"OriginalArtist", "TOPE", ""},    {"OriginalLyricist", "TOLY", ""},
    {"AlbumTitleSortOrder", "TSOA", ""}, {"AlbumArtistSortOrder", "TSO2", ""},
    {"TrackTitleSortOrder", "TSOT", ""}, {"TrackArtistSortOrder", "TSOP", ""},
    {"ComposerSortOrder", "TSOC", ""}, {"AlbumArtist", "TPE2", ""},
    {"TrackArtist", "TPE1", ""},       {"Composer", "TCOM", ""},
    {"Conductor", "TPE3", ""},         {"Lyricist", "TEXT", ""},
    {"Publisher", "TPUB", ""},         {"InternetRadioStationName", "TRSN", ""},
    {"InternetRadioStationOwner", "TRSO", ""}, {"Remixer", "TPE4", ""},
    {"DiscNumber", "TPOS", ""},        {"DiscTotal", "TPOS", ""},
    {"TrackNumber", "TRCK", ""},       {"TrackTotal", "TRCK", ""},
    {"RecordingDate", "TDRC", ""},     {"Year", "TYER", ""},
    {"ReleaseDate", "TDRL", ""},       {"OriginalReleaseDate", "TDOR", ""},
    {"Isrc", "TSRC", ""},              {"Barcode", "TXXX", "BARCODE"},
    {"CatalogNumber", "TXXX", "CATALOGNUMBER"}, {"FlagCompilation", "TCMP", ""},
    {"FileOwner", "TOWN", ""},         {"TaggingTime", "TDTG", ""},
    {"Length", "TLEN", ""},            {"OriginalFileName", "TOFN", ""},
    {"OriginalMediaType", "TMED", ""}, {"EncodedBy", "TENC", ""},
    {"EncoderSettings", "TSSE", ""},   {"EncodingTime", "TDEN", ""},
    {"Genre", "TCON", ""},             {"InitialKey", "TKEY", ""},
    {"Mood", "TMOO", ""},              {"IntegerBpm", "TBPM", ""},
    {"CopyrightMessage", "TCOP", ""},  {"Comment", "COMM", ""},
    {"Language", "TLAN", ""},          {"UnsyncLyrics", "USLT", ""},
}};

}  // namespace

std::optional<Id3KeyFrame> id3_frame_for_key(std::string_view key) {
  for (const auto& row : kId3Keys) {
    if (row.key == key) return row;
  }
  return std::nullopt;
}

std::optional<std::string_view> id3_key_for_frame(std::string_view frame,
                                                  std::string_view description) {
  for (const auto& row : kId3Keys) {
    if (row.frame == frame && row.description == description) return row.key;
  }
  return std::nullopt;
}

bool tag_type_holds(std::string_view tag_type, std::string_view key) {
  if (tag_type == "VorbisComments") return vorbis::name_for_key(key).has_value();
  if (tag_type == "Id3v2") return id3_frame_for_key(key).has_value();
  return false;
}

}  // namespace kolo::media
