// The Vorbis comment names of the generic item keys: a key is written under
// its first name here and read from every name filed under it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kolo::vorbis {

struct KeyName {
  std::string_view name;
  std::string_view key;
};

inline constexpr std::array<KeyName, 90> kKeyTable = {{
    {"ALBUM", "AlbumTitle"},
    {"DISCSUBTITLE", "SetSubtitle"},
    {"GROUPING", "ContentGroup"},
    {"TITLE", "TrackTitle"},
    {"SUBTITLE", "TrackSubtitle"},
    {"WORK", "Work"},
    {"MOVEMENTNAME", "Movement"},
    {"MOVEMENT", "MovementNumber"},
    {"MOVEMENTTOTAL", "MovementTotal"},
    {"RELEASECOUNTRY", "ReleaseCountry"},
    {"ALBUMSORT", "AlbumTitleSortOrder"},
    {"ALBUMARTISTSORT", "AlbumArtistSortOrder"},
    {"TITLESORT", "TrackTitleSortOrder"},
    {"ARTISTSORT", "TrackArtistSortOrder"},
    {"ALBUMARTIST", "AlbumArtist"},
    {"ALBUM ARTIST", "AlbumArtist"},
    {"ALBUMARTISTS", "AlbumArtists"},
    {"ALBUM ARTISTS", "AlbumArtists"},
    {"ARTIST", "TrackArtist"},
    {"ARTISTS", "TrackArtists"},
    {"ARRANGER", "Arranger"},
    {"AUTHOR", "Writer"},
    {"WRITER", "Writer"},
    {"COMPOSER", "Composer"},
    {"CONDUCTOR", "Conductor"},
    {"DIRECTOR", "Director"},
    {"ENGINEER", "Engineer"},
    {"LYRICIST", "Lyricist"},
    {"DJMIXER", "MixDj"},
    {"MIXER", "MixEngineer"},
    {"PERFORMER", "Performer"},
    {"PRODUCER", "Producer"},
    {"PUBLISHER", "Publisher"},
    {"LABEL", "Label"},
    {"ORGANIZATION", "Label"},
    {"REMIXER", "Remixer"},
    {"MIXARTIST", "Remixer"},
    {"DISCNUMBER", "DiscNumber"},
    {"DISCTOTAL", "DiscTotal"},
    {"TOTALDISCS", "DiscTotal"},
    {"TRACKNUMBER", "TrackNumber"},
    {"TRACKTOTAL", "TrackTotal"},
    {"TOTALTRACKS", "TrackTotal"},
    {"RATING", "Popularimeter"},
    {"DATE", "RecordingDate"},
    {"YEAR", "Year"},
    {"ORIGINALDATE", "OriginalReleaseDate"},
    {"ORIGINALYEAR", "OriginalReleaseDate"},
    {"RELEASEDATE", "ReleaseDate"},
    {"ISRC", "Isrc"},
    {"BARCODE", "Barcode"},
    {"ACOUSTID_ID", "AcoustId"},
    {"ACOUSTID_FINGERPRINT", "AcoustIdFingerprint"},
    {"CATALOGNUMBER", "CatalogNumber"},
    {"COMPILATION", "FlagCompilation"},
    {"MEDIA", "OriginalMediaType"},
    {"ENCODEDBY", "EncodedBy"},
    {"ENCODED-BY", "EncodedBy"},
    {"ENCODED_BY", "EncodedBy"},
    {"ENCODER", "EncoderSoftware"},
    {"ENCODING", "EncoderSettings"},
    {"ENCODERSETTINGS", "EncoderSettings"},
    {"REPLAYGAIN_ALBUM_GAIN", "ReplayGainAlbumGain"},
    {"REPLAYGAIN_ALBUM_PEAK", "ReplayGainAlbumPeak"},
    {"REPLAYGAIN_TRACK_GAIN", "ReplayGainTrackGain"},
    {"REPLAYGAIN_TRACK_PEAK", "ReplayGainTrackPeak"},
    {"R128_TRACK_GAIN", "R128TrackGain"},
    {"R128_ALBUM_GAIN", "R128AlbumGain"},
    {"GENRE", "Genre"},
    {"COLOR", "Color"},
    {"MOOD", "Mood"},
    {"BPM", "Bpm"},
    {"INITIALKEY", "InitialKey"},
    {"KEY", "InitialKey"},
    {"COPYRIGHT", "CopyrightMessage"},
    {"LICENSE", "License"},
    {"COMMENT", "Comment"},
    {"DESCRIPTION", "Description"},
    {"LANGUAGE", "Language"},
    {"SCRIPT", "Script"},
    {"LYRICS", "Lyrics"},
    {"UNSYNCEDLYRICS", "UnsyncLyrics"},
    {"MUSICBRAINZ_TRACKID", "MusicBrainzRecordingId"},
    {"MUSICBRAINZ_RELEASETRACKID", "MusicBrainzTrackId"},
    {"MUSICBRAINZ_ALBUMID", "MusicBrainzReleaseId"},
    {"MUSICBRAINZ_RELEASEGROUPID", "MusicBrainzReleaseGroupId"},
    {"MUSICBRAINZ_ARTISTID", "MusicBrainzArtistId"},
    {"MUSICBRAINZ_ALBUMARTISTID", "MusicBrainzReleaseArtistId"},
    {"MUSICBRAINZ_WORKID", "MusicBrainzWorkId"},
    {"RELEASETYPE", "MusicBrainzReleaseType"},
}};

// The key a comment name is filed under (ASCII case ignored), if any.
std::optional<std::string_view> key_for_name(std::string_view name);
// The name the key is written under, if the key has one.
std::optional<std::string_view> name_for_key(std::string_view key);

}  // namespace kolo::vorbis
