// The neutral fields of edit documents and reports, and the generic item
// keys of the audio tag reader.
#pragma once

#include <array>
#include <string_view>

namespace kolo::media {

struct FieldRow {
  std::string_view field;
  std::string_view key;
};

// Row order is report order and edit order. `bpm` is stored under Bpm in
// Vorbis comments and IntegerBpm elsewhere (see field_key).
inline constexpr std::array<FieldRow, 22> kFieldTable = {{
    {"title", "TrackTitle"},
    {"artist", "TrackArtist"},
    {"album", "AlbumTitle"},
    {"year", "RecordingDate"},
    {"track", "TrackNumber"},
    {"genre", "Genre"},
    {"comment", "Comment"},
    {"albumArtist", "AlbumArtist"},
    {"composer", "Composer"},
    {"conductor", "Conductor"},
    {"lyricist", "Lyricist"},
    {"publisher", "Publisher"},
    {"copyright", "CopyrightMessage"},
    {"language", "Language"},
    {"disc", "DiscNumber"},
    {"isrc", "Isrc"},
    {"key", "InitialKey"},
    {"bpm", "Bpm"},
    {"grouping", "ContentGroup"},
    {"subtitle", "TrackSubtitle"},
    {"catalog", "CatalogNumber"},
    {"barcode", "Barcode"},
}};

inline constexpr std::array<std::string_view, 12> kMultiValueFields = {
    "title", "artist", "album", "genre", "albumArtist", "composer",
    "conductor", "lyricist", "publisher", "language", "grouping", "subtitle",
};

inline constexpr std::array<std::string_view, 109> kItemKeys = {
    "AlbumTitle", "SetSubtitle", "ShowName", "ContentGroup", "TrackTitle",
    "TrackSubtitle", "OriginalAlbumTitle", "OriginalArtist", "OriginalLyricist", "AlbumTitleSortOrder",
    "AlbumArtistSortOrder", "TrackTitleSortOrder", "TrackArtistSortOrder", "ShowNameSortOrder", "ComposerSortOrder",
    "AlbumArtist", "AlbumArtists", "TrackArtist", "TrackArtists", "Arranger",
    "Writer", "Composer", "Conductor", "Director", "Engineer",
    "Lyricist", "MixDj", "MixEngineer", "Performer", "Producer",
    "Publisher", "Label", "InternetRadioStationName", "InternetRadioStationOwner", "Remixer",
    "DiscNumber", "DiscTotal", "TrackNumber", "TrackTotal", "Popularimeter",
    "ParentalAdvisory", "RecordingDate", "Year", "ReleaseDate", "OriginalReleaseDate",
    "Isrc", "Barcode", "AcoustId", "AcoustIdFingerprint", "CatalogNumber",
    "Work", "Movement", "MovementNumber", "MovementTotal", "ReleaseCountry",
    "MusicBrainzRecordingId", "MusicBrainzTrackId", "MusicBrainzReleaseId", "MusicBrainzReleaseGroupId", "MusicBrainzArtistId",
    "MusicBrainzReleaseArtistId", "MusicBrainzWorkId", "MusicBrainzReleaseType", "FlagCompilation", "FlagPodcast",
    "FileOwner", "TaggingTime", "Length", "OriginalFileName", "OriginalMediaType",
    "EncodedBy", "EncoderSoftware", "EncoderSettings", "EncodingTime", "ReplayGainAlbumGain",
    "ReplayGainAlbumPeak", "ReplayGainTrackGain", "ReplayGainTrackPeak", "R128TrackGain", "R128AlbumGain",
    "AudioFileUrl", "AudioSourceUrl", "CommercialInformationUrl", "CopyrightUrl", "TrackArtistUrl",
    "RadioStationUrl", "PaymentUrl", "PublisherUrl", "Genre", "InitialKey",
    "Color", "Mood", "Bpm", "IntegerBpm", "CopyrightMessage",
    "License", "PodcastDescription", "PodcastSeriesCategory", "PodcastUrl", "PodcastGlobalUniqueId",
    "PodcastKeywords", "Comment", "Description", "Language", "Script",
    "Lyrics", "UnsyncLyrics", "AppleXid", "AppleId3v2ContentGroup",
};

std::string_view field_key(const FieldRow& row, std::string_view tag_type);
bool is_multi_value_field(std::string_view field);
const FieldRow* find_field(std::string_view field);

}  // namespace kolo::media
