// Clock text of a playback time and the video test of a media path; pure,
// shared by every window that imports the module.
.pragma library

// Minutes and two-digit seconds without an hour field; a time that is not a
// finite number (nothing loaded yet, a broken length) reads as 0:00.
function timeLabel(milliseconds) {
    const value = Number(milliseconds)
    const total = isFinite(value) ? Math.max(0, Math.floor(value / 1000)) : 0
    const seconds = total % 60
    return Math.floor(total / 60) + ":" + (seconds < 10 ? "0" : "") + seconds
}

const videoExtensions = [".mp4", ".m4v", ".mov", ".mkv", ".webm", ".avi"]

function mediaPathLooksVideo(path) {
    const text = String(path).toLowerCase()
    return videoExtensions.some(function(extension) { return text.endsWith(extension) })
}
